#pragma once
// Exact conversions between decimal digits and the fields of an extended value, in integer
// arithmetic only, so that every platform reads and writes the same numbers.

#include "numtext/extended.h"

#include <string>
#include <string_view>

enum class DecimalRead { Value, TooSmall, TooLarge };

// digits * 10^exponent (digits: decimal digits, possibly with leading zeros, possibly none),
// rounded to the nearest extended value, ties to even. TooSmall when the rounded value lies
// below the normal extended range, TooLarge beyond it; `bits` is positive and set only for Value.
DecimalRead DecimalToExtended(std::string_view digits, long long exponent, ExtendedBits &bits);

// A finite non-zero magnitude as decimal digits rounded to `significant` (1..18) of them, ties
// to even,
// without trailing zeros, and its decimal exponent: the number of digits before the decimal
// point (1150 is "115", 4; 0.05 is "5", -1). The sign bit is ignored.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits ExtendedToDecimal(ExtendedBits bits, int significant);
