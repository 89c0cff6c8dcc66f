// The line window's printing: the print dialog and the PDF export, both through the report.
#include "lineui/line_modal.h"
#include "lineui/line_window.h"

#include <QPageSize>
#include <QPrinter>

void LineWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(windowTitle().remove(QStringLiteral(u"[*]")));
    if (LineModals().printDialog(this, printer))
        PrintReport(printer);
}

void LineWindow::AskExportPdf()
{
    QString path =
        AskFile(QStringLiteral(u"Eksport do PDF"), QStringLiteral(u"Dokument PDF (*.pdf)"), true);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(u".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(u".pdf");
    ExportPdf(path);
}

bool LineWindow::ExportPdf(const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    printer.setDocName(windowTitle().remove(QStringLiteral(u"[*]")));
    return PrintReport(printer);
}

// Wired to the report once it exists; until then the two menu actions stay disabled.
bool LineWindow::PrintReport(QPrinter & /*printer*/)
{
    return false;
}
