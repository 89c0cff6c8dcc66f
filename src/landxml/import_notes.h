#pragma once
// The notes of an import, each naming its element and its line in the file. Pure standard C++.

#include "landxml/network_import.h"
#include "landxml/xml_node.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// A number in a note: shortest text, with a decimal comma in Polish.
std::string NumberText(double value, bool polish = false);

} // namespace sewer::landxml
