#pragma once
// The catalogue row of a pipe's material as a design program names it. Pure standard C++.

#include <optional>
#include <string_view>

namespace sewer::landxml
{

// The PipeTypes row (engine/tables.h) a material text names, as the catalogue writes it or
// shortened ("PP", "PE100", "PVC-U klasa N"), letter case and punctuation aside; nothing for a
// material the catalogue does not have or names ambiguously ("PVC" without its class).
std::optional<int> CataloguePipeType(std::string_view material);

} // namespace sewer::landxml
