// obliczenia-batch --line: every reach of the line file is a row, refused reaches are reported,
// and the rows carry the evaluation's own figures.
#include "batch/batch.h"
#include "landxml/network_import.h"
#include "line/depth_band.h"
#include "line/evaluate.h"
#include "line/line_file.h"
#include "line/line_table.h"
#include "line/sn_choice.h"
#include "manhole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace sewer;

namespace
{

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunBatch(std::vector<const char *> args)
{
    args.insert(args.begin(), "obliczenia-batch");
    std::istringstream in;
    std::ostringstream out, err;
    const int status = BatchMain(static_cast<int>(args.size()), args.data(), in, out, err);
    return {status, out.str(), err.str()};
}

Outcome RunLine(const std::string &path)
{
    return RunBatch({"--line", path.c_str()});
}

// Named apart per run: the suite runs test by test and whole at once, side by side.
std::string WriteTemp(const std::string &name, const std::string &text)
{
    static const std::string run = std::to_string(std::random_device{}()) + "-";
    const std::string path = testing::TempDir() + run + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadAll(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Fields of one CSV record as RFC 4180 reads them.
std::vector<std::string> Fields(const std::string &line, char separator = ',')
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"' && (quoted || fields.back().empty()))
            quoted = !quoted;
        else if (c == separator && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The records of the comma dialect, or of the Polish one (byte-order mark, CRLF) with ';'.
std::vector<std::vector<std::string>> Records(std::string text, char separator = ',')
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    std::vector<std::vector<std::string>> records;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        records.push_back(Fields(line, separator));
    }
    return records;
}

std::size_t Column(const std::vector<std::string> &header, const std::string &name)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return i;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// The file's project, or nothing with the failure reported.
SewerProject ReadProject(const std::string &path)
{
    ProjectFileResult read = ReadProjectJson(ReadAll(path.c_str()));
    EXPECT_TRUE(read.Project) << read.Error.Message();
    return read.Project.value_or(SewerProject{});
}

SewerLine ExampleLine()
{
    SewerProject project = ReadProject(EXAMPLE_LINE);
    return project.Lines.empty() ? SewerLine{} : project.Lines.front();
}

// The text of `lines`' tables, each row led by its line's name and the header by "Line": what
// --line writes for a project.
std::string ProjectTable(const std::vector<SewerLine> &lines, CsvDialect dialect)
{
    const std::string mark = "\xEF\xBB\xBF";
    std::string text;
    for (const SewerLine &line : lines) {
        std::istringstream table(
            WriteReachTable(line, EvaluateLine(line), dialect, TableWording::English));
        bool header = true;
        for (std::string row; std::getline(table, row); header = false) {
            if (header && row.starts_with(mark))
                row.erase(0, mark.size());
            if (header && text.empty())
                text = (dialect == kSemicolonDialect ? mark : "") + "Line" + dialect.Separator +
                       row + "\n";
            else if (!header)
                text += line.Project.LineName + dialect.Separator + row + "\n";
        }
    }
    return text;
}

float ReadFloat(const std::string &text)
{
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(LineMode, WritesEveryReachWithTheEvaluationsFigures)
{
    const Outcome run = RunLine(EXAMPLE_LINE);
    ASSERT_EQ(kBatchOk, run.status) << run.err;
    EXPECT_EQ("", run.err);
    const SewerLine line = ExampleLine();
    const std::vector<ReachResult> results = EvaluateLine(line);
    const auto records = Records(run.out);
    ASSERT_EQ(results.size() + 1, records.size());
    const std::vector<std::string> &header = records.front();
    int exceeded = 0;
    for (const ReachResult &r : results) {
        SCOPED_TRACE(r.Index);
        const std::vector<std::string> &row = records[r.Index + 1];
        ASSERT_EQ(header.size(), row.size());
        EXPECT_EQ("Kanał K1", row[Column(header, "Line")]);
        EXPECT_EQ(line.Manholes[r.Index].Name, row[Column(header, "From")]);
        EXPECT_EQ(line.Manholes[r.Index + 1].Name, row[Column(header, "To")]);
        const struct {
            const char *Name;
            const Check &Got;
        } checks[] = {{"Initial", r.InitialDeflection},
                      {"LongTerm", r.LongTermDeflection},
                      {"Cohesive", r.Cohesive},
                      {"Loose", r.Loose}};
        for (const auto &check : checks) {
            const std::string name = check.Name;
            EXPECT_EQ(check.Got.Value, ReadFloat(row[Column(header, name + "Value")]));
            EXPECT_EQ(check.Got.Limit, ReadFloat(row[Column(header, name + "Limit")]));
            EXPECT_EQ(check.Got.Utilisation, ReadFloat(row[Column(header, name + "Utilisation")]));
            EXPECT_EQ(check.Got.Governing == ReachEnd::Start ? "start" : "end",
                      row[Column(header, name + "End")]);
            EXPECT_EQ(check.Got.Exceeded ? "1" : "0", row[Column(header, name + "Exceeded")]);
        }
        // Metres to the millimetre, without the float's noise (2.1999998 for 2.2).
        for (const auto &[end, column] : {std::pair{0, "StartCover"}, std::pair{1, "EndCover"}}) {
            const std::string &text = row[Column(header, column)];
            EXPECT_EQ(3u, text.size() - text.find('.') - 1) << text;
            EXPECT_NEAR(r.Ends[end].Cover, ReadFloat(text), 0.0005f) << text;
        }
        EXPECT_EQ(r.Fails() ? "exceeded" : "ok", row[Column(header, "Status")]);
        exceeded += r.Fails();
    }
    // The example shows one reach that fails a check.
    EXPECT_EQ(1, exceeded);
}

const std::string kProject = R"("Format": "obliczenia-line", "Version": 1,
    "Project": {"Project": "", "LineName": "", "Author": "", "Date": ""}, "Defaults": {})";

TEST(LineMode, RefusedReachesAreWrittenAndReported)
{
    const std::string path = WriteTemp("refused.json", "{" + kProject + R"(, "Manholes": [
        {"Name": "A", "Chainage": 0, "GroundLevel": 100, "BottomLevel": 97},
        {"Name": "B, \"old\"", "Chainage": 30, "GroundLevel": 100, "BottomLevel": 97,
         "Overrides": {"Compaction": 70}},
        {"Name": "C", "Chainage": 60, "GroundLevel": 100, "BottomLevel": 97}]})");
    const Outcome run = RunLine(path);
    EXPECT_EQ(kBatchRowFailed, run.status);
    const auto records = Records(run.out);
    ASSERT_EQ(3u, records.size());
    const std::vector<std::string> &header = records[0];
    EXPECT_EQ("ok", records[1][Column(header, "Status")]);
    const std::vector<std::string> &refused = records[2];
    ASSERT_EQ(header.size(), refused.size());
    EXPECT_EQ("B, \"old\"", refused[Column(header, "From")]);
    EXPECT_EQ("not computed", refused[Column(header, "Status")]);
    EXPECT_EQ("", refused[Column(header, "InitialValue")]);
    EXPECT_NE(std::string::npos, refused[Column(header, "Notes")].find("Compaction"));
    EXPECT_EQ("reach 2 (B, \"old\" - C): Compaction: must be 75, 80, 85 or 90 in the reach from "
              "manhole B, \"old\"\n",
              run.err);
}

