/*
 * Runs the batch calculation in memory and compares its output, reports and status with expected
 * text. RunText hands CSV text to RunBatch, while RunCommand goes through BatchMain with a command
 * line; both bring back an Outcome. Expected outputs are mostly built from the input, because a
 * computed row comes back with its own cells first and the results after them. Many tests lean on
 * one pair, kDefaultRow and kDefaultResults, so a change to the calculation or the number format
 * shows up in several places at once. EXAMPLE_CSV names the sample file that three tests read.
 */
#include "batch/batch.h"
#include "batch/columns.h"
#include "csv/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// What one run leaves behind: the returned status, the text written to out (CSV or help), and the
// reports and notes written to err.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Feeds input straight to RunBatch, with no command line and no file, so that header, row and
// dialect rules can be tested from string literals.
Outcome RunText(const std::string &input)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunBatch(in, out, err);
    return {status, out.str(), err.str()};
}

Outcome RunCommand(std::vector<const char *> args, const std::string &input = "")
{
    // BatchMain takes its arguments as main does, so the program name goes to index 0; args is
    // passed by value to allow the insertion. The array has no null after its last entry, so argc
    // is what bounds it: {"--help"} gives an argc of 2.
    args.insert(args.begin(), "obliczenia-batch");
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = BatchMain(static_cast<int>(args.size()), args.data(), in, out, err);
    return {status, out.str(), err.str()};
}

// Splits at line feeds. A final line feed adds no empty line, and carriage returns stay in the
// text. A line break inside a quoted cell splits too, so lines and records can differ in number.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The 17 input columns, in the order of the values in kDefaultRow. A column that a test appends to
// them is therefore number 18.
const std::string kColumns = "Layers,Level1,Level2,Level3,UnitWeight1,UnitWeight2,UnitWeight3,"
                             "WaterLevel,DiameterMm,SN,InstallationFactor,BeddingFactor,"
                             "Compaction,TrafficClass,SafetyFactor,ShortLimit,LongLimit";
// The 12 columns a run appends: seven numbers, four flags of 0 or 1, and the names of the inputs
// outside the window's ranges. SoilModulus has to stay first, because
// WritesResultsAsTheShortestTextThatReadsBack cuts out the first result.
const std::string kResults = "SoilModulus,TrafficLoad,TotalLoad,InitialDeflection,"
                             "LongTermDeflection,PmaxCohesive,PmaxLoose,InitialExceeded,"
                             "LongTermExceeded,CohesiveExceeded,LooseExceeded,OutsideWindowRange";
// The window's start values, and what they give.
const std::string kDefaultRow = "3,-2,-4,-6,19,19,19,-8,500,8,1.5,2,80,0,2,9,15";
// The last comma belongs to the text: OutsideWindowRange is empty for these values, but its cell
// is still written.
const std::string kDefaultResults = "1500,0,104.5,6.2889066,9.077813,436.09793,1096,0,0,0,0,";

} // namespace

// Checks the sample file from end to end. Its first data row must hold inputs that give
// kDefaultResults, and it must have no blank or refused line, because the line counts of input and
// output are compared.
TEST(Batch, ComputesTheExampleSewerLine)
{
    std::ifstream file(EXAMPLE_CSV);
    std::stringstream text;
    text << file.rdbuf();
    const Outcome run = RunText(text.str());
    EXPECT_EQ(run.status, kBatchOk);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> in = Lines(text.str());
    const std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(out[0], in[0] + "," + kResults);
    // The compared stretch is one character longer than the input row, so it takes in the comma
    // before the first result; a row cut short or altered on the way fails.
    for (std::size_t i = 1; i < in.size(); ++i)
        EXPECT_EQ(out[i].substr(0, in[i].size() + 1), in[i] + ",") << "input passed through";
    EXPECT_EQ(out[1], in[1] + "," + kDefaultResults);
}

