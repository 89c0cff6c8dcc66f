#include "line/depth_band.h"
#include "line/line_file.h"
#include "line/sn_choice.h"
#include "line_report_fixture.h"
#include "linereport/line_report.h"
#include "linereport/line_report_text.h"
#include "run_tool.h"

#include <QApplication>
#include <QFile>
#include <QFont>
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

    // Every reach is in the results table exactly once and in the band table exactly once:
    // none lost or doubled at a page break. Each table runs over several pages, each page
    // opening with the table's header row.
    const QString bandHeading = u"7. Zakres dopuszczalnych rzędnych dna"_s;
    const QString all = pages.join(u'\n');
    ASSERT_EQ(all.count(bandHeading), 1);
    const qsizetype bandsAt = all.indexOf(bandHeading);
    const QString sections[] = {all.left(bandsAt), all.mid(bandsAt)};
    const QString headers[] = {u"Grunty zwięzłe"_s, u"Koniec: zakres dna"_s};
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(headers[s].toStdString());
        for (int i = 1; i < manholes; ++i)
            ASSERT_EQ(sections[s].count(QRegularExpression(u"\\bS%1 – S%2\\b"_s.arg(i).arg(i + 1))),
                      1)
                << i;
        int firstPage = -1, lastPage = -1;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(headers[s])) {
                if (firstPage < 0)
                    firstPage = p;
                lastPage = p;
            }
        EXPECT_GT(lastPage, firstPage + 2);
        for (int p = firstPage; p <= lastPage; ++p)
            EXPECT_EQ(pages[p].count(headers[s]), 1) << p + 1;
    }
}

// Numbers as a reader of the page expects them, made here apart from the report's own writer.
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

QString Between(const QString &text, const QString &from, const QString &to)
{
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start);
    EXPECT_GE(start, 0) << from.toStdString();
    EXPECT_GT(end, start) << to.toStdString();
    return text.mid(start, end - start);
}

// The example line as a designer files it: per reach its slope and sufficient SN class in the
// results, its band at both ends to the millimetre, and only the overrides that change
// something.
TEST(LineReportPrint, ExampleLineGivesSlopeSnClassAndBandAndItsRealChanges)
{
    QFile file(QStringLiteral(OBL_EXAMPLES_DIR "/line-k1.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ProjectFileResult read = ReadProjectJson(file.readAll().toStdString());
    ASSERT_TRUE(read.Project) << read.Error.Message();
    const SewerLine &line = read.Project->Lines.front();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"raport.pdf"_s);
    ASSERT_EQ(PrintToPdf(line, pdf), std::nullopt);
    const QString all = PdfPages(pdf).join(u'\n');

    const QString results = Between(all, u"6. Wyniki sprawdzenia"_s, u"7. Zakres"_s);
    const QString bands = Between(all, u"7. Zakres"_s, u"8. Wnioski"_s);
    bool someFails = false;
    for (const ReachResult &r : EvaluateLine(line)) {
        const QString name = QString::fromStdString(line.Manholes[r.Index].Name) + u" – "_s +
                             QString::fromStdString(line.Manholes[r.Index + 1].Name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(r.Computed);
        someFails = someFails || r.Fails();
        const SnChoice sn = ChooseSn(line, r);
        ASSERT_NE(sn.Outcome, SnOutcome::NotMonotone);
        const QString snText =
            sn.Outcome == SnOutcome::Found ? QString::number(sn.Lightest) : u"brak"_s;
        const QRegularExpression row(u"^"_s +
                                         QRegularExpression::escape(name + u' ' +
                                                                    Fixed(r.Length, 2) + u' ' +
                                                                    Fixed(r.Slope, 2)) +
                                         u" .* "_s + snText + u" (OK|przekroczenie)$"_s,
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(results).hasMatch()) << results.toStdString();

        const auto bandsAtEnds = ReachDepthBands(line, r);
        QStringList shown;
        for (int e = 0; e < 2; ++e) {
            ASSERT_TRUE(bandsAtEnds[e].Computed);
            ASSERT_FALSE(bandsAtEnds[e].Intervals.empty());
            const Manhole &m = line.Manholes[r.Index + e];
            shown << Fixed(m.BottomLevel, 3);
            const LevelInterval &first = bandsAtEnds[e].Intervals.front();
            shown << Fixed(LevelMetres(first.Low), 3) + u" – "_s +
                         Fixed(LevelMetres(first.High), 3);
            for (const LevelInterval &i : bandsAtEnds[e].Intervals)
                EXPECT_TRUE(bands.contains(Fixed(LevelMetres(i.Low), 3) + u" – "_s +
                                           Fixed(LevelMetres(i.High), 3)));
        }
        EXPECT_TRUE(bands.contains(name + u' ' + shown.join(u' ')))
            << (name + u' ' + shown.join(u' ')).toStdString() << "\n"
            << bands.toStdString();
    }
    EXPECT_TRUE(someFails) << "the example shows a failing reach";

    // Nine reaches give the line's own pipe type and one its long-term limit again: no change.
    const QString changes = Between(all, u"3. Zmiany danych"_s, u"4. Studnie"_s);
    EXPECT_EQ(changes.count(FieldLabel(ReachField::PipeType)), 1) << changes.toStdString();
    EXPECT_EQ(changes.count(FieldLabel(ReachField::LongLimit)), 0) << changes.toStdString();
    EXPECT_EQ(changes.count(FieldLabel(ReachField::DiameterMm)), 9) << changes.toStdString();
}

// The profile's labels are the report's, not the desktop's: a report printed where the
// application's font is another one looks the same.
TEST(LineReportPrint, ProfileIsInTheReportsFontWhateverTheDesktopsFont)
{
    const QFont desktop = QApplication::font();
    QApplication::setFont(QFont(u"Liberation Mono"_s, 14));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"raport.pdf"_s);
    const auto error = PrintToPdf(SampleLine(3), file);
    QApplication::setFont(desktop);
    ASSERT_EQ(error, std::nullopt);
    // pdffonts: two heading lines, then one line per font, its name first.
    const QStringList fonts =
        RunTool(u"pdffonts"_s, {file}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts)
        EXPECT_TRUE(font.startsWith(u"LiberationSans"_s) || font.startsWith(u"Arial"_s))
            << font.toStdString();
}

TEST(LineReportPrint, ReportsAPrinterThatCannotStart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"brak/raport.pdf"_s);
    EXPECT_EQ(PrintToPdf(SampleLine(3), file),
              u"Nie można rozpocząć wydruku do pliku „%1”."_s.arg(file));
}

} // namespace

