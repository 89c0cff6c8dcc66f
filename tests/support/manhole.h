#pragma once
// A manhole with its own four values and nothing else set, for tables of test lines.

#include "line/line.h"

#include <string>
#include <utility>

inline sewer::Manhole Hole(std::string name, double chainage, double ground, double bottom)
{
    sewer::Manhole hole;
    hole.Name = std::move(name);
    hole.Chainage = chainage;
    hole.GroundLevel = ground;
    hole.BottomLevel = bottom;
    return hole;
}
