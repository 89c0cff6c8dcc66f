// Broken input: each fault is reported by the element's name, what can be imported is imported,
// and nothing crashes.
#include "landxml/network_import.h"
#include "network_text.h"

#include <gtest/gtest.h>

using namespace sewer;

namespace
{

struct ExpectedNote {
    const char *Element;
    const char *Name;
    bool Skipped;
    const char *Reason; // part of the English reason
};

bool HasNote(const NetworkImport &import, const ExpectedNote &expected)
{
    for (const ImportNote &note : import.Notes)
        if (note.Element == expected.Element && note.Name == expected.Name &&
            note.Skipped == expected.Skipped &&
            note.Reason.find(expected.Reason) != std::string::npos && !note.ReasonPl.empty() &&
            note.Line > 0)
            return true;
    return false;
}

constexpr const char *kLoopPipe = R"(</Pipes>)";

} // namespace

TEST(LandXmlBrokenInput, EachFaultIsReportedByNameAndTheRestImported)
{
    const struct {
        const char *What;
        std::vector<Edit> Edits;
        std::vector<ExpectedNote> Notes;
        std::size_t Pipes, Lines;
    } cases[] = {
        {"a rectangular pipe",
         {{R"(<CircPipe diameter="376.6" thickness="11.7" material="PP"/>
        </Pipe>
        <Pipe name="P20")",
           R"(<RectPipe height="400" width="600"/>
        </Pipe>
        <Pipe name="P20")"}},
         {{"Pipe", "P4", true, "not circular (RectPipe)"},
          {"Struct", "S5", true, "connected to no imported pipe"}},
         6,
         3},
        {"a structure without a rim level",
         {{R"(name="S30" elevRim="103.90")", R"(name="S30")"}},
         {{"Struct", "S30", true, "no rim level (elevRim)"},
          {"Pipe", "P30", true, "refStart \"S30\": that structure was not imported"}},
         6,
         2},
        {"a pipe to a structure not in the network",
         {{R"(refStart="S21" refEnd="S3")", R"(refStart="S21" refEnd="S9")"}},
         {{"Pipe", "P21", true, "refEnd \"S9\": no such structure"}},
         6,
         3},
        {"a pipe closing a loop",
         {{R"(<Invert elev="100.94" flowDir="in" refPipe="P4"/>)",
           R"(<Invert elev="100.94" flowDir="in" refPipe="P4"/><Invert elev="100.9" flowDir="out" refPipe="P5"/>)"},
          {R"(<Invert elev="101.80" flowDir="out" refPipe="P1"/>)",
           R"(<Invert elev="101.80" flowDir="out" refPipe="P1"/><Invert elev="101.85" flowDir="in" refPipe="P5"/>)"},
          {kLoopPipe,
           R"(<Pipe name="P5" refStart="S5" refEnd="S1" length="160"><CircPipe diameter="376.6" thickness="11.7" material="PP"/></Pipe></Pipes>)"}},
         {{"Pipe", "P5", true, "closes a loop: the flow returns to structure \"S1\""},
          {"Pipe", "P5", false, "flows uphill"}},
         7,
         3},
        {"a pipe flowing uphill",
         {{R"(<Invert elev="101.95" flowDir="in" refPipe="P30"/>)",
           R"(<Invert elev="102.50" flowDir="in" refPipe="P30"/>)"}},
         {{"Pipe", "P30", false, "flows uphill: invert rises from 102.2 m to 102.5 m"}},
         7,
         3},
        {"a pipe without its wall thickness",
         {{R"(diameter="376.6" thickness="11.7")", R"(diameter="376.6" thickness="0")"}},
         {{"Pipe", "P3", false, "wall thickness not known"}},
         7,
         3},
        {"a pipe without a length or structure positions",
         {{R"(refEnd="S21" length="30.00")", R"(refEnd="S21")"},
          {R"(<Center>5800083.50 6500055.00</Center>)", ""}},
         {{"Pipe", "P20", true, "no length and no positions"},
          {"Struct", "S20", true, "connected to no imported pipe"}},
         6,
         3},
        {"a pipe without a length between placed structures",
         {{R"(refEnd="S21" length="30.00")", R"(refEnd="S21" length="-1")"}},
         {{"Pipe", "P20", false, "no length: 30 m between its structures' centres"}},
         7,
         3},
        {"a pipe without an invert at one end",
         {{R"(<Invert elev="101.93" flowDir="out" refPipe="P21"/>)", ""}},
         {{"Pipe", "P21", true, "no Invert level for it at structure \"S21\""}},
         6,
         3},
        {"inverts whose flowDir contradict",
         {{R"(<Invert elev="101.80" flowDir="out")", R"(<Invert elev="101.80" flowDir="in")"}},
         {{"Pipe", "P1", false, "flowDir of its inverts contradict"}},
         7,
         3},
        {"two structures of one name",
         {{R"(<Struct name="S30")", R"(<Struct name="S20")"}},
         {{"Struct", "S20", true, "a second structure of this name"},
          {"Pipe", "P30", true, "refStart \"S30\": no such structure"}},
         6,
         2},
        {"two pipes of one name",
         {{R"(<Pipe name="P30")", R"(<Pipe name="P20")"}},
         {{"Pipe", "P20", true, "a second pipe of this name"}},
         6,
         2},
        {"a material not in the catalogue",
         {{R"(material="PP")", R"(material="Beton")"}},
         {{"Pipe", "P3", false, "material \"Beton\" not in the pipe catalogue"}},
         7,
         3},
        {"a pipe without a section",
         {{R"(<CircPipe diameter="299.6" thickness="7.7" material="PVC-U klasa N"/>)", ""}},
         {{"Pipe", "P1", true, "no CircPipe section"}},
         6,
         3},
        {"a pipe whose diameter is no number",
         {{R"(diameter="299.6")", R"(diameter="trzysta")"}},
         {{"Pipe", "P1", true, "no valid diameter"}},
         6,
         3},
        {"a pipe from and to one structure",
         {{R"(refStart="S1" refEnd="S2")", R"(refStart="S2" refEnd="S2")"}},
         {{"Pipe", "P1", true, "starts and ends at the same structure"}},
         6,
         3},
        {"a network without a name",
         {{R"(<PipeNetwork name="Łąkowa")", R"(<PipeNetwork)"}},
         {{"PipeNetwork", "", false, "no name: named \"Sieć 1\""}},
         7,
         3},
        {"a network whose own units are wrong",
         {{R"(<Pipes>)", R"(<Pipes><Units><Metric linearUnit="furlong"/></Units>)"}},
         {{"PipeNetwork", "Łąkowa", true, "linearUnit \"furlong\""}},
         0,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = Edited(ExampleNetwork(), c.Edits);
        const NetworkImport import = ImportLandXml(text);
        for (const ExpectedNote &note : c.Notes)
            EXPECT_TRUE(HasNote(import, note))
                << note.Element << " " << note.Name << ": " << note.Reason << "\n"
                << NotesText(import);
        EXPECT_EQ(import.Pipes, c.Pipes) << NotesText(import);
        EXPECT_EQ(import.Project ? import.Project->Lines.size() : 0u, c.Lines);
        EXPECT_EQ(import.Project.has_value(), c.Pipes > 0);
        EXPECT_EQ(import.Error.empty(), c.Pipes > 0);
    }
}

TEST(LandXmlBrokenInput, WholeFileFaultsAreAnErrorWithTheirPlace)
{
    const struct {
        const char *What;
        std::string Text;
        const char *Error; // part of the English error
    } cases[] = {
        {"malformed XML", "<LandXML>\n  <PipeNetworks>\n  </PipeNetwork>\n</LandXML>",
         "not well-formed XML at line 3, 5 (line, column)"},
        {"not XML at all", "{\"format\": 1}", "not well-formed XML at line 1, 1"},
        {"empty", "", "not well-formed XML at line 1, 1"},
        {"another root", "<Other/>", "the root element is not LandXML"},
        {"no PipeNetworks", "<LandXML><Units><Metric linearUnit=\"meter\"/></Units></LandXML>",
         "no PipeNetworks in the file"},
        {"an unknown unit",
         Edited(ExampleNetwork(), {{R"(linearUnit="meter")", R"(linearUnit="furlong")"}}),
         "Units: linearUnit \"furlong\" is not a unit of Metric"},
        {"a metric diameter in inches",
         Edited(ExampleNetwork(), {{R"(diameterUnit="millimeter")", R"(diameterUnit="inch")"}}),
         "Units: diameterUnit \"inch\" is not a unit of Metric"},
        {"units without a linear unit", Edited(ExampleNetwork(), {{R"(linearUnit="meter")", ""}}),
         "Units: Metric has no linearUnit"},
        {"units without a system", Edited(ExampleNetwork(), {{"<Metric", "<Other"}}),
         "Units: neither Metric nor Imperial"},
        {"networks without pipes",
         "<LandXML><PipeNetworks><PipeNetwork name=\"N\"/></PipeNetworks></LandXML>",
         "not one pipe could be imported"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        NetworkImport import;
        ASSERT_NO_THROW(import = ImportLandXml(c.Text));
        EXPECT_FALSE(import.Project);
        EXPECT_NE(import.Error.find(c.Error), std::string::npos) << import.Error;
        EXPECT_FALSE(import.ErrorPl.empty());
        EXPECT_EQ(ImportReport(import).substr(0, import.Error.size()), import.Error);
        EXPECT_EQ(ImportReportPl(import).substr(0, import.ErrorPl.size()), import.ErrorPl);
    }
}

TEST(LandXmlBrokenInput, WallUnknownImportsTheInvertsMarked)
{
    // P3 without a wall: its levels are its inverts and its diameter the inside one.
    const std::string text =
        Edited(ExampleNetwork(), {{R"(diameter="376.6" thickness="11.7")", R"(diameter="376.6")"}});
    const NetworkImport import = ImportLandXml(text);
    ASSERT_TRUE(import.Project);
    const SewerLine &main = import.Project->Lines.at(0);
    const Manhole &s3 = main.Manholes.at(2);
    ASSERT_EQ(s3.Name, "S3");
    EXPECT_TRUE(s3.InvertLevels);
    EXPECT_EQ(s3.Overrides[static_cast<std::size_t>(ReachField::DiameterMm)],
              static_cast<double>(376.6f));
    EXPECT_DOUBLE_EQ(s3.BottomLevel, 101.28);
    ASSERT_TRUE(s3.EndBottom);
    EXPECT_DOUBLE_EQ(*s3.EndBottom, 101.12);
    for (const std::size_t other : {0u, 1u, 3u})
        EXPECT_FALSE(main.Manholes[other].InvertLevels) << main.Manholes[other].Name;
}

TEST(LandXmlBrokenInput, APipeDrawnAgainstTheFlowImportsAsTheFlowRuns)
{
    // P4 drawn from S5 to S4, its inverts saying it flows out of S4 into S5.
    const std::string text = Edited(
        ExampleNetwork(), {{R"(refStart="S4" refEnd="S5")", R"(refStart="S5" refEnd="S4")"}});
    const NetworkImport reversed = ImportLandXml(text);
    ASSERT_TRUE(reversed.Project);
    EXPECT_TRUE(reversed.Notes.empty()) << NotesText(reversed);
    EXPECT_EQ(*reversed.Project, *ImportLandXml(ExampleNetwork()).Project);
}

TEST(LandXmlBrokenInput, AnInflowBelowTheOutflowGivesTheOutflowItsOwnStartLevel)
{
    // P30 enters S4 at 101.00, below P4 leaving at 101.10: S4's lowest level is P30's, and P4
    // starts at its own.
    const std::string text =
        Edited(ExampleNetwork(), {{R"(<Invert elev="101.95" flowDir="in" refPipe="P30"/>)",
                                   R"(<Invert elev="101.00" flowDir="in" refPipe="P30"/>)"}});
    const NetworkImport import = ImportLandXml(text);
    ASSERT_TRUE(import.Project);
    const Manhole &s4 = import.Project->Lines.at(0).Manholes.at(3);
    ASSERT_EQ(s4.Name, "S4");
    EXPECT_DOUBLE_EQ(s4.BottomLevel, 100.9923);
    ASSERT_TRUE(s4.StartBottom);
    EXPECT_DOUBLE_EQ(*s4.StartBottom, 101.0883);
    EXPECT_EQ(s4.EndBottom, std::nullopt);
    const Manhole &s30 = import.Project->Lines.at(2).Manholes.at(0);
    EXPECT_EQ(s30.EndBottom, std::nullopt);
    EXPECT_EQ(import.Project->Lines.at(2).Manholes.at(1).BottomLevel, s4.BottomLevel);
}
