// Reading number texts. The syntax is checked by hand so that exactly the accepted forms pass;
// the value itself comes from std::from_chars, which is correctly rounded and locale-free.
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

// Decimal order of the leading non-zero digit (0 for 1..9.99, -1 for 0.1..0.99); only asked
// for a value out of range, which has such a digit.
long long LeadingOrder(const NumberParts &parts)
{
    const auto inWhole = parts.whole.find_first_not_of('0');
    if (inWhole != std::string_view::npos)
        return static_cast<long long>(parts.whole.size() - inWhole) - 1 + parts.exponent;
    const auto inFraction = parts.fraction.find_first_not_of('0');
    return -static_cast<long long>(inFraction) - 1 + parts.exponent;
}

// The parts as a plain "[-]digits[.digits]e<exp>" text for std::from_chars.
std::string PlainText(const NumberParts &parts)
{
    std::string plain;
    plain.reserve(parts.whole.size() + parts.fraction.size() + 10);
    if (parts.negative)
        plain += '-';
    plain += parts.whole.empty() ? std::string_view("0") : parts.whole;
    if (!parts.fraction.empty()) {
        plain += '.';
        plain += parts.fraction;
    }
    char exponent[8] = {'e'};
    const auto end = std::to_chars(exponent + 1, exponent + sizeof exponent, parts.exponent).ptr;
    plain.append(exponent, end);
    return plain;
}

[[noreturn]] void FailFloat(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace

long double ReadNumber(std::string_view text, char sep)
{
    const auto parts = SplitNumber(text, sep);
    if (!parts)
        FailFloat(text);
    const std::string plain = PlainText(*parts);
    long double value = 0.0L;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc() && end == plain.data() + plain.size())
        return value;
    // from_chars reports both ends of the range alike. Too small is no error: the value
    // becomes 0 (below the normal extended range, and 0 in every single-precision store).
    if (error == std::errc::result_out_of_range && LeadingOrder(*parts) < 0)
        return parts->negative ? -0.0L : 0.0L;
    FailFloat(text);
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
