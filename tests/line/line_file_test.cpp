// The line file keeps every value through a write and a read, and a wrong file is refused
// with the place and the reason.
#include "branch_project.h"
#include "line/line_file.h"
#include "line/plain_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using namespace sewer;
using sewer::test::BranchProject;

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
    const std::string text = WriteProjectJson(ProjectOfLine(line));
    const ProjectFileResult read = ReadProjectJson(text);
    EXPECT_TRUE(read.Project) << read.Error.Message();
    if (read.Project) {
        EXPECT_EQ(1u, read.Project->Lines.size());
        ExpectSameLine(line, read.Project->Lines.front());
        EXPECT_EQ(text, WriteProjectJson(ProjectOfLine(read.Project->Lines.front())));
    }
    return text;
}

// A file of one line as the versions before projects wrote it, with `root` keys and `project`
// keys added.
std::string OldFile(int version, const std::string &root = "", const std::string &project = "")
{
    return R"({"Format": "obliczenia-line", "Version": )" + std::to_string(version) + root +
           R"(, "Project": {"Project": "P", "LineName": "K1", "Author": "", "Date": "")" + project +
           R"(}, "Defaults": {"SN": 4}, "Manholes": [
        {"Name": "S1", "Chainage": 0, "GroundLevel": 101.2, "BottomLevel": 98.65,
         "Overrides": {"DiameterMm": 400}},
        {"Name": "S2", "Chainage": 47.35, "GroundLevel": 100.9, "BottomLevel": 98.41}]})";
}

TEST(LineFile, KeepsEveryValueThroughWriteAndRead)
{
    const std::string text = ExpectKeptThroughWriteAndRead(SampleLine());
    // Floats are written as the shortest decimal that reads back as themselves.
    EXPECT_NE(std::string::npos, text.find("\"UnitWeight2\": 0.1,")) << text;
}

TEST(LineFile, AnEmptyLineAndOmittedDefaultsRead)
{
    const ProjectFileResult read = ReadProjectJson(R"({"Format": "obliczenia-line", "Version": 1,
        "Project": {"Project": "", "LineName": "", "Author": "", "Date": ""},
        "Defaults": {"SN": 4}, "Manholes": []})");
    ASSERT_TRUE(read.Project) << read.Error.Message();
    ReachDesign expected;
    expected.SN = 4.0f;
    const SewerLine &line = read.Project->Lines.at(0);
    for (const ReachFieldInfo &info : ReachFields)
        EXPECT_EQ(FieldValue(expected, info.Field), FieldValue(line.Defaults, info.Field));
    EXPECT_TRUE(line.Manholes.empty());
}

// The refusal at the place `want` gives, its English reason holding `want`'s, with a Polish one.
void ExpectRefusal(const LineFileError &want, const LineFileError &got)
{
    EXPECT_EQ(want.Line, got.Line);
    EXPECT_EQ(want.LinePosition, got.LinePosition);
    EXPECT_EQ(want.LineName, got.LineName);
    EXPECT_EQ(want.Manhole, got.Manhole);
    EXPECT_EQ(want.ManholeName, got.ManholeName);
    EXPECT_EQ(want.Section, got.Section);
    EXPECT_EQ(want.Field, got.Field);
    EXPECT_NE(std::string::npos, got.Reason.find(want.Reason)) << got.Reason;
    EXPECT_FALSE(got.ReasonPl.empty());
}