// Spreadsheet habits that must not cost a row: columns in another order, extra and quoted
// columns (with commas, doubled quotes and line breaks), blanks, '+', CRLF, a byte-order mark,
// blank lines, tiny values.
TEST(Batch, AcceptsWhatSpreadsheetsWrite)
{
    // Columns must be found by name: they stand in reverse order, with Note in front and a quoted
    // name holding a comma at the end. In the second data row 8e0 means 8, 5E2 means 500 and "-2."
    // means -2, so it must give the default results too.
    const std::string input =
        "\xEF\xBB\xBFNote,LongLimit,ShortLimit,SafetyFactor,TrafficClass,Compaction,"
        "BeddingFactor,InstallationFactor,SN,DiameterMm,WaterLevel,UnitWeight3,UnitWeight2,"
        "UnitWeight1,Level3,Level2,Level1,Layers,\"Section, name\"\r\n"
        "plain,15,9,2,0,80,2,1.5,8,500,-8,19,19,19,-6,-4,-2,3,\"K1, \"\"north\"\"\"\r\n"
        "\r\n"
        "\"two\nlines\",\"15\", 9 ,+2.0,0,80,2.0,1.50,8e0,5E2,-8.00,19,19,19,-6,-4,-2.,3,x\r\n"
        "tiny,15,9,2,0,80,2,1e-60,8,500,-8,19,19,19,-6,-4,-2,3,\n";
    const Outcome run = RunText(input);
    EXPECT_EQ(run.status, kBatchOk);
    EXPECT_EQ(run.err, "");
    // The byte-order mark comes back, so that a spreadsheet reads the output as UTF-8 too.
    const std::string header =
        "\xEF\xBB\xBFNote,LongLimit,ShortLimit,SafetyFactor,TrafficClass,Compaction,BeddingFactor,"
        "InstallationFactor,SN,DiameterMm,WaterLevel,UnitWeight3,UnitWeight2,UnitWeight1,"
        "Level3,Level2,Level1,Layers,\"Section, name\"," +
        kResults + "\n";
    // Cells come back as typed, with their quotes, blanks and inner line break; the blank line
    // yields no row, and CRLF row ends become plain line feeds.
    const std::string expected =
        header + "plain,15,9,2,0,80,2,1.5,8,500,-8,19,19,19,-6,-4,-2,3,\"K1, \"\"north\"\"\"," +
        kDefaultResults + "\n" +
        "\"two\nlines\",\"15\", 9 ,+2.0,0,80,2.0,1.50,8e0,5E2,-8.00,19,19,19,-6,-4,-2.,3,x," +
        kDefaultResults + "\n" + "tiny,15,9,2,0,80,2,1e-60,8,500,-8,19,19,19,-6,-4,-2,3,,";
    // Compares a prefix that stops before the tiny row's results, so that row is checked for being
    // accepted, not for its numbers. 1e-60 is below the smallest float and still passes, while the
    // next test has 1e39, above the largest, refused.
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);
}

