#pragma once
// Polish wording (UTF-8) of what is wrong with an input, for the line window and its report.

#include "engine/plausibility.h"

#include <string_view>

namespace sewer
{

std::string_view ReasonPl(InputProblem problem);

} // namespace sewer
