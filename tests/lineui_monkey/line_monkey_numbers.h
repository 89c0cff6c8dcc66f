#pragma once
// Number texts as the tables show them, read back by the monkey on its own: a decimal comma,
// perhaps a percent sign; and float noise, more digits than the value they show needs.

#include <QString>
#include <optional>

// The number a cell's text shows; nothing for a text that is not one.
std::optional<double> ShownNumber(const QString &text);

// Digits from the first non-zero one to the last non-zero one.
int SignificantDigits(const QString &text);

// Whether `text` shows `value` (a float when `isFloat`) with more than seven significant digits
// where the value's own shortest text has fewer: 18,299999237060547 for the float 18,3.
bool IsNoise(const QString &text, double value, bool isFloat);