// One bad row never stops the others; each refusal names its line, field and reason.
TEST(Batch, RefusesBadRowsAndComputesTheRest)
{
    // Most rows spoil one field of kDefaultRow. std::strtod would read inf, nan and 0x1F4; here
    // they are no numbers. 3e38 fits a float, whose largest value is about 3.4e38, so that row
    // passes as input and fails later, in TotalLoad. With Level3 at -0.3 and a 500 mm pipe, the
    // crown lies at -0.3 + 0.5 = 0.2, above the ground.
    const struct {
        std::string row;
        std::string message; // empty: the row is computed
    } cases[] = {
        {kDefaultRow, ""},
        {"3,-2,-4,-6,19,19,19,-8,500,abc,1.5,2,80,0,2,9,15", "SN: 'abc' is not a number"},
        {"3,-2,-4,-6,19,19,19,-8,500,,1.5,2,80,0,2,9,15", "SN: missing value"},
        {"3,-2,-4,-6,19,19,19,-8,500,8", "InstallationFactor: missing value"},
        {kDefaultRow + ",5", "column 18: not in the header"},
        {"3,-2,-4,-6,19,19,19,-8,inf,8,1.5,2,80,0,2,9,15", "DiameterMm: 'inf' is not a number"},
        {"3,-2,-4,-6,19,19,19,-8,500,nan,1.5,2,80,0,2,9,15", "SN: 'nan' is not a number"},
        {"3,-2,-4,-6,19,19,19,-8,0x1F4,8,1.5,2,80,0,2,9,15", "DiameterMm: '0x1F4' is not a number"},
        {"3,-2,-4,-6,19,19,19,-8,500mm,8,1.5,2,80,0,2,9,15", "DiameterMm: '500mm' is not a number"},
        {"3,-2,-4,-6,19,19,19,-8,500,8,1.5,2,80,0,2,1e39,15", "ShortLimit: '1e39' is out of range"},
        {"3.0,-2,-4,-6,19,19,19,-8,500,8,1.5,2,80,0,2,9,15", "Layers: '3.0' is not a whole number"},
        {"4,-2,-4,-6,19,19,19,-8,500,8,1.5,2,80,0,2,9,15", "Layers: must be 1, 2 or 3"},
        {"3,-2,-4,-6,19,19,19,-8,500,8,1.5,2,82,0,2,9,15", "Compaction: must be 75, 80, 85 or 90"},
        {"3,-2,-4,-6,19,19,19,-8,500,8,1.5,2,80,0,0,9,15", "SafetyFactor: must be greater than 0"},
        {"3,-0.1,-0.2,-0.3,19,19,19,-8,500,8,1.5,2,80,0,2,9,15",
         "Level3: pipe crown at or above ground level (cover height 0 or less)"},
        {"3,-2,-4,-6,19,19,19,-8,500,-1,1.5,2,80,0,2,9,15", "SN: must be 0 or more"},
        {"3,-2,-4,-6,19,19,19,-8,-500,8,1.5,2,80,0,2,9,15", "DiameterMm: must be greater than 0"},
        {"3,-2,-4,-6,19,-19,19,-8,500,8,1.5,2,80,0,2,9,15", "UnitWeight2: must be greater than 0"},
        {"3,-2,-1,-6,19,19,19,-8,500,8,1.5,2,80,0,2,9,15",
         "Level2: above Level1 (each layer's bottom lies below the one over it)"},
        {"3,-2,-4,-6,3e38,3e38,3e38,-8,500,8,1.5,2,80,0,2,9,15",
         "TotalLoad: Floating point overflow"},
        {"3,-2,-4,-6,19,19,19,-8,500,\"8\r\n1\",1.5,2,80,0,2,9,15",
         "SN: '8\\r\\n1' is not a number"},
        {kDefaultRow, ""},
    };
    std::string input = kColumns + "\n";
    std::string expectedOut = kColumns + "," + kResults + "\n";
    std::string expectedErr;
    int line = 2;
    for (const auto &c : cases) {
        input += c.row + "\n";
        const int more = static_cast<int>(std::count(c.row.begin(), c.row.end(), '\n'));
        // Both expected texts grow in the order of the cases; a refused row leaves no placeholder
        // in the output.
        if (c.message.empty())
            expectedOut += c.row + "," + kDefaultResults + "\n";
        else
            expectedErr +=
                (more ? "lines " + std::to_string(line) + "-" + std::to_string(line + more)
                      : "line " + std::to_string(line)) +
                ": " + c.message + "\n";
        line += 1 + more;
    }
    const Outcome run = RunText(input + "3,-2,-4,-6,19,19,19,-8,500,8,\"1.5");
    expectedErr +=
        "line " + std::to_string(line) +
        ": InstallationFactor: quoted field not closed; it runs to the end of the input on line " +
        std::to_string(line) + "\n";
    // One refused row is enough for this status, although the computed rows are still written.
    EXPECT_EQ(run.status, kBatchRowFailed);
    EXPECT_EQ(run.out, expectedOut);
    EXPECT_EQ(run.err, expectedErr);
}

