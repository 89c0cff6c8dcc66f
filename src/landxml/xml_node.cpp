// Elements by their local names.
#include "landxml/xml_node.h"

#include <pugixml.hpp>

#include <cstring>

namespace sewer::landxml
{

std::string_view LocalName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node Child(const pugi::xml_node &node, std::string_view name)
{
    for (const pugi::xml_node child : node.children())
        if (LocalName(child) == name)
            return child;
    return {};
}

} // namespace sewer::landxml
