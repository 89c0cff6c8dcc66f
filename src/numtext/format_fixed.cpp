// Writing numbers in the fixed format: a set number of significant digits and decimals, with
// an exponent form for values whose integer part is too long for the precision.
#include "numtext/decimal.h"
#include "numtext/numtext.h"
#include "numtext/wide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace
{

constexpr int kSignificantDigits = 18;

// A value as significant decimal digits without leading or trailing zeros and its decimal
// exponent: the number of digits before the decimal point (1150 is "115", 4; 0.05 is "5", -1).
// Zero has no digits and exponent 0. The digits are held in place: a line's table writes
// several numbers a row.
struct Decimal {
    bool negative = false;
    std::array<char, kSignificantDigits + 1> digits{};
    int count = 0;
    int exponent = 0;

    std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(count)}; }
    void Assign(std::string_view from)
    {
        count = static_cast<int>(std::min(from.size(), digits.size()));
        std::copy_n(from.begin(), count, digits.begin());
    }
    void DropTrailingZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
};

// The bits of a 128-bit number from `shift` up (0 < shift < 64), or 2^64 - 1 when they do not
// fit 64 bits; and how the bits below compare with half their unit: -1 below, 0 at, 1 above.
std::uint64_t ShiftedDown(wide::U128 n, int shift, int &rest)
{
    const std::uint64_t low = n.lo & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    rest = low > half ? 1 : low < half ? -1 : 0;
    if (n.hi >> shift)
        return ~std::uint64_t{0};
    return (n.hi << (64 - shift)) | (n.lo >> shift);
}

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// A double from 0.01 to 10^15, the values a table of metres writes, in integers: value =
// significand * 2^-shift, scaled by 10^scale (at most 10^19) so that its integer part has 18
// digits, and rounded to nearest, ties to even, by the rest. False for any other value.
bool ScaledToDecimal(double value, Decimal &decimal)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.01 && magnitude < 1e15))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52); // from 3 to 59 in this range
    constexpr std::uint64_t kLow = 100000000000000000u;    // 10^17
    // log10(2) < 0.30103: the estimate of the digits before the point misses by one at most.
    const int top = 52 - shift; // 2^top <= magnitude < 2^(top + 1)
    int scale = 17 - static_cast<int>(std::floor(top * 0.30102999566398120));
    for (int tries = 0; tries < 3 && scale >= 0 && scale <= 19; ++tries) {
        int rest = 0;
        std::uint64_t whole = ShiftedDown(
            wide::Mul(significand, kPowersOfTen[static_cast<std::size_t>(scale)]), shift, rest);
        if (whole < kLow || whole >= 10 * kLow) {
            scale += whole < kLow ? 1 : -1;
            continue;
        }
        whole += rest > 0 || (rest == 0 && whole % 2 != 0);
        decimal.negative = std::signbit(value);
        decimal.exponent = 18 - scale;
        if (whole == 10 * kLow) {
            whole = kLow;
            ++decimal.exponent;
        }
        char *const first = decimal.digits.data();
        decimal.count = static_cast<int>(
            std::to_chars(first, first + decimal.digits.size(), whole).ptr - first);
        decimal.DropTrailingZeros();
        return true;
    }
    return false;
}

// A double's 18 significant digits as the standard library rounds them: to nearest, ties to
// even, as ExtendedToDecimal does, without its big numbers. Most values written are doubles.
Decimal DoubleToDecimal(double value)
{
    Decimal decimal;
    if (ScaledToDecimal(value, decimal))
        return decimal;
    decimal.negative = std::signbit(value);
    char text[40];
    char *end = std::to_chars(text, text + sizeof text, std::fabs(value),
                              std::chars_format::scientific, kSignificantDigits - 1)
                    .ptr;
    const char *e = std::find(text, end, 'e');
    decimal.digits[0] = text[0];
    decimal.count = 1;
    for (const char *digit = text + 2; digit < e; ++digit)
        decimal.digits[decimal.count++] = *digit;
    decimal.DropTrailingZeros();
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
    const DecimalDigits exact = ExtendedToDecimal(BitsOf(value), kSignificantDigits);
    decimal.Assign(exact.digits);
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
    if (kept >= decimal.count)
        return;
    const bool up = decimal.digits[kept] >= '5';
    decimal.count = kept;
    if (up) {
        // Nines that carry become zeros, which are dropped anyway.
        while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '9')
            --decimal.count;
        if (decimal.count == 0) {
            decimal.digits[0] = '1';
            decimal.count = 1;
            ++decimal.exponent;
        } else {
            ++decimal.digits[decimal.count - 1];
        }
    }
    decimal.DropTrailingZeros();
    if (decimal.count == 0)
        decimal = Decimal{};
}

std::string ExponentForm(const Decimal &decimal, char sep)
{
    const std::string_view digits = decimal.Digits();
    std::string text = decimal.negative ? "-" : "";
    text += digits.front();
    if (digits.size() > 1) {
        text += sep;
        text.append(digits, 1);
    }
    char exponent[8] = {'E'};
    const char *end =
        std::to_chars(exponent + 1, exponent + sizeof exponent, decimal.exponent - 1).ptr;
    text.append(exponent, end - exponent);
    return text;
}

std::string FixedForm(const Decimal &decimal, int decimals, char sep)
{
    const std::string_view digits = decimal.Digits();
    std::string text = decimal.negative ? "-" : "";
    const std::size_t whole = std::max(decimal.exponent, 0);
    if (whole == 0)
        text += '0';
    for (std::size_t i = 0; i < whole; ++i)
        text += i < digits.size() ? digits[i] : '0';
    if (decimals > 0) {
        text += sep;
        const std::size_t start = text.size();
        text.append(std::min<std::size_t>(std::max(-decimal.exponent, 0), decimals), '0');
        if (whole < digits.size())
            text.append(digits.substr(whole));
        text.resize(start + static_cast<std::size_t>(decimals), '0');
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
