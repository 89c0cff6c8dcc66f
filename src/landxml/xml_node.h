#pragma once
// Elements by their local names, so that a file whose LandXML elements carry a namespace prefix
// reads as one without.

#include <string_view>

namespace pugi
{
class xml_node;
}

namespace sewer::landxml
{

// The element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node &node);
// The node's first child element of that local name, or an empty node.
pugi::xml_node Child(const pugi::xml_node &node, std::string_view name);

} // namespace sewer::landxml
