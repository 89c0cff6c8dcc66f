/*
 * Number texts are parsed and weighed by digit count here, on std::from_chars and std::to_chars,
 * whose decimal sign is a point whatever the locale.
 */
#include "line_monkey_numbers.h"

#include <array>
#include <charconv>

namespace
{

constexpr int kShortDigits = 7;

template <class Real> QString Shortest(Real value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

} // namespace

std::optional<double> ShownNumber(const QString &text)
{
    QString plain = text.trimmed();
    if (plain.endsWith(u'%'))
        plain.chop(1);
    plain.replace(u',', u'.');
    const std::string bytes = plain.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // The whole text must be consumed: "1.234,5" becomes "1.234.5", parsing stops at the second
    // point, and nothing is returned.
    if (bytes.empty() || error != std::errc() || end != bytes.data() + bytes.size())
        return std::nullopt;
    return value;
}

int SignificantDigits(const QString &text)
{
    // Only the mantissa: an exponent's digits are no precision.
    const QString mantissa = text.section(QChar(u'e'), 0, 0, QString::SectionCaseInsensitiveSeps);
    int first = -1, last = -1;
    int count = 0;
    for (const QChar c : mantissa) {
        if (!c.isDigit())
            continue;
        if (c != u'0') {
            if (first < 0)
                first = count;
            last = count;
        }
        // Zeros advance the position too, so inner ones count and outer ones do not: "0,0120" has
        // first 2 and last 3, giving 2.
        ++count;
    }
    return first < 0 ? 0 : last - first + 1;
}

bool IsNoise(const QString &text, double value, bool isFloat)
{
    const int digits = SignificantDigits(text);
    if (digits <= kShortDigits)
        return false;
    // Narrowing comes first: as a float 18.3 needs 3 digits, but widened to double it needs 17,
    // which would hide the noise.
    const QString own = isFloat ? Shortest(static_cast<float>(value)) : Shortest(value);
    return digits > SignificantDigits(own);
}
