#pragma once
// Printing a text document as it is, without the margins and page numbers that
// QTextDocument::print adds to a document not paginated for the printer.

class QPrinter;
class QTextDocument;

// Prints `document` as one job on `printer`: laid out over the printer's whole printable area,
// page after page, in black, with the document's own tab stops. The document itself is left
// untouched. Throws std::runtime_error when the printer cannot start the job or fails on it.
void PrintDocument(const QTextDocument &document, QPrinter &printer);
