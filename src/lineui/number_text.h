#pragma once
// Numbers as the line window's cells edit and read them: a decimal comma on output, a comma or a
// full stop on input (what a Polish spreadsheet or the batch tool may paste). Locale-free.

#include <QString>
#include <optional>

// The shortest text that reads back to exactly `value`, with a decimal comma. A float's is
// shorter than the same value's as a double: 18,3 rather than 18,299999237060547.
QString ExactText(double value);
QString ExactText(float value);

// A number read from a cell. `reason` says in Polish why a text is not one.
struct ReadValue {
    std::optional<double> Value;
    QString Reason;
};
ReadValue ReadDecimal(const QString &text);
