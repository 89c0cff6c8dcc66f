#include "line/sn_choice.h"
#include "line_report_fixture.h"
#include "linereport/line_report.h"
#include "linereport/line_report_text.h"
#include "linereport/reach_text.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

// results: reach, length, slope, covers, the four checks, the sufficient SN, the status
constexpr int kSlopeColumn = 2;
constexpr int kCoverColumn = 3;
constexpr int kFirstCheckColumn = 4;
constexpr int kSnColumn = 8;
constexpr int kStatusColumn = 9;

// Whether every piece of text in the cell is bold and red, or none is.
enum class Marking { None, BoldRed, Mixed };

Marking CellMarking(QTextTable *table, int row, int column)
{
    int marked = 0, plain = 0;
    const QTextTableCell cell = table->cellAt(row, column);
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        for (QTextBlock::iterator f = it.currentBlock().begin(); !f.atEnd(); ++f) {
            const QTextCharFormat format = f.fragment().charFormat();
            const bool red =
                format.foreground().color().red() > 150 && format.foreground().color().green() < 50;
            (format.fontWeight() == QFont::Bold && red ? marked : plain) += 1;
        }
    if (marked > 0 && plain > 0)
        return Marking::Mixed;
    return marked > 0 ? Marking::BoldRed : Marking::None;
}

QTextTable *ResultsTable(QTextDocument &document)
{
    return TableHeaded(document, u"Odcinek"_s, u"Stan"_s);
}

// The texts of a results row's check cells: value / limit, then utilisation and governing end.
using CheckTexts = std::array<const char *, 4>;
constexpr CheckTexts kSampleChecks = {"5,08 / 9,00\n56,4 % (pocz.)", "6,65 / 15,00\n44,4 % (pocz.)",
                                      "51,30 / 384,16\n13,4 % (pocz.)",
                                      "51,30 / 872,00\n5,9 % (pocz.)"};

struct LineCase {
    const char *name;
    SewerLine line;
    std::vector<CheckTexts> rows; // per reach
};

TEST(LineReport, MarksExactlyTheExceededChecksBoldAndRed)
{
    SewerLine overloaded = SampleLine(4);
    Override(overloaded, 2, ReachField::SN, 0.1); // fails the buckling checks
    Override(overloaded, 2, ReachField::ShortLimit, 5.0);
    const LineCase cases[] = {
        {"all pass", SampleLine(5), {kSampleChecks, kSampleChecks, kSampleChecks, kSampleChecks}},
        {"long-term deflection",
         FailingLine(5),
         {kSampleChecks,
          {"5,08 / 9,00\n56,4 % (pocz.)", "6,65 / 4,00\n166,3 % (pocz.)",
           "51,30 / 384,16\n13,4 % (pocz.)", "51,30 / 872,00\n5,9 % (pocz.)"},
          kSampleChecks,
          kSampleChecks}},
        {"several checks",
         overloaded,
         {kSampleChecks,
          kSampleChecks,
          {"6,46 / 5,00\n129,3 % (pocz.)", "9,43 / 15,00\n62,9 % (pocz.)",
           "51,30 / 42,95\n119,4 % (pocz.)", "51,30 / 777,20\n6,6 % (pocz.)"}}},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReachResult> results = EvaluateLine(c.line);
        QTextDocument document;
        BuildLineReport(document, c.line, results);

        QTextTable *table = ResultsTable(document);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->format().headerRowCount(), 1);
        ASSERT_EQ(results.size(), c.rows.size());
        ASSERT_EQ(table->rows(), static_cast<int>(results.size()) + 1);
        for (const ReachResult &r : results) {
            const int row = static_cast<int>(r.Index) + 1;
            SCOPED_TRACE(row);
            EXPECT_EQ(CellText(table, row, 0), u"S%1 – S%2"_s.arg(row).arg(row + 1));
            EXPECT_EQ(CellText(table, row, 1), u"40,00"_s);
            EXPECT_EQ(CellText(table, row, kSlopeColumn), u"2,50"_s); // 0,1 m over 40 m
            EXPECT_EQ(CellText(table, row, kCoverColumn), u"2,70 / 2,70"_s);
            for (int k = 0; k < 4; ++k) {
                const Check &check = CheckOf(r, kCheckKinds[k]);
                SCOPED_TRACE(k);
                EXPECT_EQ(CellMarking(table, row, kFirstCheckColumn + k),
                          check.Exceeded ? Marking::BoldRed : Marking::None);
                EXPECT_EQ(CellText(table, row, kFirstCheckColumn + k),
                          QString::fromUtf8(c.rows[r.Index][k]));
            }
            EXPECT_EQ(CellText(table, row, kStatusColumn),
                      r.Fails() ? u"przekroczenie"_s : u"OK"_s);
            EXPECT_EQ(CellMarking(table, row, kStatusColumn),
                      r.Fails() ? Marking::BoldRed : Marking::None);
        }
    }
}

