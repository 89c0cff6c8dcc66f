#pragma once
// obliczenia-batch --line: every line of a project (or the one named) from its line file, a
// manhole table or a LandXML network, one output row per reach.

#include "csv/dialect.h"

#include <iosfwd>
#include <optional>
#include <string_view>

// Reads the project at `path`, writes one CSV row per reach of each of its lines, or of the
// line named `only`, to `out` (in `dialect`, or without one in the comma dialect for a line file
// or network and in its own for a manhole table) and one line per reach that could not be
// computed to `err`. Returns a BatchStatus: 0 every reach computed, 1 some not (or a line
// without a reach), 2 an unreadable or wrong file, a line `only` that the project does not have,
// or output that cannot be written.
int RunLineMode(std::string_view path, std::optional<std::string_view> only,
                std::optional<CsvDialect> dialect, std::ostream &out, std::ostream &err);

// The --line part of --help.
const char *LineModeHelp();
