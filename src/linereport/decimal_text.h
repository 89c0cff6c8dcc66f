#pragma once
// Numbers as the line window and the line report write them: a decimal comma, no locale.

#include "numtext/numtext.h"

#include <QString>

// `value` with `decimals` decimals and a decimal comma; "-0,00" comes out as "0,00".
QString DecimalText(double value, int decimals);

// A calculation result as both windows write it (FormatFixed with the result's digits).
QString ResultValueText(ResultQuantity quantity, double value);
