#pragma once
// Texts from a file, written on the error stream so that every report stays on one line.

#include <string>
#include <string_view>

// Appends `text` with its control characters (a line break, an escape that would drive the
// terminal) written as escapes: \n, \r, \xNN, and \u0080 to \u009f for the C1 controls.
void AppendPrintable(std::string_view text, std::string &line);
