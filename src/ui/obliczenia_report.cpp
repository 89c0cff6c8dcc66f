// The printed report.
#include "ui/obliczenia.h"

#include "report/printdocument.h"
#include "report/reportdocument.h"
#include "ui/modal.h"
#include "widgets/editfield.h"

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextEdit>

namespace
{

// The texts as the window shows them: list items with their leading blanks, fields unchanged.
ReportData ReportOf(const TForm1 &f)
{
    ReportData d;
    d.Crura = f.Crura->currentText();
    d.Cruch = f.Cruch->currentText();
    d.CB1 = f.CB1->currentText();
    d.CW1 = f.CW1->currentText();
    d.CW2 = f.CW2->currentText();
    d.CW3 = f.CW3->currentText();
    d.Cinst = f.Cinst->currentText();
    d.Cpodl = f.Cpodl->currentText();
    d.Czmp = f.Czmp->currentText();
    d.Esred = f.Esred->text();
    d.Emod = f.Emod->text();
    d.Esn = f.Esn->text();
    d.Eshort = f.Eshort->text();
    d.Elong = f.Elong->text();
    d.Ecw1 = f.Ecw1->text();
    d.Ecw2 = f.Ecw2->text();
    d.Ecw3 = f.Ecw3->text();
    d.Einst = f.Einst->text();
    d.Epodl = f.Epodl->text();
    d.ES1 = f.ES1->text();
    d.ES2 = f.ES2->text();
    d.ES3 = f.ES3->text();
    d.ESWoda = f.ESWoda->text();
    d.EWyn_Gsum = f.EWyn_Gsum->text();
    d.EWyn_E1 = f.EWyn_E1->text();
    d.EWyn_E2 = f.EWyn_E2->text();
    d.EWyn_F1 = f.EWyn_F1->text();
    d.EWyn_P1 = f.EWyn_P1->text();
    d.EWyn_P2 = f.EWyn_P2->text();
    d.CW2Shown = !f.CW2->isHidden();
    d.CW3Shown = !f.CW3->isHidden();
    d.LayerCount = f.LayerCount;
    return d;
}

// Where no printer is set up, the dialog offers only a PDF file; it gets a name the user can
// keep, since an unnamed file cannot be written.
void PresetOutput(QPrinter &printer)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(QDir::home().filePath(QStringLiteral(u"Obliczenia.pdf")));
}

} // namespace

void TForm1::DrukujClick()
{
    // A value still being typed has passed its field's check already: a click or Enter gives
    // Drukuj the focus first, and leaving the field runs the check. The report prints the fields
    // beside the results, so the results are computed from them once more: a field that holds no
    // number stops the report with its error instead of printing beside older results.
    Recalculate();
    BuildReport(*Re->document(), ReportOf(*this));

    // A fresh printer per job: one that failed to start stays unusable.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral(u"Obliczenia"));
    PresetOutput(printer);
    if (!Modals().printDialog(this, printer))
        return;
    PrintDocument(*Re->document(), printer);
}
