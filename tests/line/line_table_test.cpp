// The line's tables in both CSV dialects: what is written reads back the same, what a Polish
// spreadsheet writes is read, and a wrong table is refused whole with every error's line.
#include "csv/csv_reader.h"
#include "csv/csv_text.h"
#include "line/line_table.h"
#include "manhole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace sewer;

namespace
{

std::size_t Slot(ReachField field)
{
    return static_cast<std::size_t>(field);
}

std::vector<Manhole> SampleManholes()
{
    std::vector<Manhole> manholes(5);
    manholes[0] = Hole("S1; wlot", 0.0, 101.2, 98.65);
    manholes[0].Overrides[Slot(ReachField::DiameterMm)] = 400.0;
    manholes[0].Overrides[Slot(ReachField::UnitWeight1)] = static_cast<float>(18.3);
    manholes[0].Overrides[Slot(ReachField::HasWater)] = 1.0;
    manholes[0].Overrides[Slot(ReachField::WaterLevel)] = 97.123456789;
    manholes[1] = Hole("Studnia \"Łąkowa\", rura 8\"", 38.55, 100.95, 98.3);
    manholes[1].Overrides[Slot(ReachField::TrafficClass)] = 2.0;
    manholes[2] = Hole(" S3 ", 77.1, 100.4, 97.95);
    // Names a spreadsheet would take for formulas.
    manholes[3] = Hole("=1+2", 90.0, 100.1, 97.5);
    manholes[4] = Hole("'-K5", 120.0, 100.0, 97.2);
    return manholes;
}

void ExpectSameManholes(const std::vector<Manhole> &expected, const std::vector<Manhole> &actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].Name, actual[i].Name);
        EXPECT_EQ(expected[i].Chainage, actual[i].Chainage);
        EXPECT_EQ(expected[i].GroundLevel, actual[i].GroundLevel);
        EXPECT_EQ(expected[i].BottomLevel, actual[i].BottomLevel);
        EXPECT_EQ(expected[i].StartBottom, actual[i].StartBottom);
        EXPECT_EQ(expected[i].EndBottom, actual[i].EndBottom);
        EXPECT_EQ(expected[i].Overrides, actual[i].Overrides);
    }
}

TEST(ManholeTable, KeepsEveryValueInBothDialects)
{
    const std::vector<Manhole> manholes = SampleManholes();
    for (const CsvDialect dialect : {kCommaDialect, kSemicolonDialect}) {
        SCOPED_TRACE(dialect.Separator);
        const std::string text = WriteManholeTable(manholes, dialect);
        const ManholeTableResult read = ReadManholeTable(text);
        ASSERT_TRUE(read.Manholes) << read.Errors.front().Message();
        EXPECT_EQ(dialect, read.Dialect);
        ExpectSameManholes(manholes, *read.Manholes);
        EXPECT_EQ(text, WriteManholeTable(*read.Manholes, dialect));
    }
    const std::string spreadsheet = WriteManholeTable(manholes, kSemicolonDialect);
    EXPECT_EQ(0u, spreadsheet.find("\xEF\xBB\xBFName;Chainage;GroundLevel;BottomLevel;"
                                   "UnitWeight1;HasWater;WaterLevel;TrafficClass;DiameterMm\r\n"))
        << spreadsheet;
    EXPECT_NE(std::string::npos, spreadsheet.find(";101,2;98,65;18,3;1;97,123456789;;400\r\n"))
        << spreadsheet;
    EXPECT_NE(std::string::npos, spreadsheet.find("\r\n\"'=1+2\";90;100,1;97,5;")) << spreadsheet;
    EXPECT_NE(std::string::npos, spreadsheet.find("\r\n\"''-K5\";120;100;97,2;")) << spreadsheet;
}

