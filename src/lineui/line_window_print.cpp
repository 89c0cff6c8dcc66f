// The line window's printing: the print dialog and the PDF export, both through the report; of
// a project of several lines, the lines the user chooses.
#include "linereport/line_report.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_window.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>

// The job's and the PDF's title: the line's name, or the project's where the report is of
// several lines.
QString LineWindow::ReportTitle() const
{
    const auto &project = m_doc->Project();
    const QString name =
        QString::fromStdString(project.Lines.size() > 1 ? project.Project.Project
                                                        : m_doc->Line().Project.LineName)
            .trimmed();
    return name.isEmpty() ? SuggestedName({}) : name;
}

bool LineWindow::ChooseReportLines()
{
    m_reportLines.clear();
    const auto &lines = m_doc->Project().Lines;
    if (lines.size() < 2)
        return true;
    QStringList names;
    for (const sewer::SewerLine &line : lines)
        names << QString::fromStdString(line.Project.LineName);
    const auto chosen = LineModals().chooseLines(this, names);
    if (!chosen || chosen->empty())
        return false;
    m_reportLines = *chosen;
    return true;
}

void LineWindow::Print()
{
    if (!ChooseReportLines())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(ReportTitle());
    if (LineModals().printDialog(this, printer))
        PrintReport(printer);
}

// The pages come from the same path as a print job's, so what is seen is what prints.
void LineWindow::PrintPreview()
{
    if (!ChooseReportLines())
        return;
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
    if (!ChooseReportLines())
        return;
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
    if (ShowFirstUnreadable()) {
        const auto [row, column] = m_doc->FirstUnreadable();
        ShowLineError(this, QStringLiteral(u"%1: komórka „%2” w wierszu %3 nie jest poprawną "
                                           u"wartością (%4).")
                                .arg(notDone, ColumnTitle(column), QString::number(row + 1),
                                     m_doc->Cell(row, column).Reason));
        return false;
    }
    const sewer::SewerProject &project = m_doc->Project();
    std::optional<QString> error;
    if (project.Lines.size() < 2) {
        error = PrintLineReport(printer, m_doc->Line(), m_doc->Results());
    } else {
        // Chosen lines that a change since removed are left out; none chosen is all of them.
        std::vector<std::size_t> lines;
        for (const std::size_t line : m_reportLines)
            if (line < project.Lines.size())
                lines.push_back(line);
        if (lines.empty())
            for (std::size_t line = 0; line < project.Lines.size(); ++line)
                lines.push_back(line);
        std::vector<std::vector<sewer::ReachResult>> results;
        for (const std::size_t line : lines)
            results.push_back(m_doc->ResultsOf(line));
        error = PrintProjectReport(printer, project, lines, results);
    }
    if (error) {
        ShowLineError(this, *error);
        return false;
    }
    return true;
}
