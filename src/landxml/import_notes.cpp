// The notes of an import.
#include "landxml/import_notes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <utility>

namespace sewer::landxml
{

std::string NumberText(double value, bool polish)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string shown(text, end);
    if (polish)
        std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

Notes::Notes(std::string_view text, std::vector<ImportNote> &notes) : m_notes(notes)
{
    m_lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            m_lineStarts.push_back(i + 1);
}

std::size_t Notes::LineOf(const pugi::xml_node &element) const
{
    const std::ptrdiff_t offset = element.offset_debug();
    if (offset < 0)
        return 0;
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(),
                                        static_cast<std::size_t>(offset));
    return static_cast<std::size_t>(after - m_lineStarts.begin());
}

void Notes::Add(bool skipped, std::string_view element, std::string_view name, std::size_t line,
                std::string reason, std::string reasonPl)
{
    m_notes.push_back({skipped, std::string(element), std::string(name), std::move(reason),
                       std::move(reasonPl), line});
}

void Notes::Mark(const pugi::xml_node &element, std::string reason, std::string reasonPl)
{
    Add(false, LocalName(element), element.attribute("name").value(), LineOf(element),
        std::move(reason), std::move(reasonPl));
}

void Notes::Skip(const pugi::xml_node &element, std::string reason, std::string reasonPl)
{
    Add(true, LocalName(element), element.attribute("name").value(), LineOf(element),
        std::move(reason), std::move(reasonPl));
}

} // namespace sewer::landxml
