// Writing numbers in the fixed format: a set number of significant digits and decimals, with
// an exponent form for values whose integer part is too long for the precision.
#include "numtext/decimal.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace
{

constexpr int kSignificantDigits = 18;

// A value as significant decimal digits without leading or trailing zeros and its decimal
// exponent: the number of digits before the decimal point (1150 is "115", 4; 0.05 is "5", -1).
// Zero has no digits and exponent 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void DropTrailingZeros(std::string &digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// A double's 18 significant digits as the standard library rounds them: to nearest, ties to
// even, as ExtendedToDecimal does, without its big numbers. Most values written are doubles.
Decimal DoubleToDecimal(double value)
{
    Decimal decimal;
    decimal.negative = std::signbit(value);
    char text[40];
    char *end = std::to_chars(text, text + sizeof text, std::fabs(value),
                              std::chars_format::scientific, kSignificantDigits - 1)
                    .ptr;
    const char *e = std::find(text, end, 'e');
    decimal.digits.reserve(kSignificantDigits);
    decimal.digits += text[0];
    decimal.digits.append(text + 2, static_cast<std::size_t>(e - (text + 2)));
    DropTrailingZeros(decimal.digits);
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    decimal.exponent = exponent + 1;
    return decimal;
}

// The value's decimal expansion rounded to 18 significant digits.
Decimal ToDecimal(Extended value)
{
    Decimal decimal;
    if (value == 0)
        return decimal;
    if (const auto narrow = static_cast<double>(value); Extended(narrow) == value)
        return DoubleToDecimal(narrow);
    decimal.negative = SignBit(value);
    DecimalDigits exact = ExtendedToDecimal(BitsOf(value), kSignificantDigits);
    decimal.digits = std::move(exact.digits);
    decimal.exponent = exact.exponent;
    return decimal;
}

// Keeps `kept` digits, halves rounded away from zero; a value rounded away becomes zero.
void RoundTo(Decimal &decimal, int kept)
{
    if (kept < 0) {
        decimal = Decimal{};
        return;
    }
    if (static_cast<std::size_t>(kept) >= decimal.digits.size())
        return;
    const bool up = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (up) {
        // Nines that carry become zeros, which are dropped anyway.
        while (!decimal.digits.empty() && decimal.digits.back() == '9')
            decimal.digits.pop_back();
        if (decimal.digits.empty()) {
            decimal.digits.push_back('1');
            ++decimal.exponent;
        } else {
            ++decimal.digits.back();
        }
    }
    DropTrailingZeros(decimal.digits);
    if (decimal.digits.empty())
        decimal = Decimal{};
}

std::string ExponentForm(const Decimal &decimal, char sep)
{
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    if (decimal.digits.size() > 1) {
        text += sep;
        text.append(decimal.digits, 1);
    }
    char exponent[8] = {'E'};
    const char *end =
        std::to_chars(exponent + 1, exponent + sizeof exponent, decimal.exponent - 1).ptr;
    text.append(exponent, end - exponent);
    return text;
}

std::string FixedForm(const Decimal &decimal, int decimals, char sep)
{
    std::string text = decimal.negative ? "-" : "";
    const std::size_t whole = std::max(decimal.exponent, 0);
    if (whole == 0)
        text += '0';
    for (std::size_t i = 0; i < whole; ++i)
        text += i < decimal.digits.size() ? decimal.digits[i] : '0';
    if (decimals > 0) {
        std::string fraction(std::max(-decimal.exponent, 0), '0');
        if (whole < decimal.digits.size())
            fraction.append(decimal.digits, whole);
        fraction.resize(decimals, '0');
        text += sep;
        text += fraction;
    }
    return text;
}

} // namespace

std::string FormatFixed(Extended value, int precision, int decimals, char sep)
{
    if (IsNaN(value))
        return "NAN";
    if (IsInf(value))
        return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 2, kSignificantDigits);
    decimals = std::clamp(decimals, 0, kSignificantDigits);
    Decimal decimal = ToDecimal(value);
    RoundTo(decimal, std::min(precision, decimal.exponent + decimals));
    if (decimal.exponent > precision)
        return ExponentForm(decimal, sep);
    return FixedForm(decimal, decimals, sep);
}
