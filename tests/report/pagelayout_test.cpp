/*
 * Compares the page breaks of PageLayout with those of QTextDocument, which serves as the
 * reference, so no expected pages are stored. Each case is a function that writes content through
 * ReportWriter. It runs once for each of the two paths, each with its own document and PDF, and
 * the texts pdftotext extracts have to be equal. The content therefore has to come out the same on
 * both runs.
 */
#include "report/pagelayout.h"
#include "report/printdocument.h"
#include "report/reportwriter.h"
#include "run_tool.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// A page much smaller than the printer's, so that a few dozen rows already break.
const QSizeF kPage(4000, 3000);

// Both paths print through a printer set up here, so resolution and paper cannot explain a
// difference between the two texts. It is returned by pointer because a QPrinter cannot be copied.
std::unique_ptr<QPrinter> PdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

using Content = std::function<void(ReportWriter &)>;

// Font, margin and page size are fixed here for both paths; a setting made in only one of them
// would move the breaks and spoil the comparison.
void Write(QTextDocument &document, const Content &content)
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPageSize(kPage);
    ReportWriter w(document);
    content(w);
}

// The pages as the text document's own layout breaks them, and as PageLayout does, each read
// back from a PDF.
QString QtPages(const Content &content, const QString &file)
{
    const auto printer = PdfPrinter(file);
    QTextDocument document;
    // Set before the content is written, so that the document measures its text at the printer's
    // resolution. The printer is declared before the document and so outlives the layout that
    // points to it.
    document.documentLayout()->setPaintDevice(printer.get());
    Write(document, content);
    PrintPages(*printer, document.pageCount(),
               [&](QPainter &painter, int page) { DrawDocumentPage(painter, document, page); });
    return RunTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
}

QString OwnPages(const Content &content, const QString &file, int *pages)
{
    const auto printer = PdfPrinter(file);
    QTextDocument document;
    Write(document, content);
    // Here the document's own layout gets no paint device; the printer goes to PageLayout instead,
    // along with the page size that Write also gave the document.
    const PageLayout layout(document, *printer, kPage);
    *pages = layout.PageCount();
    PrintPages(*printer, layout.PageCount(),
               [&](QPainter &painter, int page) { layout.DrawPage(painter, page, {}); });
    return RunTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
}

std::vector<ReportRow> Rows(int count, const QString &second = {})
{
    // Each row has its own number and a multiple of 7, so a lost, repeated or swapped row shows up
    // in the text. A line break at the start of second makes the row two lines high.
    std::vector<ReportRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{u"wiersz %1"_s.arg(i) + second}, {QString::number(i * 7)}});
    return rows;
}

const std::vector<ReportColumn> kColumns = {{u"Nazwa\n[-]"_s, 70},
                                            {u"Wartość"_s, 30, Qt::AlignRight}};

TEST(PageLayout, BreaksPagesAsTheTextDocumentDoes)
{
    const QString paragraph =
        u"Akapit, który zajmuje kilka wierszy strony, aby tabela pod nim zaczynała się niżej, "
        u"a jej wiersze przechodziły na następne strony w różnych miejscach."_s;
    struct Case {
        const char *name;
        Content content;
    };
    const Case cases[] = {
        {"a long table of one-line rows", [](ReportWriter &w) { w.Table(kColumns, Rows(120)); }},
        {"rows of two lines",
         [](ReportWriter &w) { w.Table(kColumns, Rows(80, u"\ndrugi wiersz"_s)); }},
        // Cells wrap as the document wraps them (a row that breaks between its lines leaves a
        // sliver of its first line in the document's own PDF text, so none does here).
        {"cells that wrap",
         [&](ReportWriter &w) {
             for (int i = 0; i < 5; ++i)
                 w.Paragraph(paragraph);
             // The cells ask for 20 to 160 characters in steps of 20, so the rows differ in
             // height; the last one gets the whole paragraph, which is shorter than 160.
             std::vector<ReportRow> rows;
             for (int i = 0; i < 8; ++i)
                 rows.push_back({{paragraph.left(20 + 20 * i)}, {u"%1"_s.arg(i)}});
             w.Table({{u"Opis"_s, 40}, {u"Nr"_s, 60}}, rows);
         }},
        {"headings, paragraphs and a table near a page's end",
         [&](ReportWriter &w) {
             w.Title(u"Tytuł"_s);
             // The tables grow from 3 to 23 rows and the closing paragraphs from 30 to 80
             // characters, so headings and tables start at varying heights.
             for (int i = 0; i < 6; ++i) {
                 w.Heading(u"%1. Rozdział"_s.arg(i + 1), i == 4);
                 w.Paragraph(paragraph);
                 w.Table(kColumns, Rows(3 + 4 * i));
                 w.Paragraph(paragraph.left(30 + 10 * i));
             }
         }},
        {"a row spanning columns",
         [](ReportWriter &w) {
             std::vector<ReportRow> rows = Rows(60);
             // Replaces the two cells of "wiersz 41" by a single one across both columns.
             rows[40] = {{u"cały wiersz"_s, true, 2, Qt::AlignLeft}};
             w.Table(kColumns, rows);
         }},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The same table below 0 to 9 short paragraphs: its rows meet the pages' ends at every
    // distance.
    for (int lines = 0; lines < 10; ++lines)
        all.push_back({"a table lower on the page", [lines](ReportWriter &w) {
                           // lines is captured by value because the content runs after this loop
                           // has ended; the cases above may hold paragraph by reference since it
                           // lives as long as the test. Odd counts use rows of two lines.
                           for (int i = 0; i < lines; ++i)
                               w.Paragraph(u"Akapit %1."_s.arg(i + 1));
                           w.Table(kColumns, Rows(60, lines % 2 ? u"\ndrugi"_s : QString()));
                       }});
    for (const Case &c : all) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        int pages = 0;
        const QString own = OwnPages(c.content, dir.filePath(u"own.pdf"_s), &pages);
        // With a single page there would be no break to compare.
        EXPECT_GT(pages, 1);
        EXPECT_EQ(own.count(u'\f'), pages);
        EXPECT_EQ(own, QtPages(c.content, dir.filePath(u"qt.pdf"_s)));
    }
}

} // namespace
