// The line window's printing: the print dialog and the PDF export, both through the report.
#include "linereport/line_report.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_window.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

// The job's and the PDF's title: the line's name, which the report is about.
QString LineWindow::ReportTitle() const
{
    const QString name = QString::fromStdString(m_doc->Line().Project.LineName).trimmed();
    return name.isEmpty() ? SuggestedName({}) : name;
}

void LineWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(ReportTitle());
    if (LineModals().printDialog(this, printer))
        PrintReport(printer);
}

// The pages come from the same path as a print job's, so what is seen is what prints.
void LineWindow::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(ReportTitle());
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral(u"printPreview"));
    dialog.setAccessibleName(QStringLiteral(u"Podgląd wydruku"));
    dialog.setWindowTitle(QStringLiteral(u"Podgląd wydruku – ") + ReportTitle());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *preview) { PrintReport(*preview); });
    LineModals().printPreview(dialog);
}

void LineWindow::AskExportPdf()
{
    QString path =
        AskFile(QStringLiteral(u"Eksport do PDF"), QStringLiteral(u"Dokument PDF (*.pdf)"), true,
                SuggestedName(QStringLiteral(u".pdf")));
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
    printer.setDocName(ReportTitle());
    return WriteReport(printer, QStringLiteral(u"Nie wyeksportowano"));
}

bool LineWindow::PrintReport(QPrinter &printer)
{
    return WriteReport(printer, QStringLiteral(u"Nie wydrukowano"));
}

// `notDone` opens the message when the report cannot be made: "Nie wydrukowano", ...
bool LineWindow::WriteReport(QPrinter &printer, const QString &notDone)
{
    // A report must show the line as typed; a cell that cannot be read has no value to show.
    if (const auto [row, column] = m_doc->FirstUnreadable(); row >= 0) {
        ShowLineError(this, QStringLiteral(u"%1: komórka „%2” w wierszu %3 nie jest poprawną "
                                           u"wartością (%4).")
                                .arg(notDone, ColumnTitle(column), QString::number(row + 1),
                                     m_doc->Cell(row, column).Reason));
        return false;
    }
    if (const auto error = PrintLineReport(printer, m_doc->Line(), m_doc->Results())) {
        ShowLineError(this, *error);
        return false;
    }
    return true;
}
