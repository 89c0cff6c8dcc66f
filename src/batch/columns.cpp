#include "batch/columns.h"

#include <charconv>
#include <cmath>
#include <system_error>

const std::array<InputColumn, 17> InputColumns = {{
    {"Layers", nullptr, &DesignInput::Layers},
    {"Level1", &DesignInput::Level1, nullptr},
    {"Level2", &DesignInput::Level2, nullptr},
    {"Level3", &DesignInput::Level3, nullptr},
    {"UnitWeight1", &DesignInput::UnitWeight1, nullptr},
    {"UnitWeight2", &DesignInput::UnitWeight2, nullptr},
    {"UnitWeight3", &DesignInput::UnitWeight3, nullptr},
    {"WaterLevel", &DesignInput::WaterLevel, nullptr},
    {"DiameterMm", &DesignInput::DiameterMm, nullptr},
    {"SN", &DesignInput::SN, nullptr},
    {"InstallationFactor", &DesignInput::InstallationFactor, nullptr},
    {"BeddingFactor", &DesignInput::BeddingFactor, nullptr},
    {"Compaction", nullptr, &DesignInput::Compaction},
    {"TrafficClass", nullptr, &DesignInput::TrafficClass},
    {"SafetyFactor", &DesignInput::SafetyFactor, nullptr},
    {"ShortLimit", &DesignInput::ShortLimit, nullptr},
    {"LongLimit", &DesignInput::LongLimit, nullptr},
}};

const std::array<const char *, 11> ResultColumns = {
    "SoilModulus",        "TrafficLoad",      "TotalLoad",     "InitialDeflection",
    "LongTermDeflection", "PmaxCohesive",     "PmaxLoose",     "InitialExceeded",
    "LongTermExceeded",   "CohesiveExceeded", "LooseExceeded",
};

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

std::string_view Unquote(std::string_view raw, std::string &scratch)
{
    raw = Trim(raw);
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return raw;
    scratch.clear();
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        scratch += raw[i];
        if (raw[i] == '"' && raw[i + 1] == '"')
            ++i;
    }
    return Trim(scratch);
}

// Most fields are bare numbers; only the others need trimming and unquoting.
std::string_view ValueText(std::string_view raw, std::string &scratch)
{
    if (!raw.empty() && !IsBlank(raw.front()) && raw.front() != '"' && !IsBlank(raw.back()))
        return raw;
    return Unquote(raw, scratch);
}

std::string Quote(std::string_view text)
{
    if (text.size() > kQuotedMax)
        return "'" + std::string(text.substr(0, kQuotedMax)) + "...'";
    return "'" + std::string(text) + "'";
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
// tell a value too large for a float from one too small.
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

// A value too small for a float reads as zero of its sign; too large is refused.
bool ReadReal(std::string_view text, float &value, std::string &reason)
{
    const char *start = NumberStart(text);
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = start ? std::from_chars(start, end, value)
                                 : std::from_chars_result{end, std::errc::invalid_argument};
    if (ptr != end || ec == std::errc::invalid_argument) {
        reason = Quote(text) + " is not a number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        if (Magnitude(std::string_view(start, end)) > 0) {
            reason = Quote(text) + " is out of range";
            return false;
        }
        value = *start == '-' ? -0.0f : 0.0f;
    }
    return true;
}

bool ReadWhole(std::string_view text, int &value, std::string &reason)
{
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

bool ReadColumn(const InputColumn &column, std::string_view text, DesignInput &in,
                std::string &reason)
{
    if (text.empty()) {
        reason = "missing value";
        return false;
    }
    if (column.Real)
        return ReadReal(text, in.*column.Real, reason);
    return ReadWhole(text, in.*column.Whole, reason);
}

// Whole numbers of up to four digits are what to_chars writes as plain digits (the exponent form
// is longer), so the cheaper integer conversion gives the same text.
void AppendReal(float value, std::string &line)
{
    char text[32];
    const bool small = value > -10000.0f && value < 10000.0f;
    const auto whole = small ? static_cast<int>(value) : 0;
    const bool plain = small && static_cast<float>(whole) == value && !std::signbit(value);
    const auto result = plain ? std::to_chars(text, text + sizeof text, whole)
                              : std::to_chars(text, text + sizeof text, value);
    line += ',';
    line.append(text, static_cast<std::size_t>(result.ptr - text));
}

} // namespace

std::string_view FieldValue(std::string_view raw, std::string &scratch)
{
    return ValueText(raw, scratch);
}

const InputColumn *ReadInputs(const ColumnPositions &columns,
                              const std::vector<std::string_view> &fields, DesignInput &in,
                              std::string &scratch, std::string &reason)
{
    for (const auto &[position, column] : columns)
        if (!ReadColumn(*column, ValueText(fields[position], scratch), in, reason))
            return column;
    return nullptr;
}

void AppendResults(const DesignResult &result, std::string &line)
{
    AppendReal(result.SoilModulus, line);
    AppendReal(result.TrafficLoad, line);
    AppendReal(result.TotalLoad, line);
    AppendReal(result.InitialDeflection, line);
    AppendReal(result.LongTermDeflection, line);
    AppendReal(result.PmaxCohesive, line);
    AppendReal(result.PmaxLoose, line);
    for (const bool flag : {result.InitialExceeded, result.LongTermExceeded,
                            result.CohesiveExceeded, result.LooseExceeded}) {
        line += ',';
        line += flag ? '1' : '0';
    }
}
