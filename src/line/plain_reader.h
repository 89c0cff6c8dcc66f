#pragma once
// Reading a line file as the program writes it, in one pass over the text and without a JSON
// document: a million manholes in well under a second. It takes only what it can tell is right
// (strings without escapes, numbers that convert exactly, every key known and given once, every
// value of its type and in range); for anything else it gives nothing and the full reader, which
// says what is wrong and where, reads the file. What it gives is what the full reader gives
// before it checks the names and links of the lines (line/project_check.h): the project as the
// text holds it, a file of one line as a project of it.

#include "line/line.h"

#include <optional>
#include <string_view>

namespace sewer
{

std::optional<SewerProject> ReadPlainProjectJson(std::string_view text);

// What a field takes from a file's number (finite), as both readers apply it: a flag or whole
// number must be whole and at most 10^9 either side of 0; a real held as a float is rounded to
// one, and must be within its range.
enum class FieldNumberProblem { None, NotWhole, WholeOutOfRange, OutOfRange };
FieldNumberProblem FieldFromNumber(const ReachFieldInfo &info, double number, double &value);

} // namespace sewer