TEST(LineReport, ShowsAReachThatCouldNotBeComputedWithItsReason)
{
    SewerLine line = SampleLine(4);
    line.Manholes[2].BottomLevel = line.Manholes[2].GroundLevel + 0.2; // pipe above ground
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_FALSE(results[1].Computed);
    QTextDocument document;
    BuildLineReport(document, line, results);

    QTextTable *table = ResultsTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CellText(table, 2, kFirstCheckColumn),
              u"nie obliczono: "_s + ReachIssueText(results[1]));
    EXPECT_EQ(table->cellAt(2, kFirstCheckColumn).columnSpan(), 4);
    EXPECT_EQ(CellText(table, 2, kStatusColumn), u"nie obliczono"_s);
    EXPECT_EQ(CellText(table, 1, kStatusColumn), u"OK"_s);
    EXPECT_TRUE(document.toPlainText().contains(u"Odcinka S2 – S3 nie obliczono: "_s +
                                                ReachIssueText(results[1])));
}

TEST(LineReport, ListsEveryOverrideBesideTheLinesValue)
{
    SewerLine line = SampleLine(5);
    Override(line, 0, ReachField::PipeType, 3);
    Override(line, 0, ReachField::DiameterMm, 315);
    Override(line, 2, ReachField::HasWater, 1);
    Override(line, 2, ReachField::WaterLevel, 118.25);
    Override(line, 3, ReachField::TrafficClass, 2);
    // The last manhole starts no reach: its overrides are not the line's.
    Override(line, 4, ReachField::SN, 4);
    QTextDocument document;
    BuildLineReport(document, line, EvaluateLine(line));

    QTextTable *table = TableHeaded(document, u"Odcinek"_s, u"Dane wspólne"_s);
    ASSERT_NE(table, nullptr);
    const std::vector<std::vector<QString>> expected = {
        {u"S1 – S2"_s, FieldLabel(ReachField::PipeType), u"PVC gładka, klasa T"_s, u"Velkora®"_s},
        {u"S1 – S2"_s, FieldLabel(ReachField::DiameterMm), u"315"_s, u"500"_s},
        {u"S3 – S4"_s, FieldLabel(ReachField::HasWater), u"tak"_s, u"nie"_s},
        {u"S3 – S4"_s, FieldLabel(ReachField::WaterLevel), u"118,25"_s, u"0"_s},
        {u"S4 – S5"_s, FieldLabel(ReachField::TrafficClass), u"Ciężarowy"_s, u"Brak"_s},
    };
    ASSERT_EQ(table->rows(), static_cast<int>(expected.size()) + 1);
    for (int r = 0; r < static_cast<int>(expected.size()); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(CellText(table, r + 1, c), expected[r][c]) << r << ", " << c;
}

// An override that leaves the line's value as it is changes nothing and is no row: the same
// catalogue row, the same number, a number that the design holds as the same float.
TEST(LineReport, LeavesOutOverridesThatChangeNothing)
{
    SewerLine line = SampleLine(4);
    for (const ReachFieldInfo &info : ReachFields)
        Override(line, 1, info.Field, FieldValue(line.Defaults, info.Field));
    Override(line, 0, ReachField::SafetyFactor, static_cast<double>(line.Defaults.SafetyFactor));
    QTextDocument same;
    BuildLineReport(same, line, EvaluateLine(line));
    EXPECT_EQ(TableHeaded(same, u"Odcinek"_s, u"Dane wspólne"_s), nullptr);
    EXPECT_TRUE(same.toPlainText().contains(u"Żaden odcinek nie zmienia danych"_s));

    Override(line, 2, ReachField::DiameterMm, 315);
    QTextDocument changed;
    BuildLineReport(changed, line, EvaluateLine(line));
    QTextTable *table = TableHeaded(changed, u"Odcinek"_s, u"Dane wspólne"_s);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    EXPECT_EQ(CellText(table, 1, 0), u"S3 – S4"_s);
    EXPECT_EQ(CellText(table, 1, 2), u"315"_s);
}

// The lightest sufficient class per reach: marked where it is above the reach's own (the
// remedy), "brak" where none of the line's classes passes, a dash where nothing was computed.
TEST(LineReport, ResultsGiveTheSufficientSnClass)
{
    SewerLine line = SampleLine(5);
    Override(line, 1, ReachField::SN, 0.5);        // too weak: a stiffer class is the remedy
    Override(line, 2, ReachField::LongLimit, 0.5); // no class meets this
    line.Manholes[4].BottomLevel = line.Manholes[4].GroundLevel + 0.2; // not computed
    const std::vector<ReachResult> results = EvaluateLine(line);
    QTextDocument document;
    BuildLineReport(document, line, results);
    QTextTable *table = ResultsTable(document);
    ASSERT_NE(table, nullptr);

    const struct {
        QString text;
        Marking marking;
    } expected[] = {{u"2"_s, Marking::None},
                    {u"%1"_s.arg(ChooseSn(line, results[1]).Lightest), Marking::BoldRed},
                    {u"brak"_s, Marking::BoldRed},
                    {u"—"_s, Marking::None}};
    ASSERT_EQ(ChooseSn(line, results[1]).Outcome, SnOutcome::Found);
    EXPECT_GT(ChooseSn(line, results[1]).Lightest, 0.5f);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(CellText(table, r + 1, kSnColumn), expected[r].text);
        EXPECT_EQ(CellMarking(table, r + 1, kSnColumn), expected[r].marking);
    }
}

