#pragma once
// An independent judge of number texts for the fuzz targets. It is written as a state table,
// sharing neither code nor shape with the readers it checks, so that one fault cannot hide in
// both.

#include <optional>
#include <string_view>

// The judge's view of a text offered as a real number.
struct NumberVerdict {
    bool accepted = false;
    bool negative = false;
    // Every mantissa digit is 0; `order` means nothing then.
    bool zero = true;
    // Decimal order of the leading non-zero mantissa digit with the exponent applied: the value
    // lies in [10^order, 10^(order+1)] (1 for "12,5", -2 for "0,05", 3 for "5E3").
    long order = 0;
};

// Blanks, sign, digits, separator, digits (at least one digit or the separator), E or e with an
// optional sign and digits taken only while the exponent is below 500, blanks, end.
NumberVerdict JudgeNumber(std::string_view text, char sep);

// Blanks, optional sign, at least one digit, end, and a value in the int range; nothing otherwise.
std::optional<int> JudgeInteger(std::string_view text);
