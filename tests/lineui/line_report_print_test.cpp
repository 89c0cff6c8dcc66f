/*
 * Prints line reports to PDF files in temporary folders and reads them back with pdftotext and
 * pdfinfo, so the tests see the finished pages and not the document behind them. They check page
 * headers and numbering, the expected sentences, a table that breaks over many pages and the
 * message for a file that cannot be written. Both tools have to be installed.
 */
#include "line_report_fixture.h"
#include "lineui/line_report.h"
#include "run_tool.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Passes on what PrintLineReport returns: nullopt after a successful print, otherwise the message
// for the user.
std::optional<QString> PrintToPdf(const SewerLine &line, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // A fixed paper size keeps the page breaks independent of the machine's default.
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintLineReport(printer, line, EvaluateLine(line));
}

// The text of each page, its whitespace runs made single blanks.
QStringList PdfPages(const QString &file)
{
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Kept, it would make the count one too high.
    QStringList pages = RunTool(u"pdftotext"_s, {file, u"-"_s}).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

// Gives -1 when no page count is found, which can never equal the size of a page list.
int PdfPageCount(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(RunTool(u"pdfinfo"_s, {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The total in "Strona 1 z 3" is compared with the number of pages read. An empty list passes
// unchecked, so callers test the page count themselves.
void ExpectHeaderOnEveryPage(const QStringList &pages)
{
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(pages[i].contains(u"Projekt: Osiedle Zielone"_s));
        EXPECT_TRUE(pages[i].contains(u"Data: 2026-12-16"_s));
        EXPECT_TRUE(pages[i].contains(u"Linia: Kanał K1 · Autor: Jan Kowalski"_s));
        EXPECT_TRUE(pages[i].contains(u"Strona %1 z %2"_s.arg(i + 1).arg(pages.size())));
    }
}

TEST(LineReportPrint, WritesTheReportOfAPassingAndAFailingLine)
{
    struct Case {
        const char *name;
        SewerLine line;
        QStringList expected;
    };
    const Case cases[] = {
        {"passing",
         SampleLine(5),
         {u"Obliczenia statyczno-wytrzymałościowe kanału"_s, u"Liczba studni: 5, odcinków: 4"_s,
          u"1. Metoda obliczeń"_s, u"5. Profil podłużny"_s,
          u"Wszystkie odcinki linii (4) spełniają warunki ugięcia"_s}},
        {"failing",
         FailingLine(5),
         {u"Limit ugięcia długotrwałego [%] 4 15"_s, u"przekroczenie"_s,
          u"Warunków nie spełnia 1 z 4 odcinków linii"_s,
          u"Odcinek S2 – S3 nie spełnia warunków: ugięcie długotrwałe"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"raport.pdf"_s);
        ASSERT_EQ(PrintToPdf(c.line, file), std::nullopt);

        const QStringList pages = PdfPages(file);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(PdfPageCount(file), pages.size());
        ExpectHeaderOnEveryPage(pages);
        const QString all = pages.join(u' ');
        for (const QString &text : c.expected)
            EXPECT_TRUE(all.contains(text)) << text.toStdString();
        // Overrides on S2 tell the failing line from the passing one, so the status word must
        // appear in the first and be absent from the second.
        EXPECT_EQ(all.contains(u"przekroczenie"_s),
                  c.line.Manholes[1].Overrides != ReachOverrides{});
    }
}

TEST(LineReportPrint, BreaksALongLineOverPagesWithHeadersAndEveryReachOnce)
{
    const int manholes = 500;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"raport.pdf"_s);
    ASSERT_EQ(PrintToPdf(SampleLine(manholes), file), std::nullopt);

    const QStringList pages = PdfPages(file);
    EXPECT_EQ(PdfPageCount(file), pages.size());
    EXPECT_GT(pages.size(), 10);
    ExpectHeaderOnEveryPage(pages);

    // Every reach is in the results table exactly once: none lost or doubled at a page break.
    const QString all = pages.join(u' ');
    int firstPage = -1, lastPage = -1;
    for (int i = 1; i < manholes; ++i) {
        // The count covers the whole text, so no other section may write a reach this way. The
        // line passes, so its conclusion names no single reach.
        const QRegularExpression reach(u"\\bS%1 – S%2\\b"_s.arg(i).arg(i + 1));
        ASSERT_EQ(all.count(reach), 1) << i;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(reach)) {
                // Reaches are taken in ascending order: firstPage stays at the page of S1 – S2,
                // and lastPage ends at that of S499 – S500.
                if (firstPage < 0)
                    firstPage = p;
                lastPage = p;
            }
    }
    // The table runs over several pages, each opening with its header row.
    EXPECT_GT(lastPage, firstPage + 2);
    // The range spans at least four pages; a count of 1 rules out both a missing and a doubled
    // header row.
    for (int p = firstPage; p <= lastPage; ++p)
        EXPECT_EQ(pages[p].count(u"Grunty zwięzłe q / Pmax [kPa]"_s), 1) << p + 1;
}

TEST(LineReportPrint, ReportsAPrinterThatCannotStart)
{
    QTemporaryDir dir;
    // The subfolder is never created, so the file cannot be opened.
    const QString file = dir.filePath(u"brak/raport.pdf"_s);
    EXPECT_EQ(PrintToPdf(SampleLine(3), file),
              u"Nie można rozpocząć wydruku do pliku „%1”."_s.arg(file));
}

} // namespace