// A level in whole millimetres as the table writes it, with the dialect's decimal sign.
std::string LevelText(long long mm, char decimal)
{
    std::string digits = std::to_string(mm % 1000);
    return std::to_string(mm / 1000) + decimal + std::string(3 - digits.size(), '0') + digits;
}

// What would pass, per reach: the lightest class from the file's own list, and each end's band
// as its lowest and highest level and every interval. Lorries over a weak pipe give bands of
// several intervals; a limit nothing meets gives "none"; a refused reach leaves the cells empty.
TEST(LineMode, WritesTheSufficientClassSlopeAndBandInBothDialects)
{
    const std::string path = WriteTemp("what-passes.json", R"({"Format": "obliczenia-line",
        "Version": 2, "SnClasses": [3, 5.5, 7, 30],
        "Project": {"Project": "", "LineName": "", "Author": "", "Date": ""}, "Defaults": {},
        "Manholes": [
        {"Name": "A", "Chainage": 0, "GroundLevel": 100, "BottomLevel": 98.8,
         "Overrides": {"TrafficClass": 2, "SN": 2, "Compaction": 75}},
        {"Name": "B", "Chainage": 50, "GroundLevel": 100, "BottomLevel": 98,
         "Overrides": {"ShortLimit": 3}},
        {"Name": "C", "Chainage": 80, "GroundLevel": 100.5, "BottomLevel": 97.9},
        {"Name": "D", "Chainage": 120, "GroundLevel": 100.4, "BottomLevel": 97.7,
         "Overrides": {"Compaction": 70}},
        {"Name": "E", "Chainage": 150, "GroundLevel": 100.2, "BottomLevel": 97.5}]})");
    const SewerProject project = ReadProject(path);
    ASSERT_EQ(1u, project.Lines.size());
    const SewerLine &line = project.Lines.front();
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_EQ(4u, results.size());
    std::vector<SnOutcome> outcomes;
    std::size_t mostIntervals = 0;
    for (const ReachResult &r : results) {
        outcomes.push_back(ChooseSn(line, r).Outcome);
        for (const DepthBand &band : ReachDepthBands(line, r))
            mostIntervals = std::max(mostIntervals, band.Intervals.size());
    }
    ASSERT_EQ(
        (std::vector{SnOutcome::Found, SnOutcome::None, SnOutcome::Found, SnOutcome::NotComputed}),
        outcomes);
    ASSERT_GE(mostIntervals, 2u);

    for (const bool polish : {false, true}) {
        SCOPED_TRACE(polish ? "pl" : "comma");
        const char *args[] = {"obliczenia-batch", "--dialect", polish ? "pl" : "comma", "--line",
                              path.c_str()};
        std::istringstream in;
        std::ostringstream out, err;
        ASSERT_EQ(kBatchRowFailed, BatchMain(5, args, in, out, err));
        const char decimal = polish ? ',' : '.';
        const auto records = Records(out.str(), polish ? ';' : ',');
        ASSERT_EQ(results.size() + 1, records.size());
        const std::vector<std::string> &header = records.front();
        for (const ReachResult &r : results) {
            SCOPED_TRACE(r.Index);
            const std::vector<std::string> &row = records[r.Index + 1];
            ASSERT_EQ(header.size(), row.size());
            std::string slope = row[Column(header, "Slope")];
            EXPECT_EQ(3u, slope.size() - slope.find(decimal) - 1) << slope;
            std::replace(slope.begin(), slope.end(), ',', '.');
            EXPECT_NEAR(r.Slope, ReadFloat(slope), 0.0005);

            const SnChoice sn = ChooseSn(line, r);
            const std::string &snText = row[Column(header, "SufficientSN")];
            if (sn.Outcome == SnOutcome::Found) {
                EXPECT_EQ(sn.Lightest, ReadFloat(snText));
                EXPECT_TRUE(std::ranges::find(line.SnClasses, sn.Lightest) != line.SnClasses.end());
            } else {
                EXPECT_EQ(sn.Outcome == SnOutcome::None ? "none" : "", snText);
            }

            const std::array<DepthBand, 2> bands = ReachDepthBands(line, r);
            for (std::size_t end = 0; end < 2; ++end) {
                const std::string prefix = end == 0 ? "Start" : "End";
                const DepthBand &band = bands[end];
                std::string low, high, intervals;
                if (band.Computed && band.Intervals.empty())
                    intervals = "none";
                for (const LevelInterval &interval : band.Intervals) {
                    if (!intervals.empty())
                        intervals += '|';
                    intervals +=
                        LevelText(interval.Low, decimal) + ".." + LevelText(interval.High, decimal);
                }
                if (!band.Intervals.empty()) {
                    low = LevelText(band.Intervals.front().Low, decimal);
                    high = LevelText(band.Intervals.back().High, decimal);
                }
                EXPECT_EQ(low, row[Column(header, prefix + "BottomMin")]);
                EXPECT_EQ(high, row[Column(header, prefix + "BottomMax")]);
                EXPECT_EQ(intervals, row[Column(header, prefix + "BottomIntervals")]);
            }
        }
    }
}

