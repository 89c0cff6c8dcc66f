// The line window's printing: the print dialog and the PDF export, both through the report.
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_report.h"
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

bool LineWindow::PrintReport(QPrinter &printer)
{
    // A report must show the line as typed; a cell that cannot be read has no value to show.
    if (const auto [row, column] = m_doc->FirstUnreadable(); row >= 0) {
        ShowLineError(this, QStringLiteral(u"Nie wydrukowano: komórka „%1” w wierszu %2 nie jest "
                                           u"poprawną wartością (%3).")
                                .arg(ColumnTitle(column), QString::number(row + 1),
                                     m_doc->Cell(row, column).Reason));
        return false;
    }
    if (const auto error = PrintLineReport(printer, m_doc->Line(), m_doc->Results())) {
        ShowLineError(this, *error);
        return false;
    }
    return true;
}
