#include "columns.h"

#include <charconv>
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

// from_chars takes no leading '+' and reads "inf", "nan" and the like: only a plain decimal
// number (sign, digits, full stop, exponent) gets through.
std::string_view NumberBody(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (first >= text.size())
        return {};
    const char c = text[first];
    return (c >= '0' && c <= '9') || c == '.' ? text : std::string_view{};
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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
    const std::string_view body = NumberBody(text);
    const char *end = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(body.data(), end, value);
    if (body.empty() || ptr != end || ec == std::errc::invalid_argument) {
        reason = Quote(text) + " is not a number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        if (Magnitude(body) > 0) {
            reason = Quote(text) + " is out of range";
            return false;
        }
        value = body.front() == '-' ? -0.0f : 0.0f;
    }
    return true;
}

bool ReadWhole(std::string_view text, int &value, std::string &reason)
{
    const std::string_view body = NumberBody(text);
    const char *end = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(body.data(), end, value);
    if (body.empty() || ptr != end || ec == std::errc::invalid_argument) {
        reason = Quote(text) + " is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        reason = Quote(text) + " is out of range";
        return false;
    }
    return true;
}

void AppendReal(float value, std::string &line)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    line += ',';
    line.append(text, result.ptr);
}

} // namespace

std::string_view FieldValue(std::string_view raw, std::string &scratch)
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
