#pragma once
// The Polish texts of the line report: names of the inputs, values as the report writes them,
// reaches and checks by name, and the closing statement. Plain data in, texts out.

#include "line/evaluate.h"
#include "line/line.h"
#include "linereport/reach_text.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// `value` with a decimal comma, rounded to `decimals` places; trailing zeros are dropped when
// `trim` is set ("1,5", "500"), kept otherwise ("1,50").
QString ReportNumber(double value, int decimals, bool trim = false);

// The label of an input with its unit, as the window's tables name it.
QString FieldLabel(sewer::ReachField field);

// A value of `field` as the report writes it: the catalogue name for a row, "tak"/"nie" for the
// water flag, the number otherwise. A row the catalogue does not have is named as such.
QString FieldValueText(sewer::ReachField field, double value);

// "początek" or "koniec": the end of a reach that governs a check.
QString EndName(sewer::ReachEnd end);

// Why a reach failed a check: "ugięcie długotrwałe 16,20 % > 15,00 % (koniec)".
QString CheckFailureText(const sewer::ReachResult &result, CheckKind kind);

// The closing statement, one paragraph per entry: that every reach passes, or which reaches
// fail and why, and which could not be computed and why.
QStringList ConclusionParagraphs(const sewer::SewerLine &line,
                                 const std::vector<sewer::ReachResult> &results);
