#pragma once
// A network's pipes split into sewer lines that follow the flow. Pure standard C++: no Qt.

#include "landxml/network.h"
#include "line/line.h"

#include <cstddef>
#include <vector>

namespace sewer::landxml
{

struct SplitCounts {
    std::size_t Structures = 0; // in some line
    std::size_t Pipes = 0;      // in some line
};

// Appends the network's lines to `lines`, each pipe in exactly one: a line runs from an upstream
// end down to the outfall or to the line it joins, the longest way (by length) staying one line
// through a junction. Each line is named "<network> <first manhole>", unique among `lines`. A
// pipe that closes a loop and a structure left without pipes are noted and left out.
SplitCounts SplitIntoLines(const Network &network, std::vector<SewerLine> &lines, Notes &notes);

} // namespace sewer::landxml
