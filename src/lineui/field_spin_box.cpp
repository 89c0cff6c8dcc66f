#include "lineui/field_spin_box.h"

#include "linereport/decimal_text.h"
#include "lineui/line_palette.h"
#include "lineui/number_text.h"

#include <QSignalBlocker>
#include <algorithm>
#include <limits>

namespace
{

// Digits typed after the decimal separator, before any exponent.
int TypedDecimals(const QString &text)
{
    const qsizetype separator = std::max(text.indexOf(u','), text.indexOf(u'.'));
    if (separator < 0)
        return 0;
    int count = 0;
    for (qsizetype i = separator + 1; i < text.size() && text[i].isDigit(); ++i)
        ++count;
    return count;
}

} // namespace

FieldSpinBox::FieldSpinBox(double low, double high, int decimals, bool holdsFloat, QWidget *parent)
    : QDoubleSpinBox(parent), m_low(low), m_high(high), m_decimals(decimals), m_float(holdsFloat)
{
    // The spin box rounds every value to its decimals; with the most it allows, it keeps each
    // value exactly, and the window's decimals are kept by validate() instead. It rounds through
    // a text of that many decimals, hundreds of digits long, at every change of range or value:
    // the range is set while it still has its first two, and setting the decimals sets it again,
    // exactly.
    setRange(low, high);
    setDecimals(std::numeric_limits<double>::max_exponent10 +
                std::numeric_limits<double>::digits10);
}

double FieldSpinBox::Held(double value) const
{
    return m_float ? static_cast<double>(static_cast<float>(value)) : value;
}

void FieldSpinBox::ShowValue(double value)
{
    const QSignalBlocker block(this);
    // The range widens to hold the value, so the spin box keeps it instead of clamping it. What
    // already stands is not set again: each setting rounds through that long text.
    const double low = std::min(m_low, value), high = std::max(m_high, value);
    if (minimum() != low || maximum() != high)
        setRange(low, high);
    if (this->value() != value || text() != textFromValue(value))
        setValue(value);
    const bool outside = Outside();
    const QString note =
        outside ? QStringLiteral(u"Wartość poza zakresem okna programu (od %1 do %2); obliczenia "
                                 u"przyjmują ją bez zmian.")
                      .arg(ExactText(m_low), ExactText(m_high))
                : QString();
    setToolTip(note);
    setAccessibleDescription(note);
    QPalette marked;
    if (outside)
        marked.setColor(QPalette::Base, LineColours::OutsideRange);
    setPalette(marked);
}

bool FieldSpinBox::Outside() const
{
    return value() < m_low || value() > m_high;
}

// The window's range and decimals, as the single-section window's fields take them; the value
// shown is accepted as it is, so leaving a field with a file's value changes nothing.
QValidator::State FieldSpinBox::validate(QString &text, int &) const
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed == u"-" || typed == u"+")
        return QValidator::Intermediate;
    const ReadValue read = ReadDecimal(typed);
    if (!read.Value)
        return QValidator::Invalid;
    const double number = Held(*read.Value);
    if (number == value())
        return QValidator::Acceptable;
    if (TypedDecimals(typed) > m_decimals)
        return QValidator::Invalid;
    if (number >= m_low && number <= m_high)
        return QValidator::Acceptable;
    // More digits only take the number further out.
    if ((number > m_high && number > 0) || (number < m_low && number < 0))
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

double FieldSpinBox::valueFromText(const QString &text) const
{
    return Held(ReadDecimal(text).Value.value_or(value()));
}

// The window's decimals when they show the value exactly, else every digit it needs.
QString FieldSpinBox::textFromValue(double value) const
{
    const QString usual = DecimalText(value, m_decimals);
    if (const auto back = ReadDecimal(usual).Value; back && Held(*back) == value)
        return usual;
    return m_float ? ExactText(static_cast<float>(value)) : ExactText(value);
}
