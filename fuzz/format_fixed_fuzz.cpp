// FormatFixed over arbitrary 80-bit values, precisions and decimals.
// Input: bytes 0..9 an x87 extended value as it lies in memory, bytes 10..13 the precision and
// 14..17 the decimals (32-bit little-endian ints, any value); missing bytes are 0. When bit 0 of
// byte 18 is set the value is instead the signed 64-bit integer in bytes 0..7 times ten to the
// signed byte 8, which reaches the decimal ties and carries that random bits almost never do.
// Properties, under both separators: the texts differ only in the separator; NaN and the
// infinities have their own texts; a fixed-form text has exactly the decimals asked for, no more
// integer digits than the precision and no minus sign on zero; an exponent-form text has a
// mantissa of at most `precision` digits and an integer part longer than the precision; either
// form reads back with ReadNumber within half a unit of its last kept digit of the value rounded
// to 18 digits, and formatting what was read back gives the same text.
#include "fuzz_target.h"
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{

using Limits = std::numeric_limits<long double>;
static_assert(Limits::digits == 64, "the input layout is the x87 80-bit format");

// Kept digits of the fixed format, as FormatFixed limits them.
constexpr int kMaxDigits = 18;

// A case to check: the value and the arguments exactly as given.
struct Case {
    long double value = 0.0L;
    int precision = 0;
    int decimals = 0;

    std::string Describe() const
    {
        char text[96];
        std::snprintf(text, sizeof text, "%.21Lg with precision %d, decimals %d", value, precision,
                      decimals);
        return text;
    }
};

template <typename T> T Take(const std::uint8_t *bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The 80-bit value with its explicit integer bit made to agree with the exponent: other bit
// patterns (unnormals, pseudo-denormals) are not values the processor produces.
long double RawValue(const std::uint8_t *bytes)
{
    std::uint64_t significand = Take<std::uint64_t>(bytes);
    const std::uint16_t signAndExponent = Take<std::uint16_t>(bytes + 8);
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    significand =
        (signAndExponent & 0x7fff) != 0 ? significand | integerBit : significand & ~integerBit;
    unsigned char image[sizeof(long double)] = {};
    std::memcpy(image, &significand, 8);
    std::memcpy(image + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, image, sizeof value);
    return value;
}

long double DecimalValue(const std::uint8_t *bytes)
{
    const auto mantissa = static_cast<long double>(Take<std::int64_t>(bytes));
    const int exponent = static_cast<std::int8_t>(bytes[8]);
    // Exact powers of ten up to 10^27, so that 1234567 and -3 give the nearest value to 1234.567.
    const long double scale = std::pow(10.0L, std::abs(exponent));
    return exponent < 0 ? mantissa / scale : mantissa * scale;
}

Case Decode(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t bytes[19] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    Case c;
    c.value = bytes[18] & 1 ? DecimalValue(bytes) : RawValue(bytes);
    c.precision = Take<std::int32_t>(bytes + 10);
    c.decimals = Take<std::int32_t>(bytes + 14);
    return c;
}

// The parts of a formatted text: [-]digits[<sep>digits][E[-]digits].
struct Shown {
    bool negative = false;
    std::string whole;
    bool separator = false;
    std::string fraction;
    bool exponentForm = false;
    std::string exponentText;
    int exponent = 0;
};

std::size_t TakeDigits(std::string_view text, std::size_t at, std::string &digits)
{
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        digits += text[at++];
    return at;
}

// False when the text has neither form.
bool Parse(std::string_view text, char sep, Shown &shown)
{
    std::size_t at = 0;
    shown.negative = !text.empty() && text[0] == '-';
    at = TakeDigits(text, shown.negative ? 1 : 0, shown.whole);
    if (shown.whole.empty())
        return false;
    if (at < text.size() && text[at] == sep) {
        shown.separator = true;
        at = TakeDigits(text, at + 1, shown.fraction);
        if (shown.fraction.empty())
            return false;
    }
    if (at < text.size() && text[at] == 'E') {
        shown.exponentForm = true;
        const std::size_t start = ++at;
        if (at < text.size() && text[at] == '-')
            ++at;
        std::string digits;
        at = TakeDigits(text, at, digits);
        shown.exponentText = text.substr(start, at - start);
        const auto read = std::from_chars(text.data() + start, text.data() + at, shown.exponent);
        if (digits.empty() || read.ec != std::errc())
            return false;
    }
    return at == text.size();
}

bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Decimal exponent of the value rounded to 18 significant digits: the number of digits before
// the decimal point (4 for 1150, 0 for 0.5, -1 for 0.05). The value is finite and not zero.
int RoundedExponent(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", kMaxDigits - 1, std::fabs(value));
    return std::atoi(std::strchr(text, 'e') + 1) + 1;
}

void CheckExponentForm(const Shown &shown, int precision, const std::string &what)
{
    FUZZ_CHECK(shown.whole.size() == 1 && shown.whole != "0", what);
    FUZZ_CHECK(!shown.separator || shown.fraction.back() != '0', what + ": trailing zero");
    FUZZ_CHECK(1 + shown.fraction.size() <= static_cast<std::size_t>(precision), what);
    FUZZ_CHECK(shown.exponent >= precision, what + ": fits the fixed form");
    FUZZ_CHECK(shown.exponentText == std::to_string(shown.exponent), what + ": exponent text");
}

void CheckFixedForm(const Shown &shown, int precision, int decimals, const std::string &what)
{
    FUZZ_CHECK(shown.whole.size() <= static_cast<std::size_t>(precision), what);
    FUZZ_CHECK(shown.whole == "0" || shown.whole[0] != '0', what + ": leading zero");
    FUZZ_CHECK(shown.separator == (decimals > 0), what);
    FUZZ_CHECK(shown.fraction.size() == static_cast<std::size_t>(decimals), what);
}

// Half a unit of the last kept digit, plus the first rounding to 18 digits, plus the rounding
// of the read-back value to 80 bits.
long double Tolerance(long double value, int precision, int decimals)
{
    const int exponent = RoundedExponent(value);
    const int lastKept = std::max(exponent - precision, -decimals);
    const long double halfUnits =
        0.5L * std::pow(10.0L, lastKept) + 0.5L * std::pow(10.0L, exponent - kMaxDigits);
    return halfUnits * (1 + 1e-12L) + 2 * std::fabs(value) * Limits::epsilon();
}

void CheckReadBack(const Case &c, const Shown &shown, std::string_view text, char sep,
                   const std::string &what)
{
    long double back = 0.0L;
    try {
        back = LongDoubleOf(ReadNumber(text, sep));
    } catch (const EConvertError &) {
        // Rounding up the largest values can show one beyond the extended range.
        FUZZ_CHECK(shown.exponentForm && shown.exponent == Limits::max_exponent10,
                   what + ": does not read back");
        return;
    }
    FUZZ_CHECK(FormatFixed(ExtendedOf(back), c.precision, c.decimals, sep) == text,
               what + ": formatting the read-back value gives " +
                   FormatFixed(ExtendedOf(back), c.precision, c.decimals, sep));
    const int precision = std::clamp(c.precision, 2, kMaxDigits);
    const int decimals = std::clamp(c.decimals, 0, kMaxDigits);
    FUZZ_CHECK(std::fabs(back - c.value) <= Tolerance(c.value, precision, decimals),
               what + ": reads back too far from the value");
}

void CheckSpecial(const Case &c, const std::string &comma)
{
    if (std::isnan(c.value))
        FUZZ_CHECK(comma == "NAN", c.Describe() + " -> " + comma);
    else
        FUZZ_CHECK(comma == (c.value < 0 ? "-INF" : "INF"), c.Describe() + " -> " + comma);
}

void CheckText(const Case &c, std::string_view text, char sep)
{
    const int precision = std::clamp(c.precision, 2, kMaxDigits);
    const int decimals = std::clamp(c.decimals, 0, kMaxDigits);
    const std::string what = c.Describe() + " -> " + Printable(text);
    Shown shown;
    FUZZ_CHECK(Parse(text, sep, shown), what + ": not a formatted number");
    const bool nonZero = !AllZeros(shown.whole) || !AllZeros(shown.fraction);
    FUZZ_CHECK(shown.negative == (c.value < 0 && nonZero), what + ": sign");
    if (shown.exponentForm)
        CheckExponentForm(shown, precision, what);
    else
        CheckFixedForm(shown, precision, decimals, what);
    CheckReadBack(c, shown, text, sep, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Case c = Decode(data, size);
    const std::string comma = FormatFixed(ExtendedOf(c.value), c.precision, c.decimals, ',');
    const std::string stop = FormatFixed(ExtendedOf(c.value), c.precision, c.decimals, '.');
    std::string commaAsStop = comma;
    std::replace(commaAsStop.begin(), commaAsStop.end(), ',', '.');
    FUZZ_CHECK(commaAsStop == stop, comma + " and " + stop);
    if (!std::isfinite(c.value)) {
        CheckSpecial(c, comma);
        return 0;
    }
    CheckText(c, comma, ',');
    CheckText(c, stop, '.');
    return 0;
}