TEST(LineMode, AFileThatCannotBeReadIsAUsageError)
{
    const struct {
        const char *Name;
        std::string Path;
        int Status;
        const char *Err; // a part of standard error
    } cases[] = {
        {"missing", "/nonexistent/line.json", kBatchUsage, "cannot read '/nonexistent/line.json'"},
        {"directory", testing::TempDir(), kBatchUsage, "a directory"},
        {"broken", WriteTemp("broken.json", "{\n\n  \"Format\": }"), kBatchUsage,
         "broken.json: line 3: Format: not valid JSON"},
        {"bad manhole",
         WriteTemp("manhole.json", "{" + kProject + R"(, "Manholes": [{"Name": "S1"}]})"),
         kBatchUsage, "manhole.json: manhole 1 (S1): Chainage: missing"},
        {"one manhole",
         WriteTemp("one.json", "{" + kProject +
                                   R"(, "Manholes": [{"Name": "S1", "Chainage": 0,
                                      "GroundLevel": 100, "BottomLevel": 98}]})"),
         kBatchRowFailed, "fewer than two manholes"},
        {"bad manhole table",
         WriteTemp("bad.csv", "Name,Chainage,GroundLevel,BottomLevel\nA,0,100,98\nB,x,100,98\n"),
         kBatchUsage, "bad.csv: line 3: Chainage: 'x' is not a number"},
        {"empty", WriteTemp("empty.json", "\xEF\xBB\xBF \r\n"), kBatchUsage,
         "empty.json: not a line file: it is empty"},
        {"UTF-16", WriteTemp("utf16.json", std::string("\xFF\xFE{\0", 4)), kBatchUsage,
         "utf16.json: not a line file: UTF-16 text"},
        {"NUL bytes", WriteTemp("nul.csv", std::string("N\0a\0m\0e\0", 8)), kBatchUsage,
         "nul.csv: not a line file: it holds NUL bytes"},
        {"null", WriteTemp("null.json", "null\n"), kBatchUsage,
         "null.json: not a line file: JSON holding null"},
        {"number", WriteTemp("42.json", " 42 "), kBatchUsage,
         "42.json: not a line file: JSON holding a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Outcome run = RunLine(c.Path);
        EXPECT_EQ(c.Status, run.status);
        EXPECT_NE(std::string::npos, run.err.find(c.Err)) << run.err;
    }
}

