#pragma once
// A pipe network as the import holds it between the file and the lines: the structures and
// pipes that could be read, in metres and millimetres, each pipe in its flow direction. Pure
// standard C++: no Qt.

#include "landxml/import_notes.h"
#include "landxml/units.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace sewer::landxml
{

struct Structure {
    std::string Name;
    std::size_t Line = 0;                        // in the file
    double Rim = 0.0;                            // m above datum
    std::optional<std::array<double, 2>> Center; // north, east, m
};

struct Pipe {
    std::string Name;
    std::size_t Line = 0;
    std::size_t From = 0, To = 0;            // structures, in flow order
    double FromInvert = 0.0, ToInvert = 0.0; // m above datum, inside bottom
    double Length = 0.0;                     // m, above 0
    double DiameterMm = 0.0;                 // inside
    std::optional<double> ThicknessMm;       // wall, where the file gives one above 0
    std::optional<double> ThicknessM;        // the same in metres
    std::optional<int> PipeType;             // catalogue row of its material
};

struct Network {
    std::string Name;
    std::size_t Line = 0;
    std::vector<Structure> Structures; // in file order
    std::vector<Pipe> Pipes;           // in file order
};

// A PipeNetwork element with the units around it (the file's, else metres): nothing, with a
// note, when its own Units cannot be read.
std::optional<Network> ReadNetwork(const pugi::xml_node &network, std::size_t index,
                                   const Units &units, Notes &notes);

} // namespace sewer::landxml
