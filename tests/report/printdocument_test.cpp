/*
 * Prints sample reports to PDF with PrintDocument and reads them back through pdftotext, to check
 * the order of lines, the page count and where words start. Two further tests check that the
 * document comes back unchanged and that a printer that cannot start raises an error. SetPdfOutput
 * has to configure the printer before PrintDocument is called, as it sets the file and the page.
 */
#include "report/printdocument.h"
#include "report/reportdocument.h"
#include "run_tool.h"
#include "sample_report.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// With -layout, pdftotext pads lines with blanks to mimic positions. simplified() reduces each run
// of whitespace to one blank and also strips the form feed in front of a new page's first line, so
// only words and their order are compared.
std::vector<std::string> NonEmptySimplified(const QStringList &lines)
{
    std::vector<std::string> out;
    for (const QString &line : lines)
        if (const QString s = line.simplified(); !s.isEmpty())
            out.push_back(s.toStdString());
    return out;
}

// The text of a PDF as laid out on its pages; a form feed ends each page.
QString PdfText(const QString &file)
{
    return RunTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
}

// Where the first word equal to `word` starts on its page, in points.
qreal PdfWordLeft(const QString &file, const QString &word)
{
    const QString html = RunTool(u"pdftotext"_s, {u"-bbox"_s, file, u"-"_s});
    const QRegularExpression re(u"<word xMin=\"([0-9.]+)\"[^>]*>"_s +
                                QRegularExpression::escape(word) + u"</word>"_s);
    // Without a match the result is -1, which is far from each expected position, so a missing
    // word fails the check.
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The margin applies to all four sides and is given in points, the unit pdftotext reports, so a
// word's position can be compared with it directly.
void SetPdfOutput(QPrinter &printer, const QString &file, const QPageSize &size, qreal marginPt)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                      QMarginsF(marginPt, marginPt, marginPt, marginPt),
                                      QPageLayout::Point));
}

// pages is the total over all copies: two copies of a one-page report count as 2.
struct PrintCase {
    const char *name;
    QPageSize size;
    int copies;
    int pages;
};

// The short page keeps roughly the width of A4 (595 points) at less than half its height, so the
// same report needs a second page.
const PrintCase kPrintCases[] = {
    {"one A4 page", QPageSize(QPageSize::A4), 1, 1},
    {"flows on over short pages", QPageSize(QSizeF(595, 400), QPageSize::Point), 1, 2},
    {"copies repeated by a PDF printer", QPageSize(QPageSize::A4), 2, 2},
};

TEST(PrintDocument, PrintsTheLinesInOrderWithoutAddedPageNumbers)
{
    for (const PrintCase &c : kPrintCases) {
        SCOPED_TRACE(c.name);
        // Declared before the printer, so the folder is removed only after the printer is
        // destroyed.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"report.pdf"_s);
        QTextDocument document;
        BuildReport(document, SampleReport(3));
        QPrinter printer(QPrinter::HighResolution);
        SetPdfOutput(printer, file, c.size, 20);
        printer.setCopyCount(c.copies);

        PrintDocument(document, printer);

        const QString text = PdfText(file);
        EXPECT_EQ(text.count(u'\f'), c.pages);
        // The whole report is expected once per copy, one after the other. An added page number
        // would appear as an extra line and break the equality. ExpectedLines needs the same
        // argument as SampleReport above.
        std::vector<std::string> expected;
        for (int n = 0; n < c.copies; ++n)
            for (const std::string &line : NonEmptySimplified(ExpectedLines(3)))
                expected.push_back(line);
        EXPECT_EQ(NonEmptySimplified(text.split(u'\n')), expected);
    }
}

TEST(PrintDocument, StartsAtTheEdgeOfThePrintableAreaWithHalfInchTabs)
{
    struct Margin {
        qreal points;
    };
    // Half an inch is 36 points: three tabs put "Parametry" at 108 without a margin and at 144
    // with the margin of 36.
    for (const Margin m : {Margin{0}, Margin{36}}) {
        SCOPED_TRACE(m.points);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"report.pdf"_s);
        QTextDocument document;
        BuildReport(document, SampleReport(3));
        QPrinter printer(QPrinter::HighResolution);
        SetPdfOutput(printer, file, QPageSize(QPageSize::A4), m.points);

        PrintDocument(document, printer);

        // Three tabs before "Parametry", five before "Obliczenia", six before "Morvanit".
        EXPECT_NEAR(PdfWordLeft(file, u"Parametry"_s), m.points + 3 * 36, 0.5);
        EXPECT_NEAR(PdfWordLeft(file, u"Obliczenia"_s), m.points + 5 * 36, 0.5);
        EXPECT_NEAR(PdfWordLeft(file, u"Morvanit"_s), m.points + 6 * 36, 0.5);
    }
}

TEST(PrintDocument, LeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    QTextDocument document;
    BuildReport(document, SampleReport(2));
    // Taken before printing, because the printer's page may have another size and this one has to
    // be back afterwards.
    const QSizeF pageSize = document.pageSize();
    {
        QPrinter printer(QPrinter::HighResolution);
        SetPdfOutput(printer, dir.filePath(u"report.pdf"_s), QPageSize(QPageSize::A4), 20);
        PrintDocument(document, printer);
    }
    // The printer is gone: the document must not lay out on it any more.
    EXPECT_EQ(document.documentLayout()->paintDevice(), nullptr);
    EXPECT_EQ(document.pageSize(), pageSize);
    // Would reveal blocks that printing added or removed. The number belongs to SampleReport(2)
    // and changes with the sample.
    EXPECT_EQ(document.blockCount(), 43);
}

TEST(PrintDocument, RaisesAnErrorNamingTheFileWhenThePrinterCannotStart)
{
    QTemporaryDir dir;
    // The folder "missing" is not created, so the output file cannot be opened.
    const QString file = dir.filePath(u"missing/report.pdf"_s);
    QTextDocument document;
    BuildReport(document, SampleReport(3));
    QPrinter printer(QPrinter::HighResolution);
    SetPdfOutput(printer, file, QPageSize(QPageSize::A4), 20);
    try {
        PrintDocument(document, printer);
        // Leaves the test at once; without it, a PrintDocument that returned quietly would pass.
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        // Decoded as UTF-8 because the message holds Polish letters and typographic quotes around
        // the full path.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  u"Nie można rozpocząć wydruku do pliku „%1”"_s.arg(file));
    }
}

} // namespace