namespace
{

std::optional<QString> PrintProjectToPdf(const SewerProject &project,
                                         const std::vector<std::size_t> &lines, const QString &file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::vector<std::vector<ReachResult>> results;
    for (const std::size_t index : lines)
        results.push_back(EvaluateLine(project.Lines[index]));
    return PrintProjectReport(printer, project, lines, results);
}

// The pages below their two header lines.
QStringList Bodies(const QStringList &pages)
{
    QStringList bodies;
    for (const QString &page : pages)
        bodies << page.split(u'\n').mid(2).join(u'\n');
    return bodies;
}

SewerProject TwoLineProject()
{
    SewerProject project;
    project.Project = {"Osiedle Zielone", "", "Jan Kowalski", "2026-12-16", ""};
    SewerLine main = SampleLine(5);
    main.Project.LineName = "K1";
    SewerLine branch = FailingLine(4);
    branch.Project.LineName = "K2";
    branch.Into = LineLink{"K1", "S4"};
    project.Lines = {main, branch};
    ShareProjectData(project);
    return project;
}

float Worst(const SewerLine &line)
{
    float worst = 0.0f;
    for (const ReachResult &r : EvaluateLine(line))
        worst = std::max(worst, r.WorstUtilisation());
    return worst;
}

} // namespace

// A project's report: its summary page first, then each line's report as it prints alone,
// from a new page, the header naming the line and counting the pages of the whole job.
TEST(LineReportPrint, PrintsAProjectSummaryThenEachLineFromANewPage)
{
    const SewerProject project = TwoLineProject();
    QTemporaryDir dir;
    QStringList alone[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const QString file = dir.filePath(u"linia%1.pdf"_s.arg(i));
        ASSERT_EQ(PrintToPdf(project.Lines[i], file), std::nullopt);
        alone[i] = PdfPages(file);
    }
    const QString file = dir.filePath(u"projekt.pdf"_s);
    ASSERT_EQ(PrintProjectToPdf(project, {0, 1}, file), std::nullopt);
    const QStringList pages = PdfPages(file);
    ASSERT_EQ(PdfPageCount(file), pages.size());
    ASSERT_EQ(pages.size(), 1 + alone[0].size() + alone[1].size());

    const QString count = QString::number(pages.size());
    EXPECT_EQ(pages[0].split(u'\n').mid(0, 2),
              QStringList({u"Projekt: Osiedle Zielone Data: 2026-12-16"_s,
                           u"Linie: K1, K2 · Autor: Jan Kowalski Strona 1 z "_s + count}));
    const QString &summary = pages[0];
    EXPECT_TRUE(summary.contains(u"Zestawienie linii"_s));
    EXPECT_TRUE(summary.contains(u"Linie w raporcie: 2 (w projekcie: 2)"_s));
    EXPECT_TRUE(summary.contains(u"K1 – 4 0 0 "_s + Fixed(100.0 * Worst(project.Lines[0]), 1)))
        << summary.toStdString();
    EXPECT_TRUE(
        summary.contains(u"K2 do K1 (S4) 3 1 0 "_s + Fixed(100.0 * Worst(project.Lines[1]), 1)))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(u"Razem 7 1 0"_s)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(u"nie spełniają warunków sprawdzenia: 1; nieobliczone: 0"_s));

    qsizetype page = 1;
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QStringList part = pages.mid(page, alone[i].size());
        EXPECT_EQ(Bodies(part), Bodies(alone[i]));
        for (qsizetype k = 0; k < part.size(); ++k)
            EXPECT_EQ(part[k].split(u'\n').value(1),
                      u"Linia: %1 · Autor: Jan Kowalski Strona %2 z %3"_s
                          .arg(QString::fromStdString(project.Lines[i].Project.LineName))
                          .arg(page + k + 1)
                          .arg(count));
        page += part.size();
    }

    // One line chosen: the summary counts it alone.
    const QString one = dir.filePath(u"k2.pdf"_s);
    ASSERT_EQ(PrintProjectToPdf(project, {1}, one), std::nullopt);
    const QStringList onePages = PdfPages(one);
    ASSERT_EQ(onePages.size(), 1 + alone[1].size());
    EXPECT_TRUE(onePages[0].contains(u"Linie w raporcie: 1 (w projekcie: 2)"_s));
    EXPECT_FALSE(onePages[0].contains(u"K1 –"_s));
    EXPECT_TRUE(onePages[0].contains(u"Razem 3 1 0"_s));
}
