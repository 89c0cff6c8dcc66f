#pragma once
// Printing a text document as it is, without the margins and page numbers that
// QTextDocument::print adds to a document not paginated for the printer.

#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;

// Where a job on `printer` goes, for messages: to a file, to a printer, or to none chosen.
QString PrintDestination(const QPrinter &printer);

// Draws page `page` (from 0) of a document paginated for the painter's device, in black, with the
// page's top at `top` on the painter.
void DrawDocumentPage(QPainter &painter, const QTextDocument &document, int page, qreal top = 0);

// Prints `document` as one job on `printer`: laid out over the printer's whole printable area,
// page after page, in black, with the document's own tab stops. The document itself is left
// untouched. Throws std::runtime_error when the printer cannot start the job or fails on it.
void PrintDocument(const QTextDocument &document, QPrinter &printer);

// Runs one job on `printer`: `pages` pages, page `page` (from 0) drawn by `drawPage`, the whole
// run repeated per copy on a printer that cannot make copies itself. Throws std::runtime_error,
// its message in Polish with where the job goes, when the printer cannot start the job or fails
// on it.
void PrintPages(QPrinter &printer, int pages,
                const std::function<void(QPainter &painter, int page)> &drawPage);