// With an unusable header nothing is written to the output, not even the header, unlike the case
// of a bad row.
TEST(Batch, HeaderWithoutTheRequiredColumnsIsAUsageError)
{
    // Empty lines do not count as a header. The third case expects the 16 missing names together,
    // in the order of kColumns, while the unknown Section is no error. A repeated SN is refused
    // even though both cells hold 8.
    const struct {
        std::string input;
        std::string err;
    } cases[] = {
        {"", "obliczenia-batch: no header row\n"},
        {"\n\n", "obliczenia-batch: no header row\n"},
        {"Section,Layers\nK1,3\n", "line 1: Level1: no such column in the header\n"
                                   "line 1: Level2: no such column in the header\n"
                                   "line 1: Level3: no such column in the header\n"
                                   "line 1: UnitWeight1: no such column in the header\n"
                                   "line 1: UnitWeight2: no such column in the header\n"
                                   "line 1: UnitWeight3: no such column in the header\n"
                                   "line 1: WaterLevel: no such column in the header\n"
                                   "line 1: DiameterMm: no such column in the header\n"
                                   "line 1: SN: no such column in the header\n"
                                   "line 1: InstallationFactor: no such column in the header\n"
                                   "line 1: BeddingFactor: no such column in the header\n"
                                   "line 1: Compaction: no such column in the header\n"
                                   "line 1: TrafficClass: no such column in the header\n"
                                   "line 1: SafetyFactor: no such column in the header\n"
                                   "line 1: ShortLimit: no such column in the header\n"
                                   "line 1: LongLimit: no such column in the header\n"},
        {kColumns + ",SN\n" + kDefaultRow + ",8\n", "line 1: SN: column named more than once\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const Outcome run = RunText(c.input);
        EXPECT_EQ(run.status, kBatchUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// A record is held whole up to CsvReader::kMaxRecord bytes; a longer one, even one longer than
// the reader's buffer, is skipped and reported, and reading goes on after it.
TEST(Batch, RefusesARecordTooLongToHold)
{
    // The 46 characters of kDefaultRow and a comma. The filler makes up the rest, so the record
    // has exactly c.length bytes without its line end: 1048576 - 47 = 1048529 times x in the first
    // case.
    const std::size_t prefix = kDefaultRow.size() + 1;
    const struct {
        std::size_t length;
        bool accepted;
    } cases[] = {
        {CsvReader::kMaxRecord, true},
        {CsvReader::kMaxRecord + 1, false},
        {3 * CsvReader::kMaxRecord, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string row = kDefaultRow + "," + std::string(c.length - prefix, 'x');
        const std::string input = kColumns + ",Note\n" + row + "\n" + kDefaultRow + ",short\n";
        const Outcome run = RunText(input);
        const std::string last = kDefaultRow + ",short," + kDefaultResults + "\n";
        EXPECT_EQ(run.status, c.accepted ? kBatchOk : kBatchRowFailed);
        // Compares just the end of the output: the short row must come out whether the long one
        // was accepted or not, which shows that the reader found the start of the next record.
        EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
        EXPECT_EQ(run.err, c.accepted ? "" : "line 2: row: longer than 1048576 bytes\n");
    }
}

// Results are written as std::to_chars writes them (the shortest text that reads back to the
// same float); whole numbers take a quicker road that must give the same text.
TEST(Batch, WritesResultsAsTheShortestTextThatReadsBack)
{
    // Edge values: 16777216 is 2 to the power 24, above which floats skip whole numbers; the float
    // just below 1500 must not be written as 1500; 1e-45f becomes the smallest positive float, and
    // 3.4e38f lies close to the largest.
    const float values[] = {
        0.0f,      -0.0f,       1.0f,    -1.0f, 9999.0f, -9999.0f,   10000.0f,
        100000.0f, 16777216.0f, 1500.0f, 0.5f,  104.5f,  6.2889066f, std::nextafter(1500.0f, 0.0f),
        1e-45f,    3.4e38f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        DesignResult result;
        result.SoilModulus = value;
        std::string line;
        AppendResults(result, kCommaDialect, line);
        // The line starts with a separator, so the first result lies between index 0 and the next
        // comma. For 1500 that comma is at index 5, and 5 - 1 = 4 characters are taken from index
        // 1.
        const std::string text = line.substr(1, line.find(',', 1) - 1);
        char expected[32];
        const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        EXPECT_EQ(text, std::string(expected, end));
        // std::from_chars leaves its target alone when it can read nothing, so a failed reading
        // shows up as 1 instead of the value.
        float back = 1.0f;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // -0.0f compares equal to 0.0f, so a lost minus sign would pass the comparison of values
        // below.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
        EXPECT_EQ(back, value);
    }
}

TEST(BatchCommand, HelpExplainsEveryColumn)
{
    const Outcome run = RunCommand({"--help"});
    EXPECT_EQ(run.status, kBatchOk);
    // The two header constants double as the checklist: a column added to either must also appear
    // in the help text.
    for (const std::string &names : {kColumns, kResults}) {
        std::istringstream list(names);
        for (std::string name; std::getline(list, name, ',');)
            EXPECT_NE(run.out.find(name), std::string::npos) << name;
    }
}

TEST(BatchCommand, ReadsAFileOrStandardInput)
{
    const std::string input = kColumns + "\n" + kDefaultRow + "\n";
    const std::string output =
        kColumns + "," + kResults + "\n" + kDefaultRow + "," + kDefaultResults + "\n";
    // No argument and a single dash both mean standard input.
    EXPECT_EQ(RunCommand({}, input).out, output);
    EXPECT_EQ(RunCommand({"-"}, input).out, output);
    const Outcome file = RunCommand({EXAMPLE_CSV});
    EXPECT_EQ(file.status, kBatchOk);
    // The header counts among the 13 lines, so adding a row to the sample file means changing this
    // number.
    EXPECT_EQ(Lines(file.out).size(), 13u);
}

TEST(BatchCommand, UsageErrors)
{
    // The surplus b.csv is reported ahead of any trouble with opening a.csv. A directory has its
    // own message because on Linux opening one for reading can succeed and only the reading fails.
    const struct {
        std::vector<const char *> args;
        const char *err;
    } cases[] = {
        {{"--verbose"}, "obliczenia-batch: unexpected argument '--verbose'\n"},
        {{"a.csv", "b.csv"}, "obliczenia-batch: unexpected argument 'b.csv'\n"},
        {{"/nonexistent/line.csv"}, "obliczenia-batch: cannot open '/nonexistent/line.csv'\n"},
        {{"/"}, "obliczenia-batch: cannot read '/': it is a directory\n"},
    };
    for (const auto &c : cases) {
        const Outcome run = RunCommand(c.args);
        EXPECT_EQ(run.status, kBatchUsage);
        // Compares the start of the error text, so more may follow the message.
        EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    }
}

// A note with an inch mark once opened a quoted stretch up to the next note's, gluing the rows
// between into one computed with the last row's numbers. Every row must come out, in order.
TEST(Batch, KeepsEveryRowAroundStrayQuotes)
{
    std::string input = kColumns + ",Note\n";
    std::string expected = kColumns + ",Note," + kResults + "\n";
    for (int row = 0; row < 40; ++row) {
        // Rows 0, 3, 6 and so on up to 39 carry the mark, with two plain rows between one and the
        // next. The quote comes after other text in an unquoted cell, so it is an ordinary
        // character and is expected back neither doubled nor wrapped in quotes.
        const std::string note = row % 3 == 0 ? "rura " + std::to_string(row) + "\"" : "zwykła";
        input += kDefaultRow + "," + note + "\n";
        expected += kDefaultRow + "," + note + "," + kDefaultResults + "\n";
    }
    const Outcome run = RunText(input);
    EXPECT_EQ(run.status, kBatchOk);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected);
}

// The same file as a Polish spreadsheet saves it (semicolons, decimal commas, byte-order mark,
// CRLF) or with lone CRs gives the same results, written in the input's dialect.
TEST(Batch, ReadsAndWritesEitherDialectWithAnyLineEnds)
{
    std::ifstream file(EXAMPLE_CSV);
    std::stringstream text;
    text << file.rdbuf();
    const std::string input = text.str();
    // This run is the reference for the cases below; its numbers are checked in
    // ComputesTheExampleSewerLine.
    const Outcome comma = RunText(input);
    ASSERT_EQ(comma.status, kBatchOk);
    // Both characters are swapped in one pass, so a comma made from a full stop is not turned into
    // a semicolon again: "1.5,2" becomes "1,5;2".
    const auto toSpreadsheet = [](std::string s) {
        for (char &c : s)
            c = c == ',' ? ';' : c == '.' ? ',' : c;
        return s;
    };
    const auto replaceLineEnds = [](const std::string &s, const std::string &end) {
        std::string replaced;
        for (const char c : s)
            c == '\n' ? replaced += end : replaced += c;
        return replaced;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // The dialect and the byte-order mark carry over to the output, but the line ends do not: CRLF
    // and lone CR input is expected back with line feeds.
    const struct {
        std::string input;
        std::string output;
    } cases[] = {
        {bom + replaceLineEnds(toSpreadsheet(input), "\r\n"), bom + toSpreadsheet(comma.out)},
        {toSpreadsheet(input), toSpreadsheet(comma.out)},
        {replaceLineEnds(input, "\r"), comma.out},
        {replaceLineEnds(toSpreadsheet(input), "\r"), toSpreadsheet(comma.out)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.substr(0, 40));
        const Outcome run = RunText(c.input);
        EXPECT_EQ(run.status, kBatchOk);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.output);
    }
    // A full stop in the spreadsheet dialect is no decimal separator there.
    const Outcome stop =
        RunText(toSpreadsheet(kColumns) + "\n3;-2;-4;-6;19;19;19;-8;500;8;1.5;2;80;0;2;9;15\n");
    EXPECT_EQ(stop.err, "line 2: InstallationFactor: '1.5' is not a number\n");
}

// Computed all the same, and marked: a value the window would not take must not pass unnoticed.
TEST(Batch, MarksRowsOutsideTheWindowsRanges)
{
    // Values of unused layers are neither refused nor marked: with Layers 1, the second row passes
    // although Level2 lies above Level1 and two unit weights are -1. In the third row the crown
    // lies at -0.55 + 0.5 = -0.05, still below ground, so the row is computed and Level2 is just
    // marked.
    const struct {
        std::string row;
        std::string marked;
    } cases[] = {
        {"3,-2,-4,-6,19,19,19,0.5,2000,8,1.5,2,80,0,2,9,15", "WaterLevel DiameterMm"},
        {"1,-12,-4,-6,45,-1,-1,-8,500,8,1.5,2,80,0,2,9,15", "Level1 UnitWeight1"},
        {"2,-0.2,-0.55,-6,19,19,19,-8,500,200,1.5,2,80,0,2,40,60",
         "Level2 SN ShortLimit LongLimit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        const Outcome run = RunText(kColumns + "\n" + c.row + "\n");
        EXPECT_EQ(run.status, kBatchOk);
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 2u);
        // The marked names are separated by spaces, so the text after the last comma is the whole
        // OutsideWindowRange cell.
        EXPECT_EQ(lines[1].substr(lines[1].rfind(',') + 1), c.marked);
    }
}

// The results are appended under fixed names, so such a column would appear twice in the output.
// Feeding the program's own output back in meets this rule. Both clashes are reported, in header
// order.
TEST(Batch, RefusesAnInputColumnNamedLikeAResult)
{
    const Outcome run =
        RunText(kColumns + ",TotalLoad,Note,OutsideWindowRange\n" + kDefaultRow + ",1,x,\n");
    EXPECT_EQ(run.status, kBatchUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "line 1: TotalLoad: an input column named like a result column\n"
                       "line 1: OutsideWindowRange: an input column named like a result column\n");
}

// Help that cannot be written is a failure like any other output that cannot.
TEST(BatchCommand, HelpIntoAFullDiskFails)
{
    const char *args[] = {"obliczenia-batch", "--help"};
    std::istringstream in;
    // A stream without a buffer starts in the bad state, so writes to it fail as on a full disk.
    // RunCommand cannot be used here because it supplies a working output stream.
    std::ostream full(nullptr);
    std::ostringstream err;
    EXPECT_EQ(BatchMain(2, args, in, full, err), kBatchUsage);
    EXPECT_EQ(err.str(), "obliczenia-batch: cannot write the output\n");
}

// What a spreadsheet writes and what it would read: cells after the last column, text a sheet
// would take for a formula, Windows-1250 text, and a quote left open over rows. Every input line
// is in the output or in a report.
TEST(Batch, ReadsAndWritesTextAsASpreadsheetDoes)
{
    // Ends with a comma, ready for a note; out begins with one, to follow the note.
    const std::string row = kDefaultRow + ",";
    const std::string out = "," + kDefaultResults + "\n";
    // Empty cells past Note are dropped, but a filled one refuses the row. A formula gets an
    // apostrophe and quotes; -5 stays a number, and a cell that already has the apostrophe gets no
    // second one. The bytes read as Windows-1250 in one case are refused in the next, after a row
    // with UTF-8 letters. Their literals are split before d, which would otherwise count as a
    // hexadecimal digit of the escape. In the last case the open quote swallows both rows into the
    // Layers cell, so Level1 has no value.
    const struct {
        const char *name;
        std::string input;
        int status;
        std::string output; // after the header
        std::string err;
    } cases[] = {
        {"empty cells after the last column",
         kColumns + ",Note,,\n" + row + "a,,\n" + row + "b\n" + row + "c,,x\n", kBatchRowFailed,
         kDefaultRow + ",a" + out + kDefaultRow + ",b" + out,
         "line 4: column 19: not in the header\n"},
        {"formulas as text, numbers as numbers",
         kColumns + ",Note\n" + row + "=1+2\n" + row + "-5\n" + row + "\"'@x\"\n", kBatchOk,
         kDefaultRow + ",\"'=1+2\"" + out + kDefaultRow + ",-5" + out + kDefaultRow + ",\"'@x\"" +
             out,
         ""},
        {"Windows-1250",
         kColumns + ",Note\n" + row +
             "\xA3\xF3"
             "d\x9F-2\n",
         kBatchOk, kDefaultRow + ",Łódź-2" + out,
         "obliczenia-batch: note: the text is not UTF-8; read as Windows-1250 from line 2 on\n"},
        {"neither UTF-8 nor Windows-1250",
         kColumns + ",Note\n" + row + "Łódź\n" + row +
             "\xA3\xF3"
             "d\x9F\n",
         kBatchRowFailed, kDefaultRow + ",Łódź" + out,
         "line 3: row: not UTF-8 text, nor Windows-1250\n"},
        {"quote left open over rows",
         "Note," + kColumns + "\n\"Wpust," + kDefaultRow + "\nK1-4," + kDefaultRow + "\nrura 8\"," +
             kDefaultRow + ",x\n" + "K1-6," + kDefaultRow + "\n",
         kBatchRowFailed, "K1-6," + kDefaultRow + out, "lines 2-4: column 19: not in the header\n"},
        {"quote left open in a number column",
         kColumns + ",Note\n\"3," + kDefaultRow.substr(2) + ",a\n" + row + "rura 8\"\n",
         kBatchRowFailed, "", "lines 2-3: Level1: missing value\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunText(c.input);
        EXPECT_EQ(run.status, c.status);
        // Skips the header line. Without any line feed, find returns npos, adding 1 wraps to 0,
        // and the whole output is compared.
        EXPECT_EQ(run.out.substr(std::min(run.out.size(), run.out.find('\n') + 1)), c.output);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
}

// A pipe type whose SN is not yet derived is computed as the window computes it, and marked.
TEST(Batch, ComputesAnSnNotYetDerived)
{
    std::string row = kDefaultRow;
    // The neighbouring cells are part of the search because a bare 8 also occurs in -8 and 80. The
    // replacement keeps the 1.5, so the next replacement can find its place the same way.
    row.replace(row.find(",8,1.5,"), 7, ",0,1.5,");
    const Outcome run = RunText(kColumns + "\n" + row + "\n");
    EXPECT_EQ(run.status, kBatchOk) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // Load and modulus stay as in kDefaultResults, while both deflections grow. PmaxCohesive falls
    // to 0, below the load of 104.5, so CohesiveExceeded is 1; PmaxLoose is 1000 and its flag
    // stays 0. The last cell marks SN.
    EXPECT_EQ(lines[1], row + ",1500,0,104.5,8.239617,12.979235,0,1000,0,0,1,0,SN");
    // Zero is the lowest SN accepted; a negative one is refused, not marked.
    row.replace(row.find(",0,1.5,"), 7, ",-1,1.5,");
    EXPECT_EQ(RunText(kColumns + "\n" + row + "\n").err, "line 2: SN: must be 0 or more\n");
}
