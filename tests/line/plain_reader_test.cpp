// The one-pass reader must give exactly the line the full reader gives, or nothing: on the files
// the program writes (which it must take, or reading is slow again), on hand-written variants of
// what JSON allows, and on every file one edit away from a good one.
#include "branch_project.h"
#include "line/line_file.h"
#include "line/plain_reader.h"
#include "line/project_check.h"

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

// The one-pass reader gave nothing, or with the check of names and links what the full reader
// gives: the same project, or the same refusal.
void ExpectAgreement(const std::string &text)
{
    std::optional<SewerProject> plain = ReadPlainProjectJson(text);
    if (!plain)
        return;
    const ProjectFileResult checked = CheckedProject(std::move(*plain));
    const ProjectFileResult full = ReadFullProjectJson(text);
    ASSERT_EQ(checked.Project.has_value(), full.Project.has_value())
        << checked.Error.Message() << " / " << full.Error.Message() << "\n"
        << text;
    if (!full.Project) {
        EXPECT_EQ(checked.Error.Message(), full.Error.Message());
        EXPECT_EQ(checked.Error.MessagePl(), full.Error.MessagePl());
        return;
    }
    EXPECT_TRUE(*checked.Project == *full.Project) << text;
    // Written again, to the sign of a zero.
    EXPECT_EQ(WriteProjectJson(*checked.Project), WriteProjectJson(*full.Project));
}

// A project of several lines without its own SN classes, which the one-pass reader leaves to the
// full one.
SewerProject PlainBranchProject()
{
    SewerProject project = test::BranchProject();
    project.SnClasses.assign(kDefaultSnClasses.begin(), kDefaultSnClasses.end());
    ShareProjectData(project);
    return project;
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
        const std::string text = WriteProjectJson(ProjectOfLine(line));
        std::optional<SewerProject> plain = ReadPlainProjectJson(text);
        ASSERT_TRUE(plain) << text;
        const ProjectFileResult read = CheckedProject(std::move(*plain));
        ASSERT_TRUE(read.Project) << read.Error.Message();
        EXPECT_TRUE(read.Project->Lines.at(0) == line);
        ExpectAgreement(text);
        ExpectAgreement("\xEF\xBB\xBF" + text);
    }
    const SewerProject project = PlainBranchProject();
    const std::string text = WriteProjectJson(project);
    std::optional<SewerProject> plain = ReadPlainProjectJson(text);
    ASSERT_TRUE(plain) << text;
    const ProjectFileResult read = CheckedProject(std::move(*plain));
    ASSERT_TRUE(read.Project) << read.Error.Message();
    EXPECT_TRUE(*read.Project == project);
    ExpectAgreement(text);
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
        {"a project, keys in another order",
         R"({"Lines":[{"Manholes":[],"Into":{"Manhole":"A","Line":"K1"},"Name":"K2"},)"
         R"({"Name":"K1","Defaults":{"SN":4},"Manholes":[{"Name":"A","Chainage":0,)"
         R"("GroundLevel":1,"BottomLevel":1}]}],"Defaults":{},)"
         R"("Project":{"Date":"","Author":"","Project":""},)"
         R"("Version":5,"Format":"obliczenia-line"})",
         true},
        {"a project whose link the check refuses",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","Author":"",)"
         R"("Date":""},"Defaults":{},"Lines":[{"Name":"K1","From":{"Line":"K1",)"
         R"("Manhole":"A"},"Manholes":[]}]})",
         true},
        {"a project without lines",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","Author":"",)"
         R"("Date":""},"Defaults":{},"Lines":[]})",
         true},
        {"a project naming a line in its data",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","LineName":"",)"
         R"("Author":"","Date":""},"Defaults":{},"Lines":[]})",
         false},
        {"a project with manholes outside its lines",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","Author":"",)"
         R"("Date":""},"Defaults":{},"Manholes":[],"Lines":[]})",
         false},
        {"lines in a file of one line", head + R"("Defaults":{},"Manholes":[],"Lines":[]})", false},
        {"a line without a name",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","Author":"",)"
         R"("Date":""},"Defaults":{},"Lines":[{"Manholes":[]}]})",
         false},
        {"a link without its manhole",
         R"({"Format":"obliczenia-line","Version":5,"Project":{"Project":"","Author":"",)"
         R"("Date":""},"Defaults":{},"Lines":[{"Name":"K1","Into":{"Line":"K2"},)"
         R"("Manholes":[]}]})",
         false},
        {"a surrogate in UTF-8",
         head + "\"Defaults\":{},\"Manholes\":[{\"Name\":\"\xED\xA0\x80\",\"Chainage\":0,"
                "\"GroundLevel\":1,\"BottomLevel\":1}]}",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.taken, ReadPlainProjectJson(c.text).has_value());
        ExpectAgreement(c.text);
        const ProjectFileResult read = ReadProjectJson(c.text);
        const ProjectFileResult full = ReadFullProjectJson(c.text);
        EXPECT_EQ(read.Project.has_value(), full.Project.has_value());
        EXPECT_EQ(read.Error.Message(), full.Error.Message());
        EXPECT_EQ(read.Error.MessagePl(), full.Error.MessagePl());
    }
}

// Every file one byte away from a good one: changed to a character that matters to JSON,
// dropped, or doubled. The one-pass reader may refuse more, never take anything else.
void ExpectAgreementOneEditAway(const std::string &text)
{
    const std::string replacements = "{}[],:\"\\ -+.eE019x\x80\xC3\x7F";
    ASSERT_TRUE(ReadPlainProjectJson(text)) << text;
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

// A project of two linked lines, one with its own defaults; a file of one line as the versions
// before projects wrote it; a line with a drop manhole and levels that are inverts.
TEST(PlainLineReader, AgreesOnEveryFileOneEditAway)
{
    SewerProject project = PlainBranchProject();
    project.Lines[0].Manholes.resize(2);
    ExpectAgreementOneEditAway(WriteProjectJson(project));
    ExpectAgreementOneEditAway(
        R"({"Format": "obliczenia-line", "Version": 3,
  "Project": {"Project": "P", "LineName": "K1", "Author": "", "Date": "", "Checker": "A"},
  "Defaults": {"SN": 4, "HasWater": true},
  "Manholes": [{"Name": "S1", "Chainage": 0, "GroundLevel": 101.2, "BottomLevel": 98.65,
                "Overrides": {"DiameterMm": 400}},
               {"Name": "S2", "Chainage": 47.35, "GroundLevel": 100.9, "BottomLevel": 98.41}]})");
    SewerLine drop = WithReachLevels(VariedLine());
    drop.Manholes.erase(drop.Manholes.begin() + 3);
    drop.Manholes.erase(drop.Manholes.begin());
    ExpectAgreementOneEditAway(WriteProjectJson(ProjectOfLine(drop)));
}

} // namespace