// A manhole table stands for a line with the window's start values as its defaults; the rows
// come out in the table's dialect.
TEST(LineMode, ChecksAManholeTableInItsDialect)
{
    const std::string table = "\xEF\xBB\xBFStudnia;Pikietaż;RzędnaTerenu;RzednaDna;SN\r\n"
                              "K1;0;100;97;\r\n"
                              "K2;30,5;100,5;96,75;4\r\n"
                              "K3;61;100;96,5;\r\n";
    const Outcome run = RunLine(WriteTemp("manholes.csv", table));
    ASSERT_EQ(kBatchOk, run.status) << run.err;
    SewerLine line;
    line.Manholes = {Hole("K1", 0, 100, 97), Hole("K2", 30.5, 100.5, 96.75),
                     Hole("K3", 61, 100, 96.5)};
    line.Manholes[1].Overrides[static_cast<std::size_t>(ReachField::SN)] = 4.0;
    EXPECT_EQ(ProjectTable({line}, kSemicolonDialect), run.out);
}

// A reach's own end level from the table is where its end lies: the pipe from K1 enters the drop
// manhole K2 0.5 m above its bottom, 3.25 m deep instead of 3.75 m.
TEST(LineMode, ChecksAReachAtItsOwnLevelsFromTheTable)
{
    const std::string table = "Name,Chainage,GroundLevel,BottomLevel,EndBottomLevel\n"
                              "K1,0,100,97,97.25\n"
                              "K2,30.5,100.5,96.75,\n"
                              "K3,61,100,96.5,\n";
    const Outcome run = RunLine(WriteTemp("drop.csv", table));
    ASSERT_EQ(kBatchOk, run.status) << run.err;
    SewerLine line;
    line.Manholes = {Hole("K1", 0, 100, 97), Hole("K2", 30.5, 100.5, 96.75),
                     Hole("K3", 61, 100, 96.5)};
    line.Manholes[0].EndBottom = 97.25;
    EXPECT_EQ(ProjectTable({line}, kCommaDialect), run.out);
    EXPECT_NE(std::string::npos, run.out.find(",30.500,3.000,3.250,")) << run.out;
}

