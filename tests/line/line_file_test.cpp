// The line file keeps every value through a write and a read, and a wrong file is refused
// with the place and the reason.
#include "line/line_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using namespace sewer;

namespace
{

SewerLine SampleLine()
{
    SewerLine line;
    line.Project = {"Osiedle Zielone", "Kanał K1 – ul. Łąkowa", "Jan Żółć", "2026-12-16", ""};
    line.Defaults.Layers = 2;
    line.Defaults.SoilType = {3, 7, 15};
    line.Defaults.UnitWeight = {21.0f, 0.1f, 18.3f};
    line.Defaults.LayerBottom = {1.35f, 3.7f};
    line.Defaults.HasWater = true;
    line.Defaults.WaterLevel = 97.123456789012345;
    line.Defaults.Compaction = 90;
    line.Defaults.DiameterMm = 315.0f;
    line.Defaults.SN = 4.0f;
    line.Defaults.YoungModulus = 3200.0f;
    line.Defaults.SafetyFactor = 1.7f;
    Manhole first;
    first.Name = "S1";
    first.Chainage = 0.0;
    first.GroundLevel = 101.2;
    first.BottomLevel = 98.65;
    first.Overrides[static_cast<std::size_t>(ReachField::DiameterMm)] = 400.0;
    first.Overrides[static_cast<std::size_t>(ReachField::HasWater)] = 0.0;
    first.Overrides[static_cast<std::size_t>(ReachField::TrafficClass)] = 2.0;
    first.Overrides[static_cast<std::size_t>(ReachField::WaterLevel)] = 96.05;
    Manhole last;
    last.Name = "S2 \"stara\"";
    last.Chainage = 47.35;
    last.GroundLevel = 100.9;
    last.BottomLevel = 98.41;
    line.Manholes = {first, last};
    return line;
}

void ExpectSameLine(const SewerLine &expected, const SewerLine &actual)
{
    EXPECT_EQ(expected.Project.Project, actual.Project.Project);
    EXPECT_EQ(expected.Project.LineName, actual.Project.LineName);
    EXPECT_EQ(expected.Project.Author, actual.Project.Author);
    EXPECT_EQ(expected.Project.Date, actual.Project.Date);
    EXPECT_EQ(expected.Project.Checker, actual.Project.Checker);
    EXPECT_EQ(expected.SnClasses, actual.SnClasses);
    for (const ReachFieldInfo &info : ReachFields)
        EXPECT_EQ(FieldValue(expected.Defaults, info.Field),
                  FieldValue(actual.Defaults, info.Field))
            << info.Key;
    ASSERT_EQ(expected.Manholes.size(), actual.Manholes.size());
    for (std::size_t i = 0; i < expected.Manholes.size(); ++i) {
        const Manhole &e = expected.Manholes[i];
        const Manhole &a = actual.Manholes[i];
        EXPECT_EQ(e.Name, a.Name);
        EXPECT_EQ(e.Chainage, a.Chainage);
        EXPECT_EQ(e.GroundLevel, a.GroundLevel);
        EXPECT_EQ(e.BottomLevel, a.BottomLevel);
        EXPECT_EQ(e.StartBottom, a.StartBottom);
        EXPECT_EQ(e.EndBottom, a.EndBottom);
        EXPECT_EQ(e.InvertLevels, a.InvertLevels);
        EXPECT_EQ(e.Overrides, a.Overrides);
    }
}

// Writes the line, reads it back the same and writes that as before; the text written.
std::string ExpectKeptThroughWriteAndRead(const SewerLine &line)
{
    const std::string text = WriteLineJson(line);
    const LineFileResult read = ReadLineJson(text);
    EXPECT_TRUE(read.Line) << read.Error.Message();
    if (read.Line) {
        ExpectSameLine(line, *read.Line);
        EXPECT_EQ(text, WriteLineJson(*read.Line));
    }
    return text;
}

TEST(LineFile, KeepsEveryValueThroughWriteAndRead)
{
    const std::string text = ExpectKeptThroughWriteAndRead(SampleLine());
    // Floats are written as the shortest decimal that reads back as themselves.
    EXPECT_NE(std::string::npos, text.find("\"UnitWeight2\": 0.1,")) << text;
}

TEST(LineFile, AnEmptyLineAndOmittedDefaultsRead)
{
    const LineFileResult read = ReadLineJson(R"({"Format": "obliczenia-line", "Version": 1,
        "Project": {"Project": "", "LineName": "", "Author": "", "Date": ""},
        "Defaults": {"SN": 4}, "Manholes": []})");
    ASSERT_TRUE(read.Line) << read.Error.Message();
    ReachDesign expected;
    expected.SN = 4.0f;
    for (const ReachFieldInfo &info : ReachFields)
        EXPECT_EQ(FieldValue(expected, info.Field), FieldValue(read.Line->Defaults, info.Field));
    EXPECT_TRUE(read.Line->Manholes.empty());
}

