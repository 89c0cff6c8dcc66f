#pragma once
// The report of the current case as a text document: plain texts in, lines with their formats
// out. The texts are copied as the window shows them; nothing is computed here.

#include <QString>

class QTextDocument;

// The texts the report copies, each named after the control it comes from.
struct ReportData {
    // Selected list items, leading blanks included.
    QString Crura, Cruch, CB1, CW1, CW2, CW3, Cinst, Cpodl, Czmp;
    // Field texts.
    QString Esred, Emod, Esn, Eshort, Elong, Ecw1, Ecw2, Ecw3, Einst, Epodl;
    QString ES1, ES2, ES3, ESWoda;
    // Result texts.
    QString EWyn_Gsum, EWyn_E1, EWyn_E2, EWyn_F1, EWyn_P1, EWyn_P2;
    // Whether the soil lists of layers 2 and 3 are shown.
    bool CW2Shown = true;
    bool CW3Shown = true;
    int LayerCount = 3; // 1 to 3; values beyond are taken as the nearest
};

// Replaces the content of `document` with the report: "Arial" regular 10 pt as the default
// format, bold 14 pt for the heading, bold 12 pt from the title on, tab stops every half inch.
void BuildReport(QTextDocument &document, const ReportData &data);

// The distance between the default tab stops, in the units of a document laid out without a
// paint device; Qt scales it to the device the document is laid out for.
qreal HalfInchTabDistance();
