// Number reading on arbitrary bytes. The first byte picks the decimal separator (',' for a comma,
// anything else for a full stop); the rest is the text, read as typed and as normalised.
// Properties: NormalizeDecimal turns at most the first other decimal character into the
// separator; ReadNumber accepts exactly what the independent judge accepts, to a finite value of
// the right sign and order that a second read repeats bit for bit; ReadInteger likewise.
#include "fuzz_target.h"
#include "number_syntax.h"
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace
{

using Limits = std::numeric_limits<long double>;

std::string Case(std::string_view text, char sep)
{
    return Printable(text) + " with separator '" + sep + "'";
}

// A message is a C string, so a text with a NUL byte shows only up to it.
bool SameMessage(const std::exception &error, const std::string &expected)
{
    return std::strcmp(error.what(), expected.c_str()) == 0;
}

std::string CheckNormalize(std::string_view text, char sep)
{
    const std::string normalized = NormalizeDecimal(text, sep);
    FUZZ_CHECK(normalized.size() == text.size(), Case(text, sep));
    const char other = sep == ',' ? '.' : ',';
    const std::size_t first = text.find(other);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (normalized[i] == text[i])
            continue;
        ++changed;
        FUZZ_CHECK(i == first && normalized[i] == sep,
                   Case(text, sep) + " -> " + Printable(normalized));
    }
    FUZZ_CHECK(changed == (first == std::string_view::npos ? 0 : 1), Case(text, sep));
    return normalized;
}

// The value agrees with what the judge read off the text: sign, zero, decimal order.
void CheckValue(long double value, const NumberVerdict &verdict, const std::string &what)
{
    FUZZ_CHECK(std::isfinite(value), what);
    FUZZ_CHECK(std::signbit(value) == verdict.negative, what);
    if (verdict.zero) {
        FUZZ_CHECK(value == 0.0L, what);
        return;
    }
    const long double magnitude = std::fabs(value);
    if (verdict.order < Limits::min_exponent10) {
        FUZZ_CHECK(magnitude < 1e-4930L, what);
        return;
    }
    // Loose enough for the rounding of pow, tight enough to catch a misplaced digit.
    const long double low = std::pow(10.0L, verdict.order) * (1 - 1e-15L);
    const long double high = std::pow(10.0L, verdict.order + 1) * (1 + 1e-15L);
    FUZZ_CHECK(magnitude >= low && magnitude <= high,
               what + " read as order " + std::to_string(verdict.order));
}

void CheckReadNumber(std::string_view text, char sep)
{
    const std::string what = Case(text, sep);
    const NumberVerdict verdict = JudgeNumber(text, sep);
    std::optional<long double> value;
    try {
        value = LongDoubleOf(ReadNumber(text, sep));
    } catch (const EConvertError &error) {
        const std::string expected =
            "'" + std::string(text) + "' is not a valid floating point value";
        FUZZ_CHECK(SameMessage(error, expected), what + ": " + Printable(error.what()));
    }
    if (!verdict.accepted) {
        FUZZ_CHECK(!value, what + " was read though it is not a number");
        return;
    }
    // Only a value beyond the extended range (about 1.19E4932) may be refused.
    const bool beyond = !verdict.zero && verdict.order > Limits::max_exponent10;
    const bool within = verdict.zero || verdict.order < Limits::max_exponent10;
    if (!value) {
        FUZZ_CHECK(!within, what + " was refused though it is a number");
        return;
    }
    FUZZ_CHECK(!beyond, what + " was read though it is beyond the extended range");
    CheckValue(*value, verdict, what);
    const long double again = LongDoubleOf(ReadNumber(text, sep));
    FUZZ_CHECK(again == *value && std::signbit(again) == std::signbit(*value),
               what + " read twice differs");
}

void CheckReadInteger(std::string_view text)
{
    const std::optional<int> expected = JudgeInteger(text);
    try {
        const int value = ReadInteger(text);
        FUZZ_CHECK(expected && *expected == value,
                   Printable(text) + " read as the integer " + std::to_string(value));
    } catch (const EConvertError &error) {
        FUZZ_CHECK(!expected, Printable(text) + " refused as an integer");
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        FUZZ_CHECK(SameMessage(error, message), Printable(error.what()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char sep = data[0] == ',' ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    CheckReadInteger(text);
    const std::string normalized = CheckNormalize(text, sep);
    CheckReadNumber(text, sep);
    if (normalized != text)
        CheckReadNumber(normalized, sep);
    return 0;
}
