#pragma once
// Random texts a person types or pastes into the line window: numbers with either decimal
// separator, in and around a column's plausible range, choice names, junk and empty cells, and
// blocks from a spreadsheet (with or without a heading row, ragged, longer than the table).

#include <QString>
#include <optional>
#include <random>

// A typed text and, when it is a number, the number it says.
struct TypedText {
    QString Text;
    std::optional<double> Value;
};

// A number for a column of the manhole table, at most seven significant digits, with a comma
// or a full stop.
TypedText NumberFor(std::mt19937 &rng, int column);

// Anything a person may type into a cell of `column`: mostly numbers (or choice names), some junk,
// some empty texts.
TypedText CellTextFor(std::mt19937 &rng, int column);

// A tab-separated block for pasting at `column`: `rows` rows, ragged, with a heading row on top
// when asked.
QString BlockFor(std::mt19937 &rng, int column, int rows, bool heading);

// A number for a field of the defaults panel with range [low, high], or junk.
QString PanelText(std::mt19937 &rng, double low, double high);
