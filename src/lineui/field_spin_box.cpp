#include "lineui/field_spin_box.h"

#include "linereport/decimal_text.h"
#include "lineui/line_palette.h"
#include "lineui/number_text.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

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

// The decimals with which the spin box's own rounding (a text of that many decimals, read back)
// gives `value` back unchanged: 17 significant digits hold any double.
int ExactDecimals(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return 0;
    return std::max(0, 16 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
}

} // namespace

FieldSpinBox::FieldSpinBox(double low, double high, int decimals, bool holdsFloat, QWidget *parent)
    : QDoubleSpinBox(parent), m_low(low), m_high(high), m_decimals(decimals), m_float(holdsFloat)
{
    // The spin box rounds every value to its decimals; with enough of them it keeps each value
    // exactly, and the window's decimals are kept by validate() instead. Enough for whatever is
    // typed (no more decimals than the window's, held as a float), and more once a value needs
    // them: the most it allows (323) made every setting of a value or range round through a text
    // hundreds of digits long. The range is set while it still has its first two, and setting
    // the decimals sets it again, exactly.
    setRange(low, high);
    KeepExact(low);
    KeepExact(high);
}

// Decimals only ever grow: a value or bound kept exactly stays so.
void FieldSpinBox::KeepExact(double value)
{
    const int needed = std::max(ExactDecimals(value), 17 + m_decimals);
    if (needed > decimals())
        setDecimals(needed);
}

void FieldSpinBox::stepBy(int steps)
{
    KeepExact(value() + steps * singleStep());
    QDoubleSpinBox::stepBy(steps);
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
    KeepExact(value);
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