// A valid file with one piece replaced.
std::string Replaced(const std::string &from, const std::string &to)
{
    std::string text = WriteLineJson(SampleLine());
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A valid file of `version` that lists its own SN classes.
std::string WithSnClasses(const std::string &list, int version = kSnClassesVersion)
{
    return Replaced("\"Version\": 1",
                    "\"Version\": " + std::to_string(version) + ", \"SnClasses\": " + list);
}

struct BadFile {
    const char *Name;
    std::string Text;
    std::size_t Line;
    std::size_t Manhole;
    const char *ManholeName;
    const char *Section;
    const char *Field;
    const char *Reason; // a part of the English reason
};

// A manhole whose name is nested `depth` lists deep.
std::string DeeplyNestedName(std::size_t depth)
{
    return R"({"Manholes":[{"Name":)" + std::string(depth, '[') + std::string(depth, ']') +
           R"(,"Chainage":0}]})";
}

// A line's own SN classes need the newer version; a line with the usual ones is written as
// before, so that earlier builds still read it.
TEST(LineFile, KeepsTheLinesOwnSnClassesAndWritesTheUsualOnesAsBefore)
{
    SewerLine own = SampleLine();
    own.SnClasses = {2.5f, 6.3f, 25.0f};
    const std::string text = ExpectKeptThroughWriteAndRead(own);
    EXPECT_NE(std::string::npos, text.find("\"Version\": 2")) << text;
    EXPECT_NE(std::string::npos, text.find("2.5,\n    6.3,\n    25")) << text;

    const std::string usual = WriteLineJson(SampleLine());
    EXPECT_NE(std::string::npos, usual.find("\"Version\": 1")) << usual;
    EXPECT_EQ(std::string::npos, usual.find("SnClasses")) << usual;
    const LineFileResult old = ReadLineJson(usual);
    ASSERT_TRUE(old.Line) << old.Error.Message();
    EXPECT_TRUE(std::ranges::equal(kDefaultSnClasses, old.Line->SnClasses));
    // The usual list given explicitly in a version 2 file reads the same.
    const LineFileResult explicitUsual = ReadLineJson(WithSnClasses("[2, 4, 8, 10, 12, 16]"));
    ASSERT_TRUE(explicitUsual.Line) << explicitUsual.Error.Message();
    EXPECT_EQ(old.Line->SnClasses, explicitUsual.Line->SnClasses);
}

// The checker is written only when the line names one, so a line without one stays readable
// by builds that know no checker; one that has it asks for the version that does.
TEST(LineFile, KeepsTheCheckerAndWritesALineWithoutOneAsBefore)
{
    SewerLine checked = SampleLine();
    checked.Project.Checker = "Anna Łęcka";
    const std::string text = ExpectKeptThroughWriteAndRead(checked);
    EXPECT_NE(std::string::npos, text.find("\"Version\": 3")) << text;
    EXPECT_NE(std::string::npos, text.find("\"Checker\": \"Anna Łęcka\"")) << text;
    const LineFileResult full = ReadFullLineJson(text);
    ASSERT_TRUE(full.Line) << full.Error.Message();
    EXPECT_EQ(full.Line->Project, checked.Project);

    const std::string plain = WriteLineJson(SampleLine());
    EXPECT_EQ(std::string::npos, plain.find("Checker")) << plain;
    EXPECT_NE(std::string::npos, plain.find("\"Version\": 1")) << plain;

    // A checker in a file of an older version is a key that version does not have.
    std::string older = text;
    older.replace(older.find("\"Version\": 3"), 12, "\"Version\": 2");
    const LineFileResult old = ReadLineJson(older);
    ASSERT_FALSE(old.Line);
    EXPECT_EQ(old.Error.Section, "Project");
    EXPECT_EQ(old.Error.Field, "Checker");
    EXPECT_EQ(old.Error.Reason, "unknown field");
}

// A reach's own levels and the inverts' mark are written only where a manhole has them, in the
// version that holds them; a line without them is written as before, and an older version with
// them is refused as one with any key it does not have.
TEST(LineFile, KeepsAReachsOwnLevelsInTheVersionThatHoldsThem)
{
    SewerLine drop = SampleLine();
    drop.Manholes[0].StartBottom = 98.9;
    drop.Manholes[0].EndBottom = 98.83;
    drop.Manholes[1].InvertLevels = true;
    const std::string text = ExpectKeptThroughWriteAndRead(drop);
    EXPECT_NE(std::string::npos, text.find("\"Version\": " + std::to_string(kReachLevelsVersion)))
        << text;
    for (const char *written :
         {"\"StartBottomLevel\": 98.9,", "\"EndBottomLevel\": 98.83,", "\"InvertLevels\": true"})
        EXPECT_NE(std::string::npos, text.find(written)) << written;
    const LineFileResult full = ReadFullLineJson(text);
    ASSERT_TRUE(full.Line) << full.Error.Message();
    EXPECT_TRUE(*full.Line == drop);

    const std::string plain = WriteLineJson(SampleLine());
    for (const char *key : {"StartBottomLevel", "EndBottomLevel", "InvertLevels"})
        EXPECT_EQ(std::string::npos, plain.find(key)) << key;
    EXPECT_NE(std::string::npos, plain.find("\"Version\": 1")) << plain;

    for (const int older : {1, kCheckerVersion}) {
        SCOPED_TRACE(older);
        std::string old = text;
        old.replace(old.find("\"Version\": 4"), 12, "\"Version\": " + std::to_string(older));
        const LineFileResult read = ReadLineJson(old);
        ASSERT_FALSE(read.Line);
        EXPECT_EQ(1u, read.Error.Manhole);
        EXPECT_EQ("S1", read.Error.ManholeName);
        EXPECT_EQ("StartBottomLevel", read.Error.Field);
        EXPECT_EQ("unknown field", read.Error.Reason);
    }
    // The mark alone asks for the version too; it takes true or false only.
    SewerLine marked = SampleLine();
    marked.Manholes[1].InvertLevels = true;
    std::string old = WriteLineJson(marked);
    old.replace(old.find("\"Version\": 4"), 12, "\"Version\": 3");
    EXPECT_EQ("InvertLevels", ReadLineJson(old).Error.Field);
    std::string number = WriteLineJson(marked);
    number.replace(number.find("\"InvertLevels\": true"), 20, "\"InvertLevels\": 1");
    const LineFileResult notFlag = ReadLineJson(number);
    ASSERT_FALSE(notFlag.Line);
    EXPECT_EQ("InvertLevels", notFlag.Error.Field);
    EXPECT_NE(std::string::npos, notFlag.Error.Reason.find("true or false"));
}

// A file of an earlier version reads as it did, by both readers, and is written back in its
// version: the example line, version 1, with no level of a reach's own.
TEST(LineFile, AnOlderFileReadsAndWritesBackUnchanged)
{
    std::ifstream file(OBL_EXAMPLES_DIR "/line-k1.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(text.empty());
    const LineFileResult read = ReadLineJson(text);
    ASSERT_TRUE(read.Line) << read.Error.Message();
    const LineFileResult full = ReadFullLineJson(text);
    ASSERT_TRUE(full.Line) << full.Error.Message();
    EXPECT_TRUE(*read.Line == *full.Line);
    EXPECT_TRUE(std::ranges::none_of(read.Line->Manholes, [](const Manhole &m) {
        return m.StartBottom || m.EndBottom || m.InvertLevels;
    }));
    const std::string written = WriteLineJson(*read.Line);
    EXPECT_NE(std::string::npos, written.find("\"Version\": 1,"));
    for (const char *key : {"StartBottomLevel", "EndBottomLevel", "InvertLevels"})
        EXPECT_EQ(std::string::npos, written.find(key)) << key;
    const LineFileResult again = ReadLineJson(written);
    ASSERT_TRUE(again.Line) << again.Error.Message();
    EXPECT_TRUE(*again.Line == *read.Line);
}

TEST(LineFile, RefusesAWrongFileSayingWhereAndWhy)
{
    const BadFile cases[] = {
        {"empty", " \n", 0, 0, "", "", "", "not a line file: it is empty"},
        {"UTF-16", std::string("\xFF\xFE{\0\"\0", 6), 0, 0, "", "", "", "UTF-16"},
        {"null", "null", 0, 0, "", "", "", "not a line file: JSON holding null"},
        {"a number", "42", 0, 0, "", "", "", "not a line file: JSON holding a number"},
        {"a list", "[1, 2]", 0, 0, "", "", "", "not a line file: JSON holding a list"},
        {"broken on line 3", "{\n\"Format\": \"obliczenia-line\",\n\"Version\" 1}", 3, 0, "", "",
         "Version", "not valid JSON"},
        {"invalid UTF-8", Replaced("Jan", "\xC3\x28"), 7, 0, "", "Project", "Author",
         "not valid JSON"},
        {"nested 40,000 deep", DeeplyNestedName(40000), 1, 0, "", "", "", "nested deeper"},
        {"nested one too deep", DeeplyNestedName(kMaxLineFileDepth - 2), 1, 0, "", "", "",
         "nested deeper"},
        {"another JSON file", R"({"name": "x"})", 0, 0, "", "", "Format", "not a line file"},
        {"newer version",
         Replaced("\"Version\": 1", "\"Version\": " + std::to_string(kLineFileVersion + 1)), 0, 0,
         "", "", "Version", "newer version"},
        {"SN classes in a version 1 file", WithSnClasses("[4, 8]", 1), 0, 0, "", "", "SnClasses",
         "unknown field"},
        {"SN classes not a list", WithSnClasses("8"), 0, 0, "", "", "SnClasses", "must be a list"},
        {"no SN class", WithSnClasses("[]"), 0, 0, "", "", "SnClasses", "at least one class"},
        {"SN class of zero", WithSnClasses("[0, 4]"), 0, 0, "", "", "SnClasses", "above 0"},
        {"SN class beyond a float", WithSnClasses("[4, 1e300]"), 0, 0, "", "", "SnClasses",
         "out of range"},
        {"SN class as text", WithSnClasses("[4, \"8\"]"), 0, 0, "", "", "SnClasses",
         "must be a number, not a text"},
        {"SN classes descending", WithSnClasses("[8, 4]"), 0, 0, "", "", "SnClasses",
         "ascending order"},
        {"SN class twice", WithSnClasses("[4, 4]"), 0, 0, "", "", "SnClasses", "ascending order"},
        {"no manholes", Replaced("\"Manholes\"", "\"Manholez\""), 0, 0, "", "", "Manholez",
         "unknown field"},
        {"mistyped default", Replaced("\"SN\": 4.0", "\"Sn\": 4.0"), 0, 0, "", "Defaults", "Sn",
         "unknown field"},
        {"text for a number", Replaced("\"Compaction\": 90", "\"Compaction\": \"90\""), 0, 0, "",
         "Defaults", "Compaction", "must be a number, not a text"},
        {"fraction for a whole number", Replaced("\"Layers\": 2", "\"Layers\": 2.5"), 0, 0, "",
         "Defaults", "Layers", "must be a whole number"},
        {"whole number too large", Replaced("\"Layers\": 2", "\"Layers\": 2000000000"), 0, 0, "",
         "Defaults", "Layers", "whole number out of range"},
        {"number for a flag", Replaced("\"HasWater\": true", "\"HasWater\": 1"), 0, 0, "",
         "Defaults", "HasWater", "true or false"},
        {"number too large", Replaced("\"SN\": 4.0", "\"SN\": 1e999"), 31, 0, "", "Defaults", "SN",
         "out of range"},
        {"number too large in a manhole",
         Replaced("\"TrafficClass\": 2", "\"TrafficClass\": -1e400"), 45, 1, "S1", "",
         "TrafficClass", "out of range"},
        {"key twice", Replaced("\"SN\": 4.0", "\"SN\": 4.0, \"SN\": 8.0"), 0, 0, "", "Defaults",
         "SN", "given twice"},
        {"manhole key twice", Replaced("\"Chainage\": 47.35,", "\"Chainage\": 1, \"Chainage\": 2,"),
         0, 2, "S2 \"stara\"", "", "Chainage", "given twice"},
        {"manhole without chainage", Replaced("\"Chainage\": 47.35,", ""), 0, 2, "S2 \"stara\"", "",
         "Chainage", "missing"},
        {"manhole override mistyped", Replaced("\"TrafficClass\": 2", "\"Traffic\": 2"), 0, 1, "S1",
         "", "Traffic", "unknown field"},
        {"manhole not an object", Replaced("\"Manholes\": [", "\"Manholes\": [7,"), 0, 1, "", "",
         "Manholes", "must be an object"},
        {"project text missing", Replaced("\"Author\": \"Jan Żółć\",", ""), 0, 0, "", "Project",
         "Author", "missing"},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.Name);
        const LineFileResult read = ReadLineJson(c.Text);
        ASSERT_FALSE(read.Line);
        const LineFileError &e = read.Error;
        EXPECT_EQ(c.Line, e.Line);
        EXPECT_EQ(c.Manhole, e.Manhole);
        EXPECT_EQ(c.ManholeName, e.ManholeName);
        EXPECT_EQ(c.Section, e.Section);
        EXPECT_EQ(c.Field, e.Field);
        EXPECT_NE(std::string::npos, e.Reason.find(c.Reason)) << e.Reason;
        EXPECT_FALSE(e.ReasonPl.empty());
    }
}

// A line file's nesting at the limit still reads as far as its content goes.
TEST(LineFile, NestingAtTheLimitReachesTheContentCheck)
{
    const LineFileResult read = ReadLineJson(DeeplyNestedName(kMaxLineFileDepth - 3));
    ASSERT_FALSE(read.Line);
    EXPECT_EQ("Format", read.Error.Field);
}

TEST(LineFile, ErrorMessagesNameThePlaceInBothLanguages)
{
    struct Case {
        LineFileError Error;
        const char *English;
        const char *Polish;
    };
    const Case cases[] = {
        {{0, 4, "S4", "", "SN", "must be a number, not a text", "wymagana liczba, a jest tekst"},
         "manhole 4 (S4): SN: must be a number, not a text",
         "studnia 4 (S4): SN: wymagana liczba, a jest tekst"},
        {{12, 0, "", "", "", "not valid JSON", "to nie jest poprawny JSON"},
         "line 12: not valid JSON",
         "wiersz 12: to nie jest poprawny JSON"},
        {{31, 0, "", "Defaults", "SN", "number out of range", "liczba poza zakresem"},
         "line 31: defaults: SN: number out of range",
         "wiersz 31: wartości domyślne: SN: liczba poza zakresem"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.English, c.Error.Message());
        EXPECT_EQ(c.Polish, c.Error.MessagePl());
    }
}

} // namespace
