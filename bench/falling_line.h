#pragma once
// The long line the window and report benchmarks time: manholes 40 m apart on falling ground,
// depths varying from 3 to 6 m.

#include "line/line.h"

#include <string>

inline sewer::SewerLine FallingLine(int manholes)
{
    sewer::SewerLine line;
    for (int i = 0; i < manholes; ++i) {
        sewer::Manhole hole;
        hole.Name = "S" + std::to_string(i + 1);
        hole.Chainage = 40.0 * i;
        hole.GroundLevel = 200.0 - 0.01 * i;
        hole.BottomLevel = hole.GroundLevel - 3.0 - 0.5 * (i % 7);
        line.Manholes.push_back(hole);
    }
    return line;
}
