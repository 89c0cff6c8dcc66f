#pragma once
// LandXML texts for the import's tests: the example network as written, edited, or written in
// other units, and small networks made from a list of pipes.

#include "landxml/network_import.h"

#include <string>
#include <string_view>
#include <vector>

// examples/network.xml.
std::string ExampleNetwork();

// One change to a text: the first `find` (which must be there) replaced.
struct Edit {
    std::string_view Find;
    std::string_view Replace;
};
std::string Edited(std::string text, const std::vector<Edit> &edits);

// The example with its lengths, levels and pipe sizes written in other metric units, as powers
// of ten of a metre (-3: millimetres); an elevation exponent of 1 leaves elevationUnit out, so
// levels are in the linear unit.
struct MetricUnits {
    int Linear;
    int Elevation;
    int Diameter;
};
std::string ExampleInUnits(const MetricUnits &units);

// A network "N" in metres from pipes "FROM>TO:LENGTH" (one text per pipe, named P1, P2, ... in
// order), every structure at ground 100 m, every invert at 95 m, every pipe DN 300 PP.
std::string SmallNetwork(const std::vector<std::string> &pipes);

// The names of a line's manholes in order, space separated.
std::string ManholeNames(const sewer::SewerLine &line);

// The notes as the English report writes them, for failure messages.
std::string NotesText(const sewer::NetworkImport &import);
