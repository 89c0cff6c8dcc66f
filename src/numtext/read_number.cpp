// Reading number texts. The syntax is checked by hand so that exactly the accepted forms pass;
// the value itself comes from an exact decimal conversion, the same on every platform.
#include "numtext/decimal.h"
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <charconv>
#include <optional>

namespace
{

// Exponent digits are taken only while the exponent so far is below this; a further digit is
// left over and fails the text.
constexpr int kExponentDigitCap = 500;

// A left-to-right cursor over the text; never reads past its end.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool At(char c) const { return pos < text.size() && text[pos] == c; }
    bool AtDigit() const { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; }
    bool AtEnd() const { return pos == text.size(); }
    void SkipBlanks()
    {
        while (At(' '))
            ++pos;
    }
    // Takes an optional '+' or '-'; true when it was '-'.
    bool TakeSign()
    {
        if (!At('+') && !At('-'))
            return false;
        return text[pos++] == '-';
    }
    std::string_view TakeDigits()
    {
        const std::size_t start = pos;
        while (AtDigit())
            ++pos;
        return text.substr(start, pos - start);
    }
};

// A number text whose syntax passed: the digits either side of the separator and the exponent.
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    int exponent = 0;
};

int TakeExponent(Cursor &cursor)
{
    const bool negative = cursor.TakeSign();
    int exponent = 0;
    while (exponent < kExponentDigitCap && cursor.AtDigit())
        exponent = exponent * 10 + (cursor.text[cursor.pos++] - '0');
    return negative ? -exponent : exponent;
}

std::optional<NumberParts> SplitNumber(std::string_view text, char sep)
{
    Cursor cursor{text};
    NumberParts parts;
    cursor.SkipBlanks();
    parts.negative = cursor.TakeSign();
    parts.whole = cursor.TakeDigits();
    const bool separatorTaken = cursor.At(sep);
    if (separatorTaken) {
        ++cursor.pos;
        parts.fraction = cursor.TakeDigits();
    }
    if (parts.whole.empty() && !separatorTaken)
        return std::nullopt;
    if (cursor.At('E') || cursor.At('e')) {
        ++cursor.pos;
        parts.exponent = TakeExponent(cursor);
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return std::nullopt;
    return parts;
}

[[noreturn]] void FailFloat(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace

Extended ReadNumber(std::string_view text, char sep)
{
    const auto parts = SplitNumber(text, sep);
    if (!parts)
        FailFloat(text);
    std::string digits;
    digits.reserve(parts->whole.size() + parts->fraction.size());
    digits += parts->whole;
    digits += parts->fraction;
    const long long exponent = parts->exponent - static_cast<long long>(parts->fraction.size());
    ExtendedBits bits;
    switch (DecimalToExtended(digits, exponent, bits)) {
    case DecimalRead::Value:
        break;
    case DecimalRead::TooSmall:
        // No error: the value becomes 0 (and 0 in every single-precision store).
        return parts->negative ? -Extended(0) : Extended(0);
    case DecimalRead::TooLarge:
        FailFloat(text);
    }
    if (parts->negative)
        bits.signExponent |= 0x8000;
    return FromBits<Extended>(bits);
}

int ReadInteger(std::string_view text)
{
    Cursor cursor{text};
    cursor.SkipBlanks();
    std::size_t start = cursor.pos;
    if (cursor.At('+'))
        start = ++cursor.pos;
    else if (cursor.At('-'))
        ++cursor.pos;
    const bool hasDigits = !cursor.TakeDigits().empty();
    int value = 0;
    if (hasDigits && cursor.AtEnd()) {
        const auto read = std::from_chars(text.data() + start, text.data() + text.size(), value);
        if (read.ec == std::errc())
            return value;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}