// Names come from the file: a line break or a terminal escape in one must not split a report or
// reach the terminal.
TEST(LineMode, EscapesNamesInReports)
{
    const std::string manhole = R"(, "Chainage": 0, "GroundLevel": 100, "BottomLevel": 98})";
    const Outcome run = RunLine(
        WriteTemp("names.json", "{" + kProject + R"(, "Manholes": [{"Name": "A")" + manhole +
                                    R"(, {"Name": "B\nC\u001b[2J\u009b")" + manhole + "]}"));
    EXPECT_EQ(kBatchRowFailed, run.status);
    EXPECT_EQ(0u,
              run.err.find("reach 1 (A - B\\nC\\x1b[2J\\u009b): manhole B\\nC\\x1b[2J\\u009b does "
                           "not lie beyond"))
        << run.err;
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n'));
}

// --dialect pl writes what a Polish spreadsheet opens with numbers as numbers.
TEST(LineMode, WritesTheDialectAskedFor)
{
    const Outcome pl = RunBatch({"--dialect", "pl", "--line", EXAMPLE_LINE});
    ASSERT_EQ(kBatchOk, pl.status) << pl.err;
    EXPECT_EQ(ProjectTable({ExampleLine()}, kSemicolonDialect), pl.out);
    EXPECT_EQ(0u, pl.out.find("\xEF\xBB\xBFLine;Reach;From;To;Length;"));
    EXPECT_EQ(RunBatch({"--line", EXAMPLE_LINE}).out,
              RunBatch({"--dialect", "comma", "--line", EXAMPLE_LINE}).out);
    EXPECT_EQ(kBatchUsage, RunBatch({"--dialect", "de", "--line", EXAMPLE_LINE}).status);
    EXPECT_EQ(kBatchUsage, RunBatch({"--dialect", "pl", "-"}).status);
}

// A project's lines one after the other, each row naming its line, or the one line asked for;
// a name the project does not have lists those it has.
TEST(LineMode, ChecksEveryLineOfAProjectOrTheOneNamed)
{
    const SewerProject project = ReadProject(EXAMPLE_PROJECT);
    ASSERT_EQ(2u, project.Lines.size());
    const Outcome all = RunBatch({"--line", EXAMPLE_PROJECT});
    EXPECT_EQ(kBatchOk, all.status) << all.err;
    EXPECT_EQ(ProjectTable(project.Lines, kCommaDialect), all.out);
    // The branch is checked with its own defaults, the main line with the project's.
    EXPECT_TRUE(project.Lines[1].OwnDefaults);
    EXPECT_EQ(250.0f, project.Lines[1].Defaults.DiameterMm);
    EXPECT_EQ(project.Defaults, project.Lines[0].Defaults);

    const Outcome branch =
        RunBatch({"--only", "K1.1", "--dialect", "pl", "--line", EXAMPLE_PROJECT});
    EXPECT_EQ(kBatchOk, branch.status) << branch.err;
    EXPECT_EQ(ProjectTable({project.Lines[1]}, kSemicolonDialect), branch.out);

    const Outcome unknown = RunBatch({"--line", EXAMPLE_PROJECT, "--only", "K9"});
    EXPECT_EQ(kBatchUsage, unknown.status);
    EXPECT_EQ("", unknown.out);
    EXPECT_NE(std::string::npos, unknown.err.find("no line named K9; the lines are: K1, K1.1"))
        << unknown.err;
    EXPECT_EQ(kBatchUsage, RunBatch({"--only", "K1", EXAMPLE_CSV}).status);
    const std::string manholes =
        WriteTemp("only.csv", "Name,Chainage,GroundLevel,BottomLevel\nA,0,100,98\nB,30,100,97.8\n");
    const Outcome table = RunBatch({"--line", manholes.c_str(), "--only", "K1"});
    EXPECT_EQ(kBatchUsage, table.status);
    EXPECT_NE(std::string::npos, table.err.find("the lines are: (unnamed)")) << table.err;
}

// A refused reach of a named line says which line it is in.
TEST(LineMode, ReportsNameTheLine)
{
    SewerProject project = ReadProject(EXAMPLE_PROJECT);
    project.Lines[1].Manholes[1].Overrides[static_cast<std::size_t>(ReachField::Compaction)] = 70;
    const Outcome run = RunLine(WriteTemp("refused-branch.json", WriteProjectJson(project)));
    EXPECT_EQ(kBatchRowFailed, run.status);
    EXPECT_EQ(0u, run.err.find("line K1.1: reach 2 (K1.1-2 - K1.1-3): Compaction:")) << run.err;
}

// A LandXML network is imported before it is checked; nothing imported is a usage error with
// the import's reason.
TEST(LineMode, ImportsALandXmlNetwork)
{
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
                             "version=\"1.2\"><Units><Metric linearUnit=\"meter\"/></Units>"
                             "</LandXML>\n";
    ASSERT_TRUE(IsLandXmlText(text));
    const NetworkImport import = ImportLandXml(text);
    ASSERT_FALSE(import.Project);
    const Outcome run = RunLine(WriteTemp("network.xml", text));
    EXPECT_EQ(kBatchUsage, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_NE(std::string::npos, run.err.find("network.xml: " + import.Error)) << run.err;

    // A line file is JSON whatever its texts hold.
    SewerProject project = ReadProject(EXAMPLE_PROJECT);
    project.Project.Project = "<LandXML> eksport";
    const Outcome json = RunLine(WriteTemp("landxml-named.json", WriteProjectJson(project)));
    EXPECT_EQ(kBatchOk, json.status) << json.err;
}

// The example network end to end: a row for every pipe, line by line as the import splits it,
// and the import's report on standard error; without wall thicknesses every reach is marked both
// in the report and in its row.
TEST(LineMode, ChecksTheExampleNetworkWithItsImportReport)
{
    const std::string example = ReadAll(EXAMPLE_NETWORK);
    std::string bare;
    for (std::size_t at = 0; at < example.size();) {
        const std::size_t cut = example.find(" thickness=\"", at);
        bare += example.substr(at, cut - at);
        at = cut == std::string::npos ? cut : example.find('"', cut + 12) + 1;
    }
    for (const std::string &text : {example, bare}) {
        SCOPED_TRACE(text == bare ? "no thickness" : "example");
        const NetworkImport import = ImportLandXml(text);
        ASSERT_TRUE(import.Project) << import.Error;
        const std::string path = WriteTemp(text == bare ? "bare.xml" : "example.xml", text);
        const Outcome run = RunLine(path);
        EXPECT_EQ(kBatchOk, run.status) << run.err;
        EXPECT_EQ(ProjectTable(import.Project->Lines, kCommaDialect), run.out);
        EXPECT_EQ(import.Pipes + 1, Records(run.out).size());

        std::string report;
        std::istringstream lines(ImportReport(import));
        for (std::string line; std::getline(lines, line);)
            report += "obliczenia-batch: " + path + ": " + line + "\n";
        EXPECT_EQ(report, run.err);
        const std::size_t marked = text == bare ? import.Pipes : 0;
        EXPECT_EQ(marked, static_cast<std::size_t>(std::ranges::count_if(
                              import.Notes, [](const ImportNote &n) { return !n.Skipped; })));
        const auto records = Records(run.out);
        const std::size_t notes = Column(records.front(), "Notes");
        for (std::size_t r = 1; r < records.size(); ++r)
            EXPECT_EQ(marked != 0,
                      records[r][notes].find("levels are inverts") != std::string::npos)
                << records[r][notes];
    }
}

TEST(LineMode, HelpExplainsTheLineMode)
{
    const char *args[] = {"obliczenia-batch", "--help"};
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(kBatchOk, BatchMain(2, args, in, out, err));
    for (const char *text : {"--line PROJECT.json [--only NAME]",
                             "--line NETWORK.xml",
                             "LandXML",
                             "  Line ",
                             "--line MANHOLES.csv",
                             "RzędnaTerenu",
                             "StartCover",
                             "EndDepth",
                             "Initial",
                             "LongTerm",
                             "Cohesive",
                             "Loose",
                             "<check>Utilisation",
                             "<check>End",
                             "Status",
                             "Notes",
                             "not computed",
                             "--dialect comma|pl",
                             "3 decimals",
                             "shortest text",
                             "Slope",
                             "SufficientSN",
                             "SnClasses",
                             "2, 4, 8, 10, 12, 16",
                             "StartBottomMin",
                             "EndBottomMax",
                             "StartBottomIntervals",
                             "low..high",
                             "none",
                             "not monotone"})
        EXPECT_NE(std::string::npos, out.str().find(text)) << text;
}

} // namespace
