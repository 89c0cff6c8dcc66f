#include "report/printdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

// `message` holds %1 for where the job goes.
[[noreturn]] void Fail(const QString &message, const QPrinter &printer)
{
    throw std::runtime_error(message.arg(PrintDestination(printer)).toStdString());
}

} // namespace

QString PrintDestination(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return u"do pliku „%1”"_s.arg(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return u"(nie wybrano drukarki)"_s;
    return u"na drukarce „%1”"_s.arg(printer.printerName());
}

void DrawDocumentPage(QPainter &painter, const QTextDocument &document, int page, qreal top)
{
    const QSizeF size = document.pageSize();
    const QRectF area(0, page * size.height(), size.width(), size.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout also draws a line that only touches the clip; clipped away on paper, it would
    // still be in a PDF's text. The next page begins on that line, so leave it to that page.
    context.clip = area.adjusted(0, 0, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black); // paper, whatever the screen's theme
    painter.save();
    painter.translate(0, top - area.top());
    painter.setClipRect(area);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void PrintDocument(const QTextDocument &document, QPrinter &printer)
{
    // A copy is laid out for the printer, so the shown document keeps its screen layout and never
    // points at a printer that is gone after the job.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    copy->setDocumentMargin(0);

    PrintPages(printer, copy->pageCount(),
               [&](QPainter &painter, int page) { DrawDocumentPage(painter, *copy, page); });
}

void PrintPages(QPrinter &printer, int pages,
                const std::function<void(QPainter &painter, int page)> &drawPage)
{
    QPainter painter;
    if (!painter.begin(&printer))
        Fail(u"Nie można rozpocząć wydruku %1"_s, printer);
    // Printers that cannot make copies themselves get the pages repeated.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    for (int n = 0; n < copies; ++n)
        for (int page = 0; page < pages; ++page) {
            if ((n > 0 || page > 0) && !printer.newPage())
                Fail(u"Wydruk %1 został przerwany"_s, printer);
            drawPage(painter, page);
        }
    if (!painter.end())
        Fail(u"Nie można dokończyć wydruku %1"_s, printer);
}
