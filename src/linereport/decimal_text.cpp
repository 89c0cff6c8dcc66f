/*
 * std::to_chars writes the digits with a point whatever the locale is, and the point is then
 * swapped for a comma; calculation results go through FormatResult instead.
 */
#include "linereport/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>

QString DecimalText(double value, int decimals)
{
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    // Fixed notation of 1e70 needs 71 digits, more than the 64 characters of the buffer, and gives
    // "?".
    if (error != std::errc())
        return QStringLiteral(u"?");
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    text.replace(u'.', u',');
    // A value that rounds to zero carries no sign.
    if (text.startsWith(u'-') &&
        std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == u'0' || c == u','; }))
        text.remove(0, 1);
    return text;
}

QString ResultValueText(ResultQuantity quantity, double value)
{
    return QString::fromStdString(FormatResult(quantity, value, ','));
}
