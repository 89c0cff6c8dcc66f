#pragma once
// obliczenia-batch --line: a whole sewer line from its line file, one output row per reach.

#include "csv/dialect.h"

#include <iosfwd>
#include <optional>
#include <string_view>

// Reads the line file at `path`, writes one CSV row per reach to `out` (in `dialect`, or without
// one in the comma dialect for a line file and in its own for a manhole table) and one line per
// reach that could not be computed to `err`. Returns a BatchStatus: 0 every reach computed, 1
// some not (or no reach at all), 2 an unreadable or wrong file, or output that cannot be written.
int RunLineMode(std::string_view path, std::optional<CsvDialect> dialect, std::ostream &out,
                std::ostream &err);

// The --line part of --help.
const char *LineModeHelp();