// A reach's own levels get their two columns only where some manhole gives one; an empty cell is
// the manhole's level. The keys head them in the batch tool's tables, the window's titles in the
// Polish ones, and both read back.
TEST(ManholeTable, KeepsAReachsOwnLevelsInTheirOwnColumns)
{
    std::vector<Manhole> manholes = SampleManholes();
    manholes[0].EndBottom = 98.4;
    manholes[1].StartBottom = 97.9;
    manholes[1].EndBottom = 97.625;
    const struct {
        CsvDialect dialect;
        TableWording wording;
        const char *header;
        const char *row;
    } cases[] = {
        {kCommaDialect, TableWording::English,
         "Name,Chainage,GroundLevel,BottomLevel,StartBottomLevel,EndBottomLevel,UnitWeight1,",
         ",0,101.2,98.65,,98.4,18.3,"},
        {kSemicolonDialect, TableWording::Polish,
         "Studnia;Pikietaż [m];Teren [m n.p.m.];Dno rury [m n.p.m.];Dno pocz. odc. [m n.p.m.];Dno "
         "końca odc. [m n.p.m.];γ1 [kN/m3];",
         ";38,55;100,95;98,3;97,9;97,625;;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        const std::string text = WriteManholeTable(manholes, c.dialect, c.wording);
        EXPECT_NE(std::string::npos, text.find(c.header)) << text;
        EXPECT_NE(std::string::npos, text.find(c.row)) << text;
        const ManholeTableResult read = ReadManholeTable(text);
        ASSERT_TRUE(read.Manholes) << read.Errors.front().Message();
        ExpectSameManholes(manholes, *read.Manholes);
        EXPECT_EQ(text, WriteManholeTable(*read.Manholes, c.dialect, c.wording));
    }
    EXPECT_EQ(std::string::npos,
              WriteManholeTable(SampleManholes(), kCommaDialect).find("StartBottomLevel"));
    const ManholeTableResult bad =
        ReadManholeTable("Name,Chainage,GroundLevel,BottomLevel,EndBottomLevel\nA,0,100,97,x\n");
    ASSERT_FALSE(bad.Manholes);
    EXPECT_EQ("EndBottomLevel", bad.Errors.front().Column);
    EXPECT_NE(std::string::npos,
              AcceptedColumnsPl().find("Dno pocz. odc. [m n.p.m.] (StartBottomLevel)"));
}

// The window's export heads the columns as its table does; a designer may retype them in any
// letter case, Polish letters included.
TEST(ManholeTable, ReadsTheWindowsTitlesInAnyLetterCase)
{
    const std::vector<Manhole> manholes = SampleManholes();
    const std::string polish = WriteManholeTable(manholes, kSemicolonDialect, TableWording::Polish);
    EXPECT_EQ(0u, polish.find("\xEF\xBB\xBFStudnia;Pikietaż [m];Teren [m n.p.m.];Dno rury [m "
                              "n.p.m.];γ1 [kN/m3];Woda;Woda [m n.p.m.];Ruch;Średnica [mm]\r\n"))
        << polish;
    const ManholeTableResult read = ReadManholeTable(polish);
    ASSERT_TRUE(read.Manholes) << read.Errors.front().Message();
    ExpectSameManholes(manholes, *read.Manholes);

    const ManholeTableResult retyped =
        ReadManholeTable("STUDNIA;PIKIETAŻ [M];rzędna terenu [m n.p.m.];DNO RURY [M N.P.M.];"
                         "ŚREDNICA [MM];Γ1 [KN/M3];rzędna wody [m n.p.m.]\n"
                         "A;0;100;97;400;19,5;96\n");
    ASSERT_TRUE(retyped.Manholes) << retyped.Errors.front().Message();
    const Manhole &a = retyped.Manholes->front();
    EXPECT_EQ(97.0, a.BottomLevel);
    EXPECT_EQ(400.0, a.Overrides[Slot(ReachField::DiameterMm)]);
    EXPECT_EQ(19.5, a.Overrides[Slot(ReachField::UnitWeight1)]);
    EXPECT_EQ(96.0, a.Overrides[Slot(ReachField::WaterLevel)]);

    const ManholeTableResult unknown = ReadManholeTable("Studnia;Km;Teren;Dno\nA;0;1;0\n");
    EXPECT_TRUE(unknown.HeaderRefused);
    EXPECT_FALSE(ReadManholeTable("Studnia;Pikietaż [m];Teren [m n.p.m.]\nA;0;1\n").Manholes);
    for (const char *name : {"Pikietaż [m] (Chainage, Pikietaz, Pikietaż)", "SN [kPa] (SN)",
                             "Średnica [mm] (DiameterMm, Średnica zewnętrzna [mm])"})
        EXPECT_NE(std::string::npos, AcceptedColumnsPl().find(name)) << name;
}

TEST(ManholeTable, ReadsWhatAPolishSpreadsheetWrites)
{
    const std::string text = "\xEF\xBB\xBFStudnia;Pikietaż;RzędnaTerenu;rzednadna;SN;Layers\r\n"
                             "K1;0;101,20;98,65;4;\r\n"
                             "\"K2; przy drodze\";38,5;100,95;98,30;;2\r\n";
    const ManholeTableResult read = ReadManholeTable(text);
    ASSERT_TRUE(read.Manholes) << read.Errors.front().Message();
    EXPECT_EQ(kSemicolonDialect, read.Dialect);
    std::vector<Manhole> expected(2);
    expected[0] = Hole("K1", 0.0, 101.2, 98.65);
    expected[0].Overrides[Slot(ReachField::SN)] = 4.0;
    expected[1] = Hole("K2; przy drodze", 38.5, 100.95, 98.3);
    expected[1].Overrides[Slot(ReachField::Layers)] = 2.0;
    ExpectSameManholes(expected, *read.Manholes);
    // Saved on Windows: Windows-1250, and empty cells after the last column.
    const ManholeTableResult windows =
        ReadManholeTable("Studnia;Pikieta\xBF;RzednaTerenu;RzednaDna;;\r\n"
                         "K1;0;101,2;98,65;;\r\n"
                         "\xA3\xF3"
                         "d\x9F-2;30;100,9;98,3;;\r\n");
    ASSERT_TRUE(windows.Manholes) << windows.Errors.front().Message();
    ASSERT_EQ(2u, windows.Manholes->size());
    EXPECT_EQ("Łódź-2", (*windows.Manholes)[1].Name);
    ASSERT_EQ(1u, windows.Notices.size());
    EXPECT_EQ("line 1: the text is not UTF-8: read as Windows-1250",
              windows.Notices.front().Message());
    // The batch tool's dialect with CR-only lines and the ASCII spellings.
    const ManholeTableResult cr =
        ReadManholeTable("Nazwa,Pikietaz,RzednaTerenu,RzednaDna\rA,0,100,98\rB,30,100,97.5\r");
    ASSERT_TRUE(cr.Manholes) << cr.Errors.front().Message();
    EXPECT_EQ(2u, cr.Manholes->size());
    EXPECT_EQ(97.5, (*cr.Manholes)[1].BottomLevel);
}

TEST(ManholeTable, RefusesTheWholeTableWithEveryErrorsLine)
{
    const std::string header = "Name,Chainage,GroundLevel,BottomLevel,Layers\n";
    struct Expect {
        long Line;
        const char *Column;
        const char *Reason; // a part of it
        long LastLine = 0;
    };
    const struct {
        const char *Name;
        std::string Text;
        std::vector<Expect> Errors;
    } cases[] = {
        {"empty", "", {{1, "", "no header row"}}},
        {"required column missing",
         "Name,Chainage,GroundLevel\nA,0,100\n",
         {{1, "BottomLevel", "no such column"}}},
        {"unknown and repeated columns",
         "Name,Chainage,GroundLevel,BottomLevel,Uwagi,Pikietaz\n",
         {{1, "Uwagi", "unknown column"}, {1, "Pikietaz", "given twice"}}},
        {"bad rows, each reported",
         header + "A,0,100,98,\nB,x,100,98,\nC,60,100,98\nD,90,,98,\nE,120,100,98,2.5\n",
         {{3, "Chainage", "not a number"},
          {4, "", "4 fields, the header has 5"},
          {5, "GroundLevel", "missing value"},
          {6, "Layers", "not a whole number"}}},
        {"quote left open",
         header + "A,0,100,98,\n\"B,30,100,98,\n",
         {{3, "", "quoted field not closed", 4}}},
        {"decimal comma in the comma dialect",
         header + "A,\"0,5\",100,98,\n",
         {{2, "Chainage", "not a number"}}},
        // A name that opens with a quote and an inch mark two rows on would make one manhole
        // of three.
        {"quote left open over rows",
         header + "K1-1,0,100,98,\n\"Wpust,79,100,98,\nK1-4,90,100,98,\nrura 8\",100,100,98,\n",
         {{3, "Name", "quoted field runs over these lines", 5}}},
        {"a number over two lines",
         header + "A,\"1\n0\",100,98,\n",
         {{2, "Chainage", "quoted field runs over these lines", 3}}},
        {"water other than 0 or 1",
         "Name,Chainage,GroundLevel,BottomLevel,HasWater\nA,0,100,98,2\nB,1,100,98,-1\n"
         "C,2,100,98,1\n",
         {{2, "HasWater", "neither 0"}, {3, "HasWater", "neither 0"}}},
        {"whole numbers the line file cannot hold",
         header + "A,0,100,98,2000000000\nB,1,100,98,-1000000001\nC,2,100,98,1000000000\n",
         {{2, "Layers", "out of range"}, {3, "Layers", "out of range"}}},
        {"Windows-1250 after UTF-8",
         header + "Łąka,0,100,98,\n\xA3\xF3"
                  "d\x9F,1,100,98,\n",
         {{3, "", "not UTF-8"}}},
        {"text after the last column",
         "Name,Chainage,GroundLevel,BottomLevel,,\nA,0,100,98,,\nB,1,100,98,,x\nC,2,100,98\n",
         {{3, "", "6 fields, the header has 4"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const ManholeTableResult read = ReadManholeTable(c.Text);
        EXPECT_FALSE(read.Manholes);
        ASSERT_EQ(c.Errors.size(), read.Errors.size()) << read.Errors.front().Message();
        for (std::size_t i = 0; i < c.Errors.size(); ++i) {
            const LineTableError &e = read.Errors[i];
            EXPECT_EQ(c.Errors[i].Line, e.Line) << e.Message();
            EXPECT_EQ(c.Errors[i].LastLine, e.LastLine) << e.Message();
            EXPECT_EQ(c.Errors[i].Column, e.Column) << e.Message();
            EXPECT_NE(std::string::npos, e.Reason.find(c.Errors[i].Reason)) << e.Message();
            EXPECT_FALSE(e.ReasonPl.empty());
        }
    }
    LineTableError e{4, "Chainage", "missing value", "brak wartości"};
    EXPECT_EQ("line 4: Chainage: missing value", e.Message());
    EXPECT_EQ("wiersz 4: Chainage: brak wartości", e.MessagePl());
    e.LastLine = 6;
    EXPECT_EQ("lines 4-6: Chainage: missing value", e.Message());
    EXPECT_EQ("wiersze 4-6: Chainage: brak wartości", e.MessagePl());
}

std::vector<std::vector<std::string>> Records(const std::string &text)
{
    std::istringstream stream(text);
    CsvReader reader(stream);
    std::vector<std::vector<std::string>> records;
    std::string scratch;
    while (reader.Next()) {
        records.emplace_back();
        for (const std::string_view raw : reader.Fields())
            records.back().emplace_back(CsvFieldValue(raw, scratch));
    }
    return records;
}

std::size_t ColumnOf(const std::vector<std::string> &header, const std::string &name)
{
    const auto found = std::find(header.begin(), header.end(), name);
    EXPECT_NE(found, header.end()) << name;
    return static_cast<std::size_t>(found - header.begin());
}

// The reach table as the batch tool writes it, and in the Polish dialect as the window exports
// it, with its columns found by the name in the table's own words.
struct WrittenTable {
    CsvDialect Dialect;
    bool Polish;
    std::vector<std::vector<std::string>> Records;
    std::size_t At(const char *english, const char *polish) const
    {
        return ColumnOf(Records.at(0), Polish ? polish : english);
    }
};

std::vector<WrittenTable> InEitherDialect(const SewerLine &line,
                                          const std::vector<ReachResult> &results)
{
    std::vector<WrittenTable> tables;
    for (const CsvDialect dialect : {kCommaDialect, kSemicolonDialect}) {
        const bool polish = dialect == kSemicolonDialect;
        tables.push_back(
            {dialect, polish,
             Records(WriteReachTable(line, results, dialect,
                                     polish ? TableWording::Polish : TableWording::English))});
    }
    return tables;
}

// The reach table reads back cell for cell in either dialect, with the check's own figures.
TEST(ReachTable, WritesEveryReachInEitherDialect)
{
    SewerLine line;
    line.Manholes = {Hole("A", 0, 100, 97), Hole("B;1", 30, 100, 96.5), Hole("C", 30, 100, 96)};
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_TRUE(results[0].Computed);
    ASSERT_FALSE(results[1].Computed);
    for (const WrittenTable &table : InEitherDialect(line, results)) {
        SCOPED_TRACE(table.Dialect.Separator);
        const bool polish = table.Polish;
        const CsvDialect dialect = table.Dialect;
        const auto &records = table.Records;
        ASSERT_EQ(3u, records.size());
        const std::vector<std::string> &header = records[0];
        for (const auto &record : records)
            EXPECT_EQ(header.size(), record.size());
        // The header in the table's own words.
        const auto at = [&](const char *english, const char *polishName) {
            return table.At(english, polishName);
        };
        float value = 0.0f;
        std::string reason;
        ASSERT_TRUE(ReadCsvNumber(records[1][at("InitialValue", "Ugięcie pocz. [%]")], dialect,
                                  value, reason));
        EXPECT_EQ(results[0].InitialDeflection.Value, value);
        ASSERT_TRUE(ReadCsvNumber(records[1][at("LooseUtilisation", "Luźne wykorzystanie")],
                                  dialect, value, reason));
        EXPECT_EQ(results[0].Loose.Utilisation, value);
        // Metres to the millimetre, whatever float the cover is held in.
        EXPECT_EQ(polish ? "3,000" : "3.000",
                  records[1][at("StartDepth", "Zagłębienie pocz. [m]")]);
        EXPECT_EQ(polish ? "2,500" : "2.500", records[1][at("StartCover", "Przykrycie pocz. [m]")]);
        EXPECT_EQ(polish ? "3,000" : "3.000", records[1][at("EndCover", "Przykrycie kon. [m]")]);
        EXPECT_EQ("B;1", records[2][at("From", "Od studni")]);
        EXPECT_EQ(polish ? "nie obliczono" : "not computed", records[2][at("Status", "Stan")]);
        EXPECT_EQ(polish ? DescribePl(results[1]) : Describe(results[1]),
                  records[2][at("Notes", "Uwagi")]);
    }
}

// What would pass, in the table's own words: a reach nothing can pass says so in both its class
// and its band, in English or Polish.
TEST(ReachTable, SaysWhatWouldPassInTheTablesOwnWords)
{
    SewerLine line;
    line.Manholes = {Hole("A", 0, 100, 97), Hole("B", 30, 100, 96.5), Hole("C", 60, 100, 96)};
    line.Manholes[1].Overrides[static_cast<std::size_t>(ReachField::ShortLimit)] = 3.0;
    const std::vector<ReachResult> results = EvaluateLine(line);
    for (const WrittenTable &table : InEitherDialect(line, results)) {
        const bool polish = table.Polish;
        SCOPED_TRACE(polish ? "pl" : "comma");
        const auto &records = table.Records;
        ASSERT_EQ(3u, records.size());
        const auto at = [&](const char *english, const char *polishName) {
            return table.At(english, polishName);
        };
        const char *none = polish ? "brak" : "none";
        EXPECT_EQ(polish ? "16,667" : "16.667", records[1][at("Slope", "Spadek [‰]")]);
        EXPECT_EQ("2", records[1][at("SufficientSN", "SN wystarczające [kPa]")]);
        EXPECT_EQ(polish ? "89,500" : "89.500",
                  records[1][at("StartBottomMin", "Dno min. pocz. [m n.p.m.]")]);
        EXPECT_EQ(none, records[2][at("SufficientSN", "SN wystarczające [kPa]")]);
        for (const auto &[min, minPl, list, listPl] :
             {std::tuple{"StartBottomMin", "Dno min. pocz. [m n.p.m.]", "StartBottomIntervals",
                         "Przedziały dna pocz. [m n.p.m.]"},
              std::tuple{"EndBottomMin", "Dno min. kon. [m n.p.m.]", "EndBottomIntervals",
                         "Przedziały dna kon. [m n.p.m.]"}}) {
            EXPECT_EQ("", records[2][at(min, minPl)]);
            EXPECT_EQ(none, records[2][at(list, listPl)]);
        }
    }
}

} // namespace
