#pragma once
// A pipe network as the import holds it between the file and the lines: the structures and
// pipes that could be read, in metres and millimetres, each pipe in its flow direction, and the
// notes about what could not. Pure standard C++: no Qt.

#include "landxml/network_import.h"
#include "landxml/units.h"
#include "landxml/xml_node.h"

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

// Where notes go, each with the line of its element in the file.
class Notes
{
public:
    Notes(std::string_view text, std::vector<ImportNote> &notes);
    // Imported, to be checked by the designer; and not imported.
    void Mark(const pugi::xml_node &element, std::string reason, std::string reasonPl);
    void Skip(const pugi::xml_node &element, std::string reason, std::string reasonPl);
    void Add(bool skipped, std::string_view element, std::string_view name, std::size_t line,
             std::string reason, std::string reasonPl);
    // The line (from 1) of the element in the file, 0 where not known.
    std::size_t LineOf(const pugi::xml_node &element) const;

private:
    std::vector<std::size_t> m_lineStarts; // offset of each line's first byte
    std::vector<ImportNote> &m_notes;
};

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

// A number in a note: shortest text, with a decimal comma in Polish.
std::string NumberText(double value, bool polish = false);

} // namespace sewer::landxml
