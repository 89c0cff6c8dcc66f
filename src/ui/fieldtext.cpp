/*
 * Converts between field texts and numbers by handing UTF-8 copies of the texts to the numtext
 * functions, with the decimal separator read afresh wherever one is needed.
 */
#include "ui/fieldtext.h"

#include "numtext/numtext.h"

#include <QLineEdit>
#include <QLocale>

char DecimalSeparator()
{
    // Read at every call, so a changed regional setting applies to the next number.
    const QString point = QLocale::system().decimalPoint();
    // The result must fit in one ASCII char: a comma passes, while a separator such as U+066B
    // falls back to the point.
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

QString Normalized(const QString &text)
{
    return QString::fromStdString(NormalizeDecimal(text.toStdString(), DecimalSeparator()));
}

float ReadSingle(const QString &text)
{
    return StoreSingle(ReadExtended(text));
}

Extended ReadExtended(const QString &text)
{
    return ReadNumber(text.toStdString(), DecimalSeparator());
}

int ReadWhole(const QString &text)
{
    // No separator is passed, since a whole number has none.
    return ReadInteger(text.toStdString());
}

QString Fixed(Extended value, int precision, int decimals)
{
    return QString::fromStdString(FormatFixed(value, precision, decimals, DecimalSeparator()));
}

QString ResultText(ResultQuantity quantity, Extended value)
{
    return QString::fromStdString(FormatResult(quantity, value, DecimalSeparator()));
}

float ReadField(const QLineEdit *field)
{
    return ReadSingle(field->text());
}

bool FieldEmpty(const QLineEdit *field)
{
    return IsEmptyField(field->text().toStdString());
}
