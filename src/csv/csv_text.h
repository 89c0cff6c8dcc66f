#pragma once
// Field texts as values and values as field texts, in a dialect.

#include "csv/dialect.h"

#include <string>
#include <string_view>

// The value of a raw field: for a quoted field (one whose first character is a quote) the text
// between the quotes with "" read as one quote and any text after the closing quote appended;
// for any other field the text with blanks (space, tab) at either end trimmed. `scratch` holds
// the value when it had to be rewritten.
std::string_view CsvFieldValue(std::string_view raw, std::string &scratch);

// The value of a text field (a name, a note): CsvFieldValue, less the apostrophe AppendCsvField
// puts before a text that a spreadsheet would take for a formula.
std::string_view CsvTextValue(std::string_view raw, std::string &scratch);

// A text that a spreadsheet would take for a formula: it begins with =, +, -, @, a tab or a
// carriage return.
bool CsvLooksLikeFormula(std::string_view text);

// A number as `dialect` writes it: optional sign, digits with the dialect's decimal separator, an
// optional exponent; blanks around it allowed. A value too small for the type reads as zero of
// its sign. False, with the reason ("'abc' is not a number", "... is out of range"), otherwise.
bool ReadCsvNumber(std::string_view text, CsvDialect dialect, float &value, std::string &reason);
bool ReadCsvNumber(std::string_view text, CsvDialect dialect, double &value, std::string &reason);
// A whole number: optional sign and digits, blanks around it allowed.
bool ReadCsvWhole(std::string_view text, int &value, std::string &reason);

// Appends `text` as one text field: quoted when it holds the separator, a quote or a line end,
// or begins or ends with a blank, so that reading gives back the same text; and when it looks
// like a formula after any apostrophes it begins with, quoted behind one more apostrophe, so that
// a spreadsheet shows it as text and CsvTextValue gives back the same text.
void AppendCsvField(std::string &line, std::string_view text, CsvDialect dialect);

// Appends the shortest text that reads back to the same value, with the dialect's decimal
// separator (never quoted: the separators of both dialects differ from their decimal marks).
void AppendCsvNumber(std::string &line, float value, CsvDialect dialect);
void AppendCsvNumber(std::string &line, double value, CsvDialect dialect);
