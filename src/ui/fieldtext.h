#pragma once
// The window's side of the number texts: the user's decimal separator, taken at each call, and
// reading and writing field texts through the pure numtext operations.

#include "numtext/numtext.h"

#include <QString>

class QLineEdit;

// The decimal separator of the user's regional settings ('.' when it is not one ASCII character).
char DecimalSeparator();

// NormalizeDecimal under the current separator.
QString Normalized(const QString &text);

// ReadNumber of the text, stored in single precision (EConvertError, EOverflow).
float ReadSingle(const QString &text);

// ReadNumber of the text as extended value (EConvertError).
Extended ReadExtended(const QString &text);

// A whole number such as a picker item "80" (EConvertError).
int ReadWhole(const QString &text);

// FormatFixed under the current separator.
QString Fixed(Extended value, int precision, int decimals);

// A result as both windows write it, under the current separator.
QString ResultText(ResultQuantity quantity, Extended value);

// Reads a field's text as ReadSingle does.
float ReadField(const QLineEdit *field);

// The empty-field test: only the empty text is empty, blanks are not.
bool FieldEmpty(const QLineEdit *field);