TEST(LineReport, SaysWhenNoReachOverridesTheDefaults)
{
    const SewerLine line = SampleLine(3);
    QTextDocument document;
    BuildLineReport(document, line, EvaluateLine(line));
    EXPECT_EQ(TableHeaded(document, u"Odcinek"_s, u"Dane wspólne"_s), nullptr);
    EXPECT_TRUE(document.toPlainText().contains(u"Żaden odcinek nie zmienia danych"_s));
}

TEST(LineReport, MethodGivesTheCatalogueValuesTheLineUses)
{
    SewerLine line = SampleLine(4);
    Override(line, 1, ReachField::Compaction, 90);
    Override(line, 2, ReachField::TrafficClass, 1);
    QTextDocument document;
    BuildLineReport(document, line, EvaluateLine(line));

    QTextTable *moduli =
        TableHeaded(document, u"Zagęszczenie [%]"_s, u"b, grunt nawodniony\n[kPa]"_s);
    ASSERT_NE(moduli, nullptr);
    ASSERT_EQ(moduli->rows(), 3);
    EXPECT_EQ(CellText(moduli, 1, 0), u"80"_s);
    EXPECT_EQ(CellText(moduli, 1, 1), u"120"_s);
    EXPECT_EQ(CellText(moduli, 1, 2), u"780"_s);
    EXPECT_EQ(CellText(moduli, 2, 0), u"90"_s);
    EXPECT_EQ(CellText(moduli, 2, 4), u"1210"_s);

    QTextTable *wheels = TableHeaded(document, u"Ruch kołowy"_s, u"P [kN]"_s);
    ASSERT_NE(wheels, nullptr);
    ASSERT_EQ(wheels->rows(), 2);
    EXPECT_EQ(CellText(wheels, 1, 0), u"Osobowy"_s);
    EXPECT_EQ(CellText(wheels, 1, 1), u"60"_s);
    // Covers of 2,7 m at both ends of the one reach with traffic.
    QTextTable *factors = TableHeaded(document, u"Przykrycie H [m]"_s, u"k"_s);
    ASSERT_NE(factors, nullptr);
    ASSERT_EQ(factors->rows(), 2);
    EXPECT_EQ(CellText(factors, 1, 0), u"2,5 ≤ H < 3"_s);
    EXPECT_EQ(CellText(factors, 1, 1), u"1,55"_s);

    // Without traffic anywhere the method says so instead of listing wheel loads.
    const SewerLine quiet = SampleLine(3);
    BuildLineReport(document, quiet, EvaluateLine(quiet));
    EXPECT_EQ(TableHeaded(document, u"Ruch kołowy"_s, u"P [kN]"_s), nullptr);
    EXPECT_TRUE(document.toPlainText().contains(u"nie jest obciążony ruchem kołowym"_s));
}

