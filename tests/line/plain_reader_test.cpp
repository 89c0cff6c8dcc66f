// The one-pass reader must give exactly the line the full reader gives, or nothing: on the files
// the program writes (which it must take, or reading is slow again), on hand-written variants of
// what JSON allows, and on every file one edit away from a good one.
#include "line/line_file.h"
#include "line/plain_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sewer;

namespace
{

void Set(Manhole &m, ReachField field, double value)
{
    m.Overrides[static_cast<std::size_t>(field)] = value;
}

SewerLine VariedLine()
{
    SewerLine line;
    line.Project = {"Osiedle Zielone", "Kanał K1 – ul. Łąkowa", "", "2026-12-16", ""};
    line.Defaults.Layers = 2;
    line.Defaults.SoilType = {3, 7, 15};
    line.Defaults.UnitWeight = {21.0f, 0.1f, 18.3f};
    line.Defaults.HasWater = true;
    line.Defaults.WaterLevel = 97.123456789012345;
    line.Defaults.SN = 4.0f;
    const struct {
        const char *name;
        double chainage, ground, bottom;
    } spots[] = {{"S1", -0.0, 101.2, 98.65},
                 {"Studnia żółta 𝄞", 47.35, 1e-7, -3.5e-310},
                 {"S3", 1e15, 123456789.123, 98.0},
                 {"S4", 100000.5, -0.001, 0.0}};
    for (const auto &spot : spots) {
        Manhole m;
        m.Name = spot.name;
        m.Chainage = spot.chainage;
        m.GroundLevel = spot.ground;
        m.BottomLevel = spot.bottom;
        line.Manholes.push_back(m);
    }
    Set(line.Manholes[0], ReachField::DiameterMm, 400.0);
    Set(line.Manholes[0], ReachField::HasWater, 0.0);
    Set(line.Manholes[0], ReachField::TrafficClass, 2.0);
    Set(line.Manholes[1], ReachField::WaterLevel, -96.05e-3);
    Set(line.Manholes[1], ReachField::Layers, 1.0);
    Set(line.Manholes[2], ReachField::ShortLimit, static_cast<float>(1e-30));
    Set(line.Manholes[2], ReachField::Compaction, -1e9);
    return line;
}

// The one-pass reader gave nothing, or what the full reader gives.
void ExpectAgreement(const std::string &text)
{
    const std::optional<SewerLine> plain = ReadPlainLineJson(text);
    if (!plain)
        return;
    const LineFileResult full = ReadFullLineJson(text);
    ASSERT_TRUE(full.Line) << full.Error.Message() << "\n" << text;
    EXPECT_TRUE(*plain == *full.Line) << text;
    // Written again, to the sign of a zero.
    EXPECT_EQ(WriteLineJson(*plain), WriteLineJson(*full.Line));
}

// A drop manhole, a larger pipe leaving lower, and levels that are inverts.
SewerLine WithReachLevels(SewerLine line)
{
    line.Manholes[0].EndBottom = 98.25;
    line.Manholes[1].StartBottom = -1e-300;
    line.Manholes[1].EndBottom = -0.0;
    line.Manholes[2].InvertLevels = true;
    return line;
}

TEST(PlainLineReader, TakesWhatTheProgramWrites)
{
    SewerLine empty;
    SewerLine checked = VariedLine();
    checked.Project.Checker = "Anna Łęcka";
    for (const SewerLine &line : {VariedLine(), empty, checked, WithReachLevels(VariedLine())}) {
        const std::string text = WriteLineJson(line);
        const std::optional<SewerLine> plain = ReadPlainLineJson(text);
        ASSERT_TRUE(plain) << text;
        EXPECT_TRUE(*plain == line);
        ExpectAgreement(text);
        ExpectAgreement("\xEF\xBB\xBF" + text);
    }
}

// Variants a person or another program may write: the one-pass reader takes the plain ones and
// leaves the rest (escapes, numbers it does not convert itself, wrong files) to the full reader.
TEST(PlainLineReader, AgreesOnHandWrittenFiles)
{
    const std::string head = R"({"Format":"obliczenia-line","Version":1,)"
                             R"("Project":{"Project":"","LineName":"","Author":"","Date":""},)";
    const struct {
        const char *what;
        std::string text;
        bool taken;
    } cases[] = {
        {"keys in another order",
         R"( { "Manholes" : [ ] , "Defaults" : { } , "Project" : {"Date":"","Author":"",)"
         R"("LineName":"","Project":""}, "Version" : 1 , "Format" : "obliczenia-line" } )",
         true},
        {"whole fields written as reals",
         head + R"("Defaults":{"Layers":2.0,"Compaction":8.5E1},)"
                R"("Manholes":[]})",
         true},
        {"minus zero whole",
         head + R"("Defaults":{},"Manholes":[{"Name":"A","Chainage":-0,)"
                R"("GroundLevel":-0.0,"BottomLevel":0E-5}]})",
         true},
        {"exponents", head + R"("Defaults":{"WaterLevel":1.5e+2,"SN":3E-1},"Manholes":[]})", true},
        {"a long whole number",
         head + R"("Defaults":{},"Manholes":[{"Name":"A",)"
                R"("Chainage":12345678901234567890,"GroundLevel":1,)"
                R"("BottomLevel":1}]})",
         false},
        {"an escape",
         head + R"("Defaults":{},"Manholes":[{"Name":"A\"B","Chainage":0,)"
                R"("GroundLevel":1,"BottomLevel":1}]})",
         false},
        {"beyond a double", head + R"("Defaults":{"WaterLevel":1e400},"Manholes":[]})", false},
        {"below a double", head + R"("Defaults":{"WaterLevel":1e-400},"Manholes":[]})", false},
        {"a flag as a number", head + R"("Defaults":{"HasWater":1},"Manholes":[]})", false},
        {"a fraction in a whole field", head + R"("Defaults":{"Layers":2.5},"Manholes":[]})",
         false},
        {"a float field beyond float", head + R"("Defaults":{"SN":1e39},"Manholes":[]})", false},
        {"a key twice", head + R"("Defaults":{"SN":1,"SN":2},"Manholes":[]})", false},
        {"an unknown key", head + R"("Defaults":{"Sn":1},"Manholes":[]})", false},
        {"a newer version", R"({"Format":"obliczenia-line","Version":2})", false},
        {"a checker, the version after it",
         R"({"Project":{"Project":"","LineName":"","Author":"","Date":"","Checker":"A"},)"
         R"("Defaults":{},"Manholes":[],"Format":"obliczenia-line","Version":3})",
         true},
        {"a checker in a version that has none",
         R"({"Project":{"Project":"","LineName":"","Author":"","Date":"","Checker":"A"},)"
         R"("Defaults":{},"Manholes":[],"Format":"obliczenia-line","Version":1})",
         false},
        {"a reach's own levels, the version after them",
         R"({"Format":"obliczenia-line","Version":4,"Defaults":{},)"
         R"("Project":{"Project":"","LineName":"","Author":"","Date":""},)"
         R"("Manholes":[{"InvertLevels":false,"EndBottomLevel":1,"Name":"A","Chainage":0,)"
         R"("GroundLevel":3,"StartBottomLevel":2.5,"BottomLevel":1}]})",
         true},
        {"a reach's own level in a version that has none",
         head + R"("Defaults":{},"Manholes":[{"Name":"A","Chainage":0,)"
                R"("GroundLevel":1,"BottomLevel":1,"EndBottomLevel":1}]})",
         false},
        {"the inverts' mark in a version that has none",
         head + R"("Defaults":{},"Manholes":[{"Name":"A","Chainage":0,)"
                R"("GroundLevel":1,"BottomLevel":1,"InvertLevels":true}]})",
         false},
        {"the inverts' mark as a number",
         R"({"Format":"obliczenia-line","Version":4,"Defaults":{},)"
         R"("Project":{"Project":"","LineName":"","Author":"","Date":""},)"
         R"("Manholes":[{"Name":"A","Chainage":0,"GroundLevel":1,"BottomLevel":1,)"
         R"("InvertLevels":1}]})",
         false},
        {"no manholes", head + R"("Defaults":{}})", false},
        {"a manhole without a name",
         head + R"("Defaults":{},"Manholes":[{"Chainage":0,)"
                R"("GroundLevel":1,"BottomLevel":1}]})",
         false},
        {"text after the object", head + R"("Defaults":{},"Manholes":[]} x)", false},
        {"a leading zero", head + R"("Defaults":{"SN":01},"Manholes":[]})", false},
        {"a bare decimal point", head + R"("Defaults":{"SN":1.},"Manholes":[]})", false},
        {"a byte that is no UTF-8",
         head + "\"Defaults\":{},\"Manholes\":[{\"Name\":\"\xC0\xAF\",\"Chainage\":0,"
                "\"GroundLevel\":1,\"BottomLevel\":1}]}",
         false},
        {"a surrogate in UTF-8",
         head + "\"Defaults\":{},\"Manholes\":[{\"Name\":\"\xED\xA0\x80\",\"Chainage\":0,"
                "\"GroundLevel\":1,\"BottomLevel\":1}]}",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.taken, ReadPlainLineJson(c.text).has_value());
        ExpectAgreement(c.text);
        const LineFileResult read = ReadLineJson(c.text);
        const LineFileResult full = ReadFullLineJson(c.text);
        EXPECT_EQ(read.Line.has_value(), full.Line.has_value());
        EXPECT_EQ(read.Error.Message(), full.Error.Message());
        EXPECT_EQ(read.Error.MessagePl(), full.Error.MessagePl());
    }
}

// Every file one byte away from a good one: changed to a character that matters to JSON,
// dropped, or doubled. The one-pass reader may refuse more, never take anything else.
void ExpectAgreementOneEditAway(const std::string &text)
{
    const std::string replacements = "{}[],:\"\\ -+.eE019x\x80\xC3\x7F";
    for (std::size_t at = 0; at < text.size(); ++at) {
        SCOPED_TRACE(at);
        for (const char c : replacements) {
            std::string edited = text;
            edited[at] = c;
            ExpectAgreement(edited);
        }
        ExpectAgreement(text.substr(0, at) + text.substr(at + 1));
        ExpectAgreement(text.substr(0, at + 1) + text.substr(at));
    }
}

TEST(PlainLineReader, AgreesOnEveryFileOneEditAway)
{
    SewerLine line = VariedLine();
    line.Manholes.resize(2);
    ExpectAgreementOneEditAway(WriteLineJson(line));
    SewerLine drop = WithReachLevels(VariedLine());
    drop.Manholes.erase(drop.Manholes.begin() + 3);
    drop.Manholes.erase(drop.Manholes.begin());
    ExpectAgreementOneEditAway(WriteLineJson(drop));
}

} // namespace
