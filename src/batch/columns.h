#pragma once
// The columns the batch tool reads and writes, and how their texts become values and back.

#include "csv/dialect.h"
#include "engine/design.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A DesignInput field that the input must have as a column (exactly one of the pointers set).
struct InputColumn {
    const char *Name;
    float DesignInput::*Real;
    int DesignInput::*Whole;
};

extern const std::array<InputColumn, 17> InputColumns;

// Names of the columns appended to every output row, in order: those AppendResults writes, then
// OutsideWindowRange.
extern const std::array<const char *, 12> ResultColumns;

// Where each input column stands in the header: (position, column), by position.
using ColumnPositions = std::vector<std::pair<std::size_t, const InputColumn *>>;

// Reads the input columns of a row (raw fields, numbers in `dialect`) into `in`. Returns the
// first column whose text is not a number of its kind, with the reason in `reason`, or nullptr
// when all were read.
const InputColumn *ReadInputs(const ColumnPositions &columns,
                              const std::vector<std::string_view> &fields, CsvDialect dialect,
                              DesignInput &in, std::string &scratch, std::string &reason);

// Appends the first `count` fields of a row (raw, as read) separated as `dialect` separates them:
// each as it stands, but a text a spreadsheet would take for a formula written so that it shows
// as text. A field that reads as a number stays as it is, a negative one included.
void AppendPassedFields(const std::vector<std::string_view> &fields, std::size_t count,
                        CsvDialect dialect, std::string &line, std::string &scratch);

// Appends a separator and a field for every result column but OutsideWindowRange: reals as the
// shortest text that reads back to the same float (decimal separator of `dialect`), flags as 0
// or 1.
void AppendResults(const DesignResult &result, CsvDialect dialect, std::string &line);