// A valid file with one piece replaced.
std::string Replaced(const std::string &from, const std::string &to)
{
    std::string text = WriteProjectJson(ProjectOfLine(SampleLine()));
    const std::size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A valid file that lists its own SN classes.
std::string WithSnClasses(const std::string &list)
{
    return Replaced("\"Version\": 5", "\"Version\": 5, \"SnClasses\": " + list);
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
    std::size_t LinePosition = 0;
    const char *LineName = nullptr; // nothing: the sample line's name when in a line
};

// A manhole whose name is nested `depth` lists deep.
std::string DeeplyNestedName(std::size_t depth)
{
    return R"({"Manholes":[{"Name":)" + std::string(depth, '[') + std::string(depth, ']') +
           R"(,"Chainage":0}]})";
}

// A project's own SN classes are written only when they are not the usual ones; earlier
// versions read them from version 2 on.
TEST(LineFile, KeepsTheOwnSnClassesAndWritesTheUsualOnesAsNone)
{
    SewerLine own = SampleLine();
    own.SnClasses = {2.5f, 6.3f, 25.0f};
    const std::string text = ExpectKeptThroughWriteAndRead(own);
    EXPECT_NE(std::string::npos, text.find("\"Version\": 5")) << text;
    EXPECT_NE(std::string::npos, text.find("2.5,\n    6.3,\n    25")) << text;

    const std::string usual = WriteProjectJson(ProjectOfLine(SampleLine()));
    EXPECT_EQ(std::string::npos, usual.find("SnClasses")) << usual;
    const ProjectFileResult read = ReadProjectJson(usual);
    ASSERT_TRUE(read.Project) << read.Error.Message();
    EXPECT_TRUE(std::ranges::equal(kDefaultSnClasses, read.Project->Lines.at(0).SnClasses));
    // The usual list given explicitly reads the same, in a project and in a version 2 file.
    for (const std::string &explicitUsual :
         {WithSnClasses("[2, 4, 8, 10, 12, 16]"),
          OldFile(kSnClassesVersion, R"(, "SnClasses": [2, 4, 8, 10, 12, 16])")}) {
        const ProjectFileResult again = ReadProjectJson(explicitUsual);
        ASSERT_TRUE(again.Project) << again.Error.Message();
        EXPECT_EQ(read.Project->SnClasses, again.Project->SnClasses);
        EXPECT_EQ(read.Project->Lines.at(0).SnClasses, again.Project->Lines.at(0).SnClasses);
    }
}

// The checker is written only when the project names one; an earlier version that has no
// checker refuses one.
TEST(LineFile, KeepsTheCheckerAndWritesNoneWithoutOne)
{
    SewerLine checked = SampleLine();
    checked.Project.Checker = "Anna Łęcka";
    const std::string text = ExpectKeptThroughWriteAndRead(checked);
    EXPECT_NE(std::string::npos, text.find("\"Checker\": \"Anna Łęcka\"")) << text;
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_TRUE(full.Project) << full.Error.Message();
    EXPECT_EQ(full.Project->Lines.at(0).Project, checked.Project);

    const std::string plain = WriteProjectJson(ProjectOfLine(SampleLine()));
    EXPECT_EQ(std::string::npos, plain.find("Checker")) << plain;

    const ProjectFileResult old =
        ReadProjectJson(OldFile(kCheckerVersion - 1, "", R"(, "Checker": "A")"));
    ASSERT_FALSE(old.Project);
    EXPECT_EQ(old.Error.Section, "Project");
    EXPECT_EQ(old.Error.Field, "Checker");
    EXPECT_EQ(old.Error.Reason, "unknown field");
    const ProjectFileResult version3 =
        ReadProjectJson(OldFile(kCheckerVersion, "", R"(, "Checker": "A")"));
    ASSERT_TRUE(version3.Project) << version3.Error.Message();
    EXPECT_EQ("A", version3.Project->Project.Checker);
}

// A reach's own levels and the inverts' mark are written only where a manhole has them; a file of
// one line of an older version than theirs is refused with them, as with any key it does not have.
TEST(LineFile, KeepsAReachsOwnLevelsWhereAManholeHasThem)
{
    SewerLine drop = SampleLine();
    drop.Manholes[0].StartBottom = 98.9;
    drop.Manholes[0].EndBottom = 98.83;
    drop.Manholes[1].InvertLevels = true;
    const std::string text = ExpectKeptThroughWriteAndRead(drop);
    for (const char *written :
         {"\"StartBottomLevel\": 98.9,", "\"EndBottomLevel\": 98.83,", "\"InvertLevels\": true"})
        EXPECT_NE(std::string::npos, text.find(written)) << written;
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_TRUE(full.Project) << full.Error.Message();
    EXPECT_TRUE(full.Project->Lines.front() == drop);

    const std::string plain = WriteProjectJson(ProjectOfLine(SampleLine()));
    for (const char *key : {"StartBottomLevel", "EndBottomLevel", "InvertLevels"})
        EXPECT_EQ(std::string::npos, plain.find(key)) << key;

    const auto withKey = [](int version, const std::string &key) {
        std::string old = OldFile(version);
        const std::string at = "\"BottomLevel\": 98.65,";
        old.replace(old.find(at), at.size(), "\"BottomLevel\": 98.65, " + key + ",");
        return old;
    };
    for (const int older : {1, kCheckerVersion}) {
        SCOPED_TRACE(older);
        const ProjectFileResult read =
            ReadProjectJson(withKey(older, R"("StartBottomLevel": 98.9)"));
        ASSERT_FALSE(read.Project);
        EXPECT_EQ(1u, read.Error.Manhole);
        EXPECT_EQ("S1", read.Error.ManholeName);
        EXPECT_EQ("StartBottomLevel", read.Error.Field);
        EXPECT_EQ("unknown field", read.Error.Reason);
    }
    const ProjectFileResult version4 =
        ReadProjectJson(withKey(kReachLevelsVersion, R"("StartBottomLevel": 98.9)"));
    ASSERT_TRUE(version4.Project) << version4.Error.Message();
    EXPECT_EQ(98.9, version4.Project->Lines.front().Manholes[0].StartBottom);
    // The mark alone asks for the version too; it takes true or false only.
    EXPECT_EQ("InvertLevels",
              ReadProjectJson(withKey(kCheckerVersion, R"("InvertLevels": true)")).Error.Field);
    const ProjectFileResult notFlag =
        ReadProjectJson(withKey(kReachLevelsVersion, R"("InvertLevels": 1)"));
    ASSERT_FALSE(notFlag.Project);
    EXPECT_EQ("InvertLevels", notFlag.Error.Field);
    EXPECT_NE(std::string::npos, notFlag.Error.Reason.find("true or false"));
}

// The example line, version 1, with no level of a reach's own, reads alike by both readers.
TEST(LineFile, AnOlderFileReadsAlikeByBothReaders)
{
    std::ifstream file(OBL_EXAMPLES_DIR "/line-k1.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(text.empty());
    const ProjectFileResult read = ReadProjectJson(text);
    ASSERT_TRUE(read.Project) << read.Error.Message();
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_TRUE(full.Project) << full.Error.Message();
    EXPECT_TRUE(*read.Project == *full.Project);
    EXPECT_TRUE(std::ranges::none_of(read.Project->Lines.front().Manholes, [](const Manhole &m) {
        return m.StartBottom || m.EndBottom || m.InvertLevels;
    }));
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
        {"invalid UTF-8", Replaced("Jan", "\xC3\x28"), 6, 0, "", "Project", "Author",
         "not valid JSON"},
        {"nested 40,000 deep", DeeplyNestedName(40000), 1, 0, "", "", "", "nested deeper"},
        {"nested one too deep", DeeplyNestedName(kMaxLineFileDepth - 2), 1, 0, "", "", "",
         "nested deeper"},
        {"another JSON file", R"({"name": "x"})", 0, 0, "", "", "Format", "not a line file"},
        {"newer version", Replaced("\"Version\": 5", "\"Version\": 6"), 0, 0, "", "", "Version",
         "newer version"},
        {"SN classes in a version 1 file", OldFile(1, R"(, "SnClasses": [4, 8])"), 0, 0, "", "",
         "SnClasses", "unknown field"},
        {"lines in a file of one line", OldFile(kReachLevelsVersion, R"(, "Lines": [])"), 0, 0, "",
         "", "Lines", "unknown field"},
        {"manholes outside a line", Replaced("\"Lines\"", "\"Manholes\": [], \"Lines\""), 0, 0, "",
         "", "Manholes", "unknown field"},
        {"a line name in the project data",
         Replaced("\"Author\"", "\"LineName\": \"K1\", \"Author\""), 0, 0, "", "Project",
         "LineName", "unknown field"},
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
         "unknown field", 1},
        {"no lines", Replaced("\"Lines\"", "\"Linez\""), 0, 0, "", "", "Linez", "unknown field"},
        {"lines not a list",
         R"({"Format": "obliczenia-line", "Version": 5, "Defaults": {}, "Lines": {},
             "Project": {"Project": "", "Author": "", "Date": ""}})",
         0, 0, "", "", "Lines", "must be a list"},
        {"a line not an object", Replaced("\"Lines\": [", "\"Lines\": [7,"), 0, 0, "", "", "Lines",
         "must be an object", 1, ""},
        {"a line without a name", Replaced("\"Name\": \"Kanał", "\"Nam\": \"Kanał"), 0, 0, "", "",
         "Name", "missing", 1, ""},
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
        {"number too large", Replaced("\"SN\": 4.0", "\"SN\": 1e999"), 30, 0, "", "Defaults", "SN",
         "out of range"},
        {"number too large in a manhole",
         Replaced("\"TrafficClass\": 2", "\"TrafficClass\": -1e400"), 47, 1, "S1", "",
         "TrafficClass", "out of range", 1},
        {"key twice", Replaced("\"SN\": 4.0", "\"SN\": 4.0, \"SN\": 8.0"), 0, 0, "", "Defaults",
         "SN", "given twice"},
        {"manhole key twice", Replaced("\"Chainage\": 47.35,", "\"Chainage\": 1, \"Chainage\": 2,"),
         0, 2, "S2 \"stara\"", "", "Chainage", "given twice", 1},
        {"manhole without chainage", Replaced("\"Chainage\": 47.35,", ""), 0, 2, "S2 \"stara\"", "",
         "Chainage", "missing", 1},
        {"manhole override mistyped", Replaced("\"TrafficClass\": 2", "\"Traffic\": 2"), 0, 1, "S1",
         "", "Traffic", "unknown field", 1},
        {"manhole not an object", Replaced("\"Manholes\": [", "\"Manholes\": [7,"), 0, 1, "", "",
         "Manholes", "must be an object", 1},
        {"project text missing", Replaced("\"Author\": \"Jan Żółć\",", ""), 0, 0, "", "Project",
         "Author", "missing"},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.Name);
        const ProjectFileResult read = ReadProjectJson(c.Text);
        ASSERT_FALSE(read.Project);
        const std::string line = !c.LinePosition ? ""
                                 : c.LineName    ? c.LineName
                                                 : SampleLine().Project.LineName;
        ExpectRefusal({c.Line, c.Manhole, c.ManholeName, c.Section, c.Field, c.Reason, "",
                       c.LinePosition, line},
                      read.Error);
    }
}

