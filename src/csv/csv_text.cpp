#include "csv/csv_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace
{

constexpr std::size_t kQuotedMax = 40;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quote(std::string_view text)
{
    if (text.size() > kQuotedMax)
        return "'" + std::string(text.substr(0, kQuotedMax)) + "...'";
    return "'" + std::string(text) + "'";
}

// The text with the dialect's decimal separator as a full stop, for from_chars; empty when it
// holds a full stop that is not its decimal separator.
std::string_view WithFullStop(std::string_view text, CsvDialect dialect, std::string &scratch)
{
    if (text.find('.') != std::string_view::npos)
        return {};
    const std::size_t at = text.find(dialect.Decimal);
    if (at == std::string_view::npos)
        return text;
    scratch.assign(text);
    scratch[at] = '.';
    return scratch;
}

// Where a plain decimal number (sign, digits, full stop, exponent) starts in `text`, or
// nullptr: from_chars takes no leading '+' but reads "inf", "nan" and the like.
const char *NumberStart(std::string_view text)
{
    const char *start = text.data();
    const char *end = start + text.size();
    const bool plus = start != end && *start == '+';
    start += plus;
    const char *first = !plus && start != end && *start == '-' ? start + 1 : start;
    return first != end && (IsDigit(*first) || *first == '.') ? start : nullptr;
}

// Decimal order of magnitude m of a plain number text (10^(m-1) <= |value| < 10^m), enough to
// tell a value too large for the type from one too small.
long Magnitude(std::string_view body)
{
    std::size_t i = body.front() == '-' ? 1 : 0;
    while (i < body.size() && body[i] == '0')
        ++i;
    long magnitude = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i)
        ++magnitude;
    if (magnitude == 0 && i < body.size() && body[i] == '.')
        for (++i; i < body.size() && body[i] == '0'; ++i)
            --magnitude;
    const std::size_t e = body.find_first_of("eE", i);
    if (e == std::string_view::npos)
        return magnitude;
    const bool negative = e + 1 < body.size() && body[e + 1] == '-';
    long exponent = 0;
    for (std::size_t j = e + 1; j < body.size(); ++j)
        if (IsDigit(body[j]) && exponent < 1000000)
            exponent = exponent * 10 + (body[j] - '0');
    return magnitude + (negative ? -exponent : exponent);
}

// A plain decimal of a few digits, [-]digits[.digits], read as its digits over a power of ten:
// both are exact in Real, so the one division rounds as from_chars does. Most numbers in a table
// are such; false for any other text, and where Real arithmetic runs in a wider type (its
// double rounding could differ).
template <typename Real> bool ReadShortDecimal(const char *start, const char *end, Real &value)
{
    if constexpr (FLT_EVAL_METHOD != 0)
        return false;
    constexpr int kDigits = std::numeric_limits<Real>::digits10;   // 6 or 15: exact in Real
    constexpr int kPowers = std::is_same_v<Real, float> ? 10 : 22; // 10^k exact in Real
    const bool negative = start != end && *start == '-';
    start += negative;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (const char *c = start; c != end; ++c) {
        if (*c == '.' && decimals < 0 && c != start && c + 1 != end)
            decimals = 0;
        else if (IsDigit(*c) && ++count <= kDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
            decimals += decimals >= 0;
        } else
            return false;
    }
    if (count == 0 || decimals > kPowers)
        return false;
    Real power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    value = static_cast<Real>(digits) / power;
    value = negative ? -value : value;
    return true;
}

template <typename Real>
bool ReadReal(std::string_view field, CsvDialect dialect, Real &value, std::string &reason)
{
    field = Trim(field);
    if (field.empty()) {
        reason = "missing value";
        return false;
    }
    std::string scratch;
    const std::string_view text =
        dialect.Decimal == '.' ? field : WithFullStop(field, dialect, scratch);
    const char *start = NumberStart(text);
    const char *end = text.data() + text.size();
    if (start && ReadShortDecimal(start, end, value))
        return true;
    const auto [ptr, ec] = start ? std::from_chars(start, end, value)
                                 : std::from_chars_result{end, std::errc::invalid_argument};
    if (ptr != end || ec == std::errc::invalid_argument) {
        reason = Quote(field) + " is not a number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        if (Magnitude(std::string_view(start, end)) > 0) {
            reason = Quote(field) + " is out of range";
            return false;
        }
        value = *start == '-' ? -Real{0} : Real{0};
    }
    return true;
}

