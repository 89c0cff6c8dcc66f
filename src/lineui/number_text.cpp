/*
 * Turns numbers into comma-decimal text and back, independent of the locale. ReadDecimal turns a
 * parser's exception into a returned reason, so callers need only look at the result.
 */
#include "lineui/number_text.h"

#include "numtext/numtext.h"

#include <array>
#include <charconv>
#include <cmath>

namespace
{

QString WithComma(const char *begin, const char *end)
{
    QString text = QString::fromLatin1(begin, end - begin);
    text.replace(u'.', u',');
    return text;
}

// Keeps the argument's own type, since std::to_chars picks the shortest digits that read back in
// that type; widening a float first would expose extra digits.
template <class Real> QString ShortestText(Real value)
{
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc())
        return QStringLiteral(u"?");
    return WithComma(buffer.data(), end);
}

} // namespace

QString ExactText(double value)
{
    return ShortestText(value);
}

QString ExactText(float value)
{
    return ShortestText(value);
}

ReadValue ReadDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {std::nullopt, QStringLiteral(u"pusta komórka")};
    try {
        const std::string normal = NormalizeDecimal(trimmed.toStdString(), ',');
        const auto value = static_cast<double>(ReadNumber(normal, ','));
        // Tested after the conversion to double, so a result that became infinite is refused as
        // well.
        if (!std::isfinite(value))
            return {std::nullopt, QStringLiteral(u"liczba poza zakresem")};
        return {value, {}};
    } catch (const std::exception &) {
        return {std::nullopt, QStringLiteral(u"„%1” nie jest liczbą").arg(trimmed)};
    }
}
