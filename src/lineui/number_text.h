#pragma once
// Numbers as the line window shows and reads them: a decimal comma on output, a comma or a full
// stop on input (what a Polish spreadsheet or the batch tool may paste). Locale-free.

#include "numtext/numtext.h"

#include <QString>
#include <optional>

// `value` with `decimals` decimals and a decimal comma; "-0,00" comes out as "0,00".
QString DecimalText(double value, int decimals);

// A calculation result as both windows write it (FormatFixed with the result's digits).
QString ResultValueText(ResultQuantity quantity, double value);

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