// A line file's nesting at the limit still reads as far as its content goes.
TEST(LineFile, NestingAtTheLimitReachesTheContentCheck)
{
    const ProjectFileResult read = ReadProjectJson(DeeplyNestedName(kMaxLineFileDepth - 3));
    ASSERT_FALSE(read.Project);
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

// Every line with its name, own defaults and links, the shared data once, through a write
// and a read; the text written again is the same.
TEST(ProjectFile, KeepsEveryLineThroughWriteAndRead)
{
    SewerProject project = BranchProject();
    SewerLine leaving;
    leaving.Project.LineName = "K2";
    leaving.Manholes = {Hole("S3", 0.0, 100.7, 98.1), Hole("D1", 51.0, 100.2, 97.6)};
    leaving.From = LineLink{"K1", "S3"};
    project.Lines.push_back(leaving);
    ShareProjectData(project);

    const std::string text = WriteProjectJson(project);
    const ProjectFileResult read = ReadProjectJson(text);
    ASSERT_TRUE(read.Project) << read.Error.Message();
    EXPECT_TRUE(*read.Project == project);
    EXPECT_EQ(text, WriteProjectJson(*read.Project));
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_TRUE(full.Project) << full.Error.Message();
    EXPECT_TRUE(*full.Project == project);
    // Each line carries what it shares, its own defaults where it has them.
    EXPECT_EQ(read.Project->Lines[1].Defaults.DiameterMm, 200.0f);
    EXPECT_EQ(read.Project->Lines[2].Defaults, project.Defaults);
    EXPECT_EQ(read.Project->Lines[2].Project.Checker, "Anna Łęcka");

    EXPECT_NE(std::string::npos, text.find("\"Version\": 5")) << text;
    EXPECT_EQ(std::string::npos, text.find("LineName")) << text;
    std::size_t defaults = 0;
    for (std::size_t at = text.find("\"Defaults\""); at != std::string::npos;
         at = text.find("\"Defaults\"", at + 1))
        ++defaults;
    EXPECT_EQ(2u, defaults) << "the project's and the branch's own";
}

// A file of an earlier version holds one line: it opens as a project of that line, named as
// the file named it, and saving it writes the project's version.
TEST(ProjectFile, AnOldLineFileOpensAsAProjectOfThatLine)
{
    std::ifstream file(OBL_EXAMPLE_LINE, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    ASSERT_NE(std::string::npos, text.find("\"Version\": 1"));
    const ProjectFileResult read = ReadProjectJson(text);
    ASSERT_TRUE(read.Project) << read.Error.Message();
    const SewerProject &project = *read.Project;
    ASSERT_EQ(1u, project.Lines.size());
    const SewerLine &line = project.Lines[0];
    EXPECT_EQ("Kanał K1", line.Project.LineName);
    EXPECT_EQ("", project.Project.LineName);
    EXPECT_EQ("Osiedle Zielone, kanalizacja sanitarna", project.Project.Project);
    EXPECT_EQ("inż. Anna Nowak", line.Project.Author);
    EXPECT_FALSE(line.OwnDefaults);
    EXPECT_EQ(project.Defaults, line.Defaults);
    EXPECT_EQ(3, line.Defaults.Layers);
    EXPECT_EQ(0.8f, line.Defaults.LayerBottom[0]);
    EXPECT_TRUE(line.Defaults.HasWater);
    ASSERT_EQ(20u, line.Manholes.size());
    EXPECT_EQ("K1-1", line.Manholes.front().Name);
    EXPECT_EQ("K1-20", line.Manholes.back().Name);
    EXPECT_FALSE(line.From || line.Into);
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_TRUE(full.Project) << full.Error.Message();
    EXPECT_TRUE(*full.Project == project);

    const std::string saved = WriteProjectJson(project);
    EXPECT_NE(std::string::npos, saved.find("\"Version\": 5"));
    const ProjectFileResult again = ReadProjectJson(saved);
    ASSERT_TRUE(again.Project) << again.Error.Message();
    EXPECT_TRUE(*again.Project == project);

    // A version 1 file of the fixture above: its line as the file gives it.
    const ProjectFileResult old = ReadProjectJson(OldFile(1));
    ASSERT_TRUE(old.Project) << old.Error.Message();
    const SewerLine &k1 = old.Project->Lines.at(0);
    EXPECT_EQ("K1", k1.Project.LineName);
    EXPECT_EQ("P", k1.Project.Project);
    EXPECT_EQ(4.0f, k1.Defaults.SN);
    ASSERT_EQ(2u, k1.Manholes.size());
    EXPECT_EQ(98.41, k1.Manholes[1].BottomLevel);
    EXPECT_EQ(400.0, k1.Manholes[0].Overrides[static_cast<std::size_t>(ReachField::DiameterMm)]);
    // Every version before the project's holds one line, read alike.
    for (int version = 2; version < kProjectVersion; ++version) {
        const ProjectFileResult same = ReadProjectJson(OldFile(version));
        ASSERT_TRUE(same.Project) << version << ": " << same.Error.Message();
        EXPECT_TRUE(*same.Project == *old.Project) << version;
    }
}

// The example project reads in one pass, and saving it changes nothing.
TEST(ProjectFile, TheExampleProjectIsAsTheProgramWritesIt)
{
    std::ifstream file(OBL_EXAMPLE_PROJECT, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    ASSERT_TRUE(ReadPlainProjectJson(text));
    const ProjectFileResult read = ReadProjectJson(text);
    ASSERT_TRUE(read.Project) << read.Error.Message();
    ASSERT_EQ(2u, read.Project->Lines.size());
    EXPECT_EQ((LineLink{"K1", "K1-11"}), read.Project->Lines[1].Into);
    EXPECT_EQ(text, WriteProjectJson(*read.Project));
}

// A lone line needs no name to be told apart or linked to: a line file's unnamed line is saved
// and opens again.
TEST(ProjectFile, ALoneLineMayGoUnnamed)
{
    SewerLine line;
    line.Manholes = {Hole("A", 0.0, 100.0, 98.0), Hole("B", 30.0, 100.0, 97.8)};
    const ProjectFileResult read = ReadProjectJson(WriteProjectJson(ProjectOfLine(line)));
    ASSERT_TRUE(read.Project) << read.Error.Message();
    EXPECT_TRUE(read.Project->Lines.at(0) == line);
}

// What no project can hold, refused naming the line (and the manhole of a linked end).
TEST(ProjectFile, RefusesNamesAndLinksNamingTheLine)
{
    const struct {
        const char *What;
        std::function<void(SewerProject &)> Edit;
        std::size_t LinePosition;
        const char *LineName;
        const char *Field;
        std::size_t Manhole;
        const char *ManholeName;
        const char *Reason;
    } cases[] = {
        {"no line", [](SewerProject &p) { p.Lines.clear(); }, 0, "", "Lines", 0, "", "no line"},
        {"an unnamed line among several", [](SewerProject &p) { p.Lines[1].Project.LineName = ""; },
         2, "", "Name", 0, "", "needs a name"},
        {"a name twice", [](SewerProject &p) { p.Lines[1].Project.LineName = "K1"; }, 2, "K1",
         "Name", 0, "", "line 1 has this name too"},
        {"a link to no line", [](SewerProject &p) { p.Lines[1].Into->Line = "K9"; }, 2,
         "K1.1 – ul. Łąkowa", "Into", 0, "", "no line named K9"},
        {"a link to no manhole of the line",
         [](SewerProject &p) { p.Lines[1].Into->Manhole = "S9"; }, 2, "K1.1 – ul. Łąkowa", "Into",
         0, "", "no manhole S9 of line K1"},
        {"a link to itself",
         [](SewerProject &p) {
             p.Lines[1].Into = LineLink{"K1.1 – ul. Łąkowa", "B1"};
         },
         2, "K1.1 – ul. Łąkowa", "Into", 0, "", "to itself"},
        {"a shared manhole at two ground levels",
         [](SewerProject &p) { p.Lines[1].Manholes[1].GroundLevel = 101.05; }, 2,
         "K1.1 – ul. Łąkowa", "Into", 2, "S2", "ground level 101.05 differs from 101 at S2"},
        {"a linked line without manholes", [](SewerProject &p) { p.Lines[1].Manholes.clear(); }, 2,
         "K1.1 – ul. Łąkowa", "Into", 0, "", "no manhole to link"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        SewerProject project = BranchProject();
        c.Edit(project);
        const std::string text = WriteProjectJson(project);
        for (const ProjectFileResult &read : {ReadProjectJson(text), ReadFullProjectJson(text)}) {
            ASSERT_FALSE(read.Project);
            ExpectRefusal({0, c.Manhole, c.ManholeName, "", c.Field, c.Reason, "", c.LinePosition,
                           c.LineName},
                          read.Error);
        }
    }

    // The linked end's own name is the line's label for the manhole the link names.
    SewerProject labelled = BranchProject();
    labelled.Lines[1].Manholes.back().Name = "S2 (K1)";
    const ProjectFileResult read = ReadProjectJson(WriteProjectJson(labelled));
    ASSERT_TRUE(read.Project) << read.Error.Message();
    EXPECT_TRUE(*read.Project == labelled);

    SewerProject project = BranchProject();
    project.Lines[1].Manholes[1].GroundLevel = 101.05;
    const LineFileError error = ReadProjectJson(WriteProjectJson(project)).Error;
    EXPECT_EQ("sewer line K1.1 – ul. Łąkowa (2), manhole 2 (S2): Into: ground level 101.05 "
              "differs from 101 at S2 of line K1: one manhole has one ground level",
              error.Message());
    EXPECT_EQ("linia K1.1 – ul. Łąkowa (2), studnia 2 (S2): Into: rzędna terenu 101,05 różni się "
              "od 101 w studni S2 linii K1: jedna studnia ma jedną rzędną terenu",
              error.MessagePl());
}

// What the parser refuses inside a line names the line as far as it was read.
TEST(ProjectFile, ASyntaxErrorInALineNamesIt)
{
    std::string text = WriteProjectJson(BranchProject());
    const std::size_t at = text.find("\"Chainage\": 32.25");
    ASSERT_NE(std::string::npos, at);
    text.replace(at, 18, "\"Chainage\": 1e999");
    const ProjectFileResult read = ReadProjectJson(text);
    ASSERT_FALSE(read.Project);
    EXPECT_EQ(2u, read.Error.LinePosition);
    EXPECT_EQ("K1.1 – ul. Łąkowa", read.Error.LineName);
    EXPECT_EQ(2u, read.Error.Manhole);
    EXPECT_EQ("S2", read.Error.ManholeName);
    EXPECT_EQ("Chainage", read.Error.Field);
    EXPECT_NE(0u, read.Error.Line);
    EXPECT_NE(std::string::npos, read.Error.MessagePl().find(
                                     "linia K1.1 – ul. Łąkowa (2), studnia 2 (S2): Chainage: "));
}

} // namespace
