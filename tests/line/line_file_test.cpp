// The line file keeps every value through a write and a read, and a wrong file is refused
// with the place and the reason.
#include "line/line_file.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

SewerLine SampleLine()
{
    SewerLine line;
    line.Project = {"Osiedle Zielone", "Kanał K1 – ul. Łąkowa", "Jan Żółć", "2026-12-16"};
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
        EXPECT_EQ(e.Overrides, a.Overrides);
    }
}

TEST(LineFile, KeepsEveryValueThroughWriteAndRead)
{
    const SewerLine line = SampleLine();
    const std::string text = WriteLineJson(line);
    const LineFileResult read = ReadLineJson(text);
    ASSERT_TRUE(read.Line) << read.Error.Message();
    ExpectSameLine(line, *read.Line);
    // Floats are written as the shortest decimal that reads back as themselves.
    EXPECT_NE(std::string::npos, text.find("\"UnitWeight2\": 0.1,")) << text;
    EXPECT_EQ(text, WriteLineJson(*read.Line));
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

struct BadFile {
    const char *Name;
    std::string Text;
    std::size_t Line;
    std::size_t Manhole;
    const char *ManholeName;
    const char *Field;
    const char *Reason; // a part of the English reason
};

TEST(LineFile, RefusesAWrongFileSayingWhereAndWhy)
{
    const BadFile cases[] = {
        {"empty", "", 1, 0, "", "", "not valid JSON"},
        {"broken on line 3", "{\n\"Format\": \"obliczenia-line\",\n\"Version\" 1}", 3, 0, "", "",
         "not valid JSON"},
        {"invalid UTF-8", Replaced("Jan", "\xC3\x28"), 7, 0, "", "", "not valid JSON"},
        {"a list", "[1, 2]", 0, 0, "", "", "must be an object"},
        {"another JSON file", R"({"name": "x"})", 0, 0, "", "Format", "not a line file"},
        {"newer version", Replaced("\"Version\": 1", "\"Version\": 2"), 0, 0, "", "Version",
         "newer version"},
        {"no manholes", Replaced("\"Manholes\"", "\"Manholez\""), 0, 0, "", "Manholez",
         "unknown field"},
        {"mistyped default", Replaced("\"SN\": 4.0", "\"Sn\": 4.0"), 0, 0, "", "Sn",
         "unknown field"},
        {"text for a number", Replaced("\"Compaction\": 90", "\"Compaction\": \"90\""), 0, 0, "",
         "Compaction", "must be a number, not a text"},
        {"fraction for a whole number", Replaced("\"Layers\": 2", "\"Layers\": 2.5"), 0, 0, "",
         "Layers", "whole number"},
        {"number for a flag", Replaced("\"HasWater\": true", "\"HasWater\": 1"), 0, 0, "",
         "HasWater", "true or false"},
        {"number too large", Replaced("\"SN\": 4.0", "\"SN\": 1e999"), 0, 0, "", "",
         "out of range"},
        {"key twice", Replaced("\"SN\": 4.0", "\"SN\": 4.0, \"SN\": 8.0"), 0, 0, "", "SN",
         "given twice"},
        {"manhole without chainage", Replaced("\"Chainage\": 47.35,", ""), 0, 2, "S2 \"stara\"",
         "Chainage", "missing"},
        {"manhole override mistyped", Replaced("\"TrafficClass\": 2", "\"Traffic\": 2"), 0, 1, "S1",
         "Traffic", "unknown field"},
        {"manhole not an object", Replaced("\"Manholes\": [", "\"Manholes\": [7,"), 0, 1, "",
         "Manholes", "must be an object"},
        {"project text missing", Replaced("\"Author\": \"Jan Żółć\",", ""), 0, 0, "", "Author",
         "missing"},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.Name);
        const LineFileResult read = ReadLineJson(c.Text);
        ASSERT_FALSE(read.Line);
        const LineFileError &e = read.Error;
        EXPECT_EQ(c.Line, e.Line);
        EXPECT_EQ(c.Manhole, e.Manhole);
        EXPECT_EQ(c.ManholeName, e.ManholeName);
        EXPECT_EQ(c.Field, e.Field);
        EXPECT_NE(std::string::npos, e.Reason.find(c.Reason)) << e.Reason;
        EXPECT_FALSE(e.ReasonPl.empty());
    }
}

TEST(LineFile, ErrorMessagesNameThePlaceInBothLanguages)
{
    LineFileError e;
    e.Manhole = 4;
    e.ManholeName = "S4";
    e.Field = "SN";
    e.Reason = "must be a number, not a text";
    e.ReasonPl = "wymagana liczba, a jest tekst";
    EXPECT_EQ("manhole 4 (S4): SN: must be a number, not a text", e.Message());
    EXPECT_EQ("studnia 4 (S4): SN: wymagana liczba, a jest tekst", e.MessagePl());
    LineFileError syntax;
    syntax.Line = 12;
    syntax.Reason = "not valid JSON";
    syntax.ReasonPl = "to nie jest poprawny JSON";
    EXPECT_EQ("line 12: not valid JSON", syntax.Message());
    EXPECT_EQ("wiersz 12: to nie jest poprawny JSON", syntax.MessagePl());
}

} // namespace
