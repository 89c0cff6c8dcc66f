#pragma once
// Polish wording (UTF-8) for the English reasons of the engine's input checks.

#include <string>
#include <string_view>

// The reason in Polish; a reason this table does not know is kept in English, in parentheses
// after a Polish lead, so that nothing is lost.
std::string ReasonPl(std::string_view english);
