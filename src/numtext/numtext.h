#pragma once
// Number texts as the fields hold them: reading, writing and the decimal separator.
// Pure and locale-free: the caller passes the user's decimal separator at each call.
// Texts are UTF-8; only the ASCII characters of a number are ever looked at.

#include "numtext/extended.h"

#include <string>
#include <string_view>

// Replaces the first '.' by ',' when sep is ',', otherwise the first ',' by '.'.
std::string NormalizeDecimal(std::string_view text, char sep);

// Reads a number: blanks, sign, digits, sep, digits, E/e, sign, digits (under 500), blanks.
// Returns the extended value nearest the decimal one (ties to even); a value below the normal
// extended range reads as 0 of its sign. Throws
// EConvertError "'<text>' is not a valid floating point value" for any other text and for a
// value beyond the extended range.
Extended ReadNumber(std::string_view text, char sep);

// Reads a whole number (picker items such as "80"): leading blanks, optional sign, digits, in
// the int range. Throws EConvertError "'<text>' is not a valid integer value".
int ReadInteger(std::string_view text);

// Fixed format with `precision` significant digits (2..18) and `decimals` decimals (0..18);
// exponent form when the integer part has more than `precision` digits. Infinities and NaN
// come out as "INF", "-INF" and "NAN".
std::string FormatFixed(Extended value, int precision, int decimals, char sep);

// The results of a design check: the total load, a deflection and an admissible load.
enum class ResultQuantity { Load, Deflection, AdmissibleLoad };

// A result as the windows and reports write it: FormatFixed with the quantity's precision and
// decimals (2.125 is "2,13" under a comma).
std::string FormatResult(ResultQuantity quantity, Extended value, char sep);

// A field is empty only when its text is the empty string; blanks are not empty.
bool IsEmptyField(std::string_view text);

// Stores a value in single precision: EOverflow beyond the float range, EInvalidOp for NaN,
// tiny values become 0 (or a denormal) without an error.
float StoreSingle(Extended value);

// Divides in extended precision with the division traps: EZeroDivide for x/0 (x non-zero),
// EInvalidOp for 0/0 and infinity/infinity, EOverflow for a finite quotient out of range.
Extended CheckedDivide(Extended numerator, Extended denominator);