// Whole numbers of up to four digits are what to_chars writes as plain digits (the exponent form
// is longer), so the cheaper integer conversion gives the same text.
template <typename Real> void AppendReal(std::string &line, Real value, CsvDialect dialect)
{
    char text[40];
    const bool small = value > Real{-10000} && value < Real{10000};
    const auto whole = small ? static_cast<int>(value) : 0;
    const bool plain = small && static_cast<Real>(whole) == value && !std::signbit(value);
    const auto result = plain ? std::to_chars(text, text + sizeof text, whole)
                              : std::to_chars(text, text + sizeof text, value);
    const std::size_t start = line.size();
    line.append(text, static_cast<std::size_t>(result.ptr - text));
    if (dialect.Decimal != '.' && !plain)
        if (const std::size_t at = line.find('.', start); at != std::string::npos)
            line[at] = dialect.Decimal;
}

// Looks like a formula after the apostrophes it begins with: one more apostrophe guards it, and
// reading takes one off.
bool NeedsFormulaGuard(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && CsvLooksLikeFormula(text.substr(first));
}

// A search per character: find_first_of would search its set of four anew for every character
// of the text, and a reach's notes are long.
bool HoldsQuotedCharacter(std::string_view text, char separator)
{
    for (const char c : {separator, '"', '\n', '\r'})
        if (text.find(c) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::string_view CsvFieldValue(std::string_view raw, std::string &scratch)
{
    if (raw.empty() || raw.front() != '"')
        return Trim(raw);
    scratch.clear();
    std::size_t i = 1;
    for (; i < raw.size(); ++i) {
        if (raw[i] == '"' && (i + 1 == raw.size() || raw[i + 1] != '"'))
            break;
        scratch += raw[i];
        i += raw[i] == '"';
    }
    if (i < raw.size())
        scratch.append(raw.substr(i + 1));
    return scratch;
}

bool CsvLooksLikeFormula(std::string_view text)
{
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string_view CsvTextValue(std::string_view raw, std::string &scratch)
{
    std::string_view text = CsvFieldValue(raw, scratch);
    if (text.starts_with('\'') && NeedsFormulaGuard(text))
        text.remove_prefix(1);
    return text;
}

bool ReadCsvNumber(std::string_view text, CsvDialect dialect, float &value, std::string &reason)
{
    return ReadReal(text, dialect, value, reason);
}

bool ReadCsvNumber(std::string_view text, CsvDialect dialect, double &value, std::string &reason)
{
    return ReadReal(text, dialect, value, reason);
}

bool ReadCsvWhole(std::string_view field, int &value, std::string &reason)
{
    const std::string_view text = Trim(field);
    if (text.empty()) {
        reason = "missing value";
        return false;
    }
    const char *start = NumberStart(text);
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = start ? std::from_chars(start, end, value)
                                 : std::from_chars_result{end, std::errc::invalid_argument};
    if (ptr != end || ec == std::errc::invalid_argument) {
        reason = Quote(text) + " is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        reason = Quote(text) + " is out of range";
        return false;
    }
    return true;
}

void AppendCsvField(std::string &line, std::string_view text, CsvDialect dialect)
{
    const bool guard = NeedsFormulaGuard(text);
    const bool plain = !guard && !HoldsQuotedCharacter(text, dialect.Separator) &&
                       (text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back())));
    if (plain) {
        line += text;
        return;
    }
    line += guard ? "\"'" : "\"";
    for (const char c : text) {
        line += c;
        if (c == '"')
            line += c;
    }
    line += '"';
}

void AppendCsvNumber(std::string &line, float value, CsvDialect dialect)
{
    AppendReal(line, value, dialect);
}

void AppendCsvNumber(std::string &line, double value, CsvDialect dialect)
{
    AppendReal(line, value, dialect);
}
