#include "line_report_fixture.h"
#include "linereport/line_report.h"
#include "linereport/line_report_text.h"
#include "run_tool.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

std::optional<QString> PrintToPdf(const SewerLine &line, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintLineReport(printer, line, EvaluateLine(line));
}

// The text of each page as laid out, one line of text per line with its blank runs made
// single: a table row stays on one line.
QStringList PdfPages(const QString &file)
{
    QStringList pages;
    for (const QString &page : RunTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s}).split(u'\f')) {
        QStringList lines;
        for (const QString &line : page.split(u'\n'))
            if (const QString s = line.simplified(); !s.isEmpty())
                lines << s;
        if (!lines.isEmpty())
            pages << lines.join(u'\n');
    }
    return pages;
}

int PdfPageCount(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(RunTool(u"pdfinfo"_s, {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The header is the two top lines of every page.
void ExpectHeaderOnEveryPage(const QStringList &pages)
{
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(
            pages[i].split(u'\n').mid(0, 2),
            QStringList({u"Projekt: Osiedle Zielone Data: 2026-12-16"_s,
                         u"Linia: Kanał K1 · Autor: Jan Kowalski Strona %1 z %2"_s.arg(i + 1).arg(
                             pages.size())}))
            << "page " << i + 1;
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
          u"Wszystkie odcinki linii (4) spełniają"_s}},
        {"failing",
         FailingLine(5),
         {u"S2 – S3 "_s + FieldLabel(ReachField::LongLimit) + u" 4 15"_s, u"przekroczenie"_s,
          u"Warunków nie spełnia 1 z 4 odcinków linii"_s,
          u"Odcinek S2 – S3 nie spełnia warunków:"_s}},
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
        const QString all = pages.join(u'\n');
        for (const QString &text : c.expected)
            EXPECT_TRUE(all.contains(text)) << text.toStdString();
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
    const QString all = pages.join(u'\n');
    int firstPage = -1, lastPage = -1;
    for (int i = 1; i < manholes; ++i) {
        const QRegularExpression reach(u"\\bS%1 – S%2\\b"_s.arg(i).arg(i + 1));
        ASSERT_EQ(all.count(reach), 1) << i;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(reach)) {
                if (firstPage < 0)
                    firstPage = p;
                lastPage = p;
            }
    }
    // The table runs over several pages, each opening with its header row.
    EXPECT_GT(lastPage, firstPage + 2);
    for (int p = firstPage; p <= lastPage; ++p)
        EXPECT_EQ(pages[p].count(u"Grunty zwięzłe"_s), 1) << p + 1;
}

TEST(LineReportPrint, ReportsAPrinterThatCannotStart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"brak/raport.pdf"_s);
    EXPECT_EQ(PrintToPdf(SampleLine(3), file),
              u"Nie można rozpocząć wydruku do pliku „%1”."_s.arg(file));
}

} // namespace