TEST(LineReport, ClosingStatementSaysWhetherAllPassOrWhichFailAndWhy)
{
    SewerLine overloaded = SampleLine(4);
    Override(overloaded, 2, ReachField::SN, 0.1);
    Override(overloaded, 2, ReachField::ShortLimit, 5.0);
    SewerLine twoFailing = FailingLine(5);
    Override(twoFailing, 3, ReachField::ShortLimit, 1.0);
    Override(twoFailing, 3, ReachField::LongLimit, 1.0);
    struct Case {
        const char *name;
        SewerLine line;
        QStringList expected;
    };
    const Case cases[] = {
        {"all pass",
         SampleLine(5),
         {u"Wszystkie odcinki linii (4) spełniają warunki ugięcia i nośności ze względu na "
          u"wyboczenie."_s}},
        {"one fails",
         FailingLine(5),
         {u"Warunków nie spełnia 1 z 4 odcinków linii:"_s,
          u"Odcinek S2 – S3 nie spełnia warunków: ugięcie długotrwałe 6,65 % > 4,00 % "
          u"(początek)."_s}},
        {"one fails two checks",
         overloaded,
         {u"Warunków nie spełnia 1 z 3 odcinków linii:"_s,
          u"Odcinek S3 – S4 nie spełnia warunków: ugięcie początkowe 6,46 % > 5,00 % (początek); "
          u"obciążenie q ponad Pmax dla gruntów zwięzłych 51,30 kPa > 42,95 kPa (początek)."_s}},
        {"two fail",
         twoFailing,
         {u"Warunków nie spełnia 2 z 4 odcinków linii:"_s,
          u"Odcinek S2 – S3 nie spełnia warunków: ugięcie długotrwałe 6,65 % > 4,00 % "
          u"(początek)."_s,
          u"Odcinek S4 – S5 nie spełnia warunków: ugięcie początkowe 5,08 % > 1,00 % (początek); "
          u"ugięcie długotrwałe 6,65 % > 1,00 % (początek)."_s}},
        {"no reach",
         SampleLine(1),
         {u"Linia nie ma żadnego odcinka: potrzeba co najmniej dwóch studni."_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReachResult> results = EvaluateLine(c.line);
        EXPECT_EQ(ConclusionParagraphs(c.line, results), c.expected);

        QTextDocument document;
        BuildLineReport(document, c.line, results);
        // The conclusion closes the text; only the signatures follow it.
        const QString text = document.toPlainText();
        EXPECT_TRUE(text.contains(u"8. Wnioski\n"_s + c.expected.join(u'\n') + u"\n\nAutor"_s))
            << text.right(600).toStdString();
    }
}

TEST(LineReport, FailureTextGivesValueLimitAndGoverningEnd)
{
    const SewerLine line = FailingLine(3);
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_TRUE(results[1].LongTermDeflection.Exceeded);
    EXPECT_EQ(CheckFailureText(results[1], CheckKind::LongTermDeflection),
              u"ugięcie długotrwałe 6,65 % > 4,00 % (początek)"_s);
}

TEST(LineReportText, WritesNumbersWithADecimalComma)
{
    struct Case {
        double value;
        int decimals;
        bool trim;
        const char *expected;
    };
    const Case cases[] = {
        {6.2889, 2, false, "6,29"},  {1.5, 2, false, "1,50"}, {1.5, 3, true, "1,5"},
        {500, 3, true, "500"},       {0.1f, 3, true, "0,1"},  {-0.001, 2, false, "0,00"},
        {-0.001, 3, true, "-0,001"}, {-0.0001, 3, true, "0"}, {118.25, 3, true, "118,25"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportNumber(c.value, c.decimals, c.trim), QString::fromUtf8(c.expected))
            << c.value << " " << c.decimals;
}

TEST(LineReportText, NamesCatalogueRowsAndFlags)
{
    struct Case {
        ReachField field;
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {ReachField::SoilType2, 4, "Piaski gliniaste"},
        {ReachField::SoilType1, 16, "wiersz 16 (brak w katalogu)"},
        {ReachField::BeddingType, 1.5, "wiersz 1,5 (brak w katalogu)"},
        {ReachField::InstallationType, 1, "Wykop stopniowy z nadzorem"},
        {ReachField::PipeType, 0, "Velkora®"},
        {ReachField::TrafficClass, 2, "Ciężarowy"},
        {ReachField::TrafficClass, -1, "klasa -1 (brak w katalogu)"},
        {ReachField::HasWater, 0, "nie"},
        {ReachField::HasWater, 1, "tak"},
        {ReachField::DiameterMm, 315.5, "315,5"},
        {ReachField::Compaction, 85, "85"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldValueText(c.field, c.value), QString::fromUtf8(c.expected)) << c.expected;
}

} // namespace

namespace
{

// A reach's own levels are listed under the manholes, the mark of inverts beside them and in the
// results' remarks, and the designed levels beside the bands are the reach's own.
TEST(LineReport, ListsAReachsOwnLevelsAndTheMarkOfInverts)
{
    SewerLine line = SampleLine(4);
    const double drop = line.Manholes[1].BottomLevel + 0.45;
    line.Manholes[0].EndBottom = drop;
    line.Manholes[2].InvertLevels = true;
    const std::vector<ReachResult> results = EvaluateLine(line);
    QTextDocument document;
    BuildLineReport(document, line, results);

    QTextTable *levels = TableHeaded(document, u"Odcinek"_s, u"Uwagi"_s);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->rows(), 3);
    EXPECT_EQ(CellText(levels, 1, 0), ReachName(line, 0));
    EXPECT_EQ(CellText(levels, 1, 1), QString());
    EXPECT_EQ(CellText(levels, 1, 2), ReportNumber(drop, 2));
    EXPECT_EQ(CellText(levels, 2, 0), ReachName(line, 2));
    EXPECT_TRUE(CellText(levels, 2, 3).contains(u"grubość ścianki nieznana"_s));
    EXPECT_TRUE(
        document.toPlainText().contains(ReachName(line, 2) + u": "_s + ReachIssueText(results[2])));
    EXPECT_TRUE(ReachIssueText(results[2]).contains(u"grubość ścianki nieznana"_s));

    QTextTable *bands = TableHeaded(document, u"Odcinek"_s, u"Koniec: zakres dna\n[m n.p.m.]"_s);
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(CellText(bands, 1, 3), ReportNumber(drop, 3));

    QTextDocument plain;
    BuildLineReport(plain, SampleLine(4), EvaluateLine(SampleLine(4)));
    EXPECT_EQ(TableHeaded(plain, u"Odcinek"_s, u"Uwagi"_s), nullptr);
}

} // namespace
