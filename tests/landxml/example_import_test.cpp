// The example network imports to the lines and levels its drawing in the README shows, the same
// in any units, and the report says what was read.
#include "landxml/network_import.h"
#include "network_text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace sewer;

namespace
{

constexpr auto kDiameter = static_cast<std::size_t>(ReachField::DiameterMm);
constexpr auto kPipeType = static_cast<std::size_t>(ReachField::PipeType);

struct ExpectedManhole {
    const char *Name;
    double Chainage, Ground, Bottom;
    // The reach from this manhole on (none on the last): outside diameter, catalogue row, and
    // its own end level where it does not end at the next manhole's lowest level.
    double Diameter = 0.0;
    int PipeType = 0;
    std::optional<double> EndBottom = std::nullopt;
};

struct ExpectedLine {
    const char *Name;
    std::optional<LineLink> Into;
    std::vector<ExpectedManhole> Manholes;
};

// Pipe bottom = invert - wall: PVC 315 (299.6 + 2 x 7.7) is row 2, PP 400 (376.6 + 2 x 11.7)
// row 6. S4 is the drop manhole: P30 enters at 101.95 - 0.0077 over the outgoing P4.
const std::vector<ExpectedLine> kExampleLines{
    {"Łąkowa S1",
     std::nullopt,
     {{"S1", 0.0, 104.20, 101.7923, 315.0, 2, 101.5623},
      {"S2", 45.0, 103.95, 101.5423, 315.0, 2, 101.3523},
      {"S3", 83.5, 103.70, 101.2683, 400.0, 6, 101.1083},
      {"S4", 123.5, 103.40, 101.0883, 400.0, 6},
      {"S5", 163.5, 103.10, 100.9283}}},
    {"Łąkowa S20",
     LineLink{"Łąkowa S1", "S3"},
     {{"S20", 0.0, 104.60, 102.0923, 315.0, 2, 101.9423},
      {"S21", 30.0, 104.10, 101.9223, 315.0, 2, 101.3923},
      {"S3", 55.0, 103.70, 101.2683}}},
    {"Łąkowa S30",
     LineLink{"Łąkowa S1", "S4"},
     {{"S30", 0.0, 103.90, 102.1923, 315.0, 2, 101.9423}, {"S4", 28.0, 103.40, 101.0883}}},
};

void ExpectLines(const std::vector<ExpectedLine> &expected, const SewerProject &project)
{
    ASSERT_EQ(project.Lines.size(), expected.size());
    for (std::size_t l = 0; l < expected.size(); ++l) {
        const SewerLine &line = project.Lines[l];
        SCOPED_TRACE(expected[l].Name);
        EXPECT_EQ(line.Project.LineName, expected[l].Name);
        EXPECT_EQ(line.From, std::nullopt);
        EXPECT_EQ(line.Into, expected[l].Into);
        ASSERT_EQ(line.Manholes.size(), expected[l].Manholes.size());
        for (std::size_t i = 0; i < line.Manholes.size(); ++i) {
            const Manhole &m = line.Manholes[i];
            const ExpectedManhole &e = expected[l].Manholes[i];
            SCOPED_TRACE(e.Name);
            EXPECT_EQ(m.Name, e.Name);
            EXPECT_DOUBLE_EQ(m.Chainage, e.Chainage);
            EXPECT_DOUBLE_EQ(m.GroundLevel, e.Ground);
            EXPECT_DOUBLE_EQ(m.BottomLevel, e.Bottom);
            EXPECT_FALSE(m.InvertLevels);
            EXPECT_EQ(m.StartBottom, std::nullopt);
            ASSERT_EQ(m.EndBottom.has_value(), e.EndBottom.has_value());
            if (e.EndBottom) {
                EXPECT_DOUBLE_EQ(*m.EndBottom, *e.EndBottom);
            }
            if (i + 1 == line.Manholes.size()) {
                EXPECT_EQ(m.Overrides.SetFields(), 0u);
                continue;
            }
            EXPECT_EQ(m.Overrides[kDiameter], e.Diameter);
            EXPECT_EQ(m.Overrides[kPipeType], e.PipeType);
        }
    }
}

} // namespace

TEST(LandXmlExample, ImportsToTheLinesAndLevelsOfItsDrawing)
{
    const NetworkImport import = ImportLandXml(ExampleNetwork());
    ASSERT_TRUE(import.Project) << import.Error;
    EXPECT_TRUE(import.Notes.empty()) << NotesText(import);
    EXPECT_EQ(import.Networks, 1u);
    EXPECT_EQ(import.Structures, 8u);
    EXPECT_EQ(import.Pipes, 7u);
    ExpectLines(kExampleLines, *import.Project);
    // The project's data reach every line.
    for (const SewerLine &line : import.Project->Lines) {
        EXPECT_EQ(line.Project.Project, "Osiedle Zielone, kanalizacja sanitarna");
        EXPECT_EQ(line.Project.Date, "2026-12-29");
    }
}

TEST(LandXmlExample, ReadsTheSameInEveryMetricUnit)
{
    const NetworkImport metres = ImportLandXml(ExampleNetwork());
    ASSERT_TRUE(metres.Project);
    const std::vector<MetricUnits> cases{
        {-3, 1, -3}, // everything in millimetres, levels too (no elevationUnit)
        {0, 0, 0},   // pipe sizes in metres
        {-2, 0, -2}, // centimetres, levels in metres
        {3, 3, -3},  // kilometres
    };
    for (const MetricUnits &units : cases) {
        SCOPED_TRACE(testing::Message() << "linear 1e" << units.Linear << " elevation 1e"
                                        << units.Elevation << " diameter 1e" << units.Diameter);
        const std::string text = ExampleInUnits(units);
        const NetworkImport other = ImportLandXml(text);
        ASSERT_TRUE(other.Project) << other.Error << "\n" << text;
        EXPECT_TRUE(other.Notes.empty()) << NotesText(other);
        // Bit for bit: 101800 mm reads as the double 101.8 does, not 101800 times 0.001.
        EXPECT_EQ(*other.Project, *metres.Project) << text;
    }
}

TEST(LandXmlExample, ConvertsImperialUnitsWithTheirExactFactors)
{
    // 100 ft = 30.48 m, 3937 US survey feet = 1200 m, 12 in = 304.8 mm.
    const std::string feet =
        Edited(SmallNetwork({"A>B:100"}),
               {{R"(linearUnit="meter" diameterUnit="millimeter")",
                 R"(linearUnit="USSurveyFoot" diameterUnit="inch" elevationUnit="feet")"},
                {R"(<Metric)", "<Imperial"},
                {R"(length="100")", R"(length="3937")"},
                {R"(diameter="280" thickness="10")", R"(diameter="12" thickness="0.5")"}});
    const NetworkImport import = ImportLandXml(feet);
    ASSERT_TRUE(import.Project) << import.Error << "\n" << feet;
    const SewerLine &line = import.Project->Lines.at(0);
    ASSERT_EQ(line.Manholes.size(), 2u);
    EXPECT_DOUBLE_EQ(line.Manholes[0].GroundLevel, 30.48);
    EXPECT_DOUBLE_EQ(line.Manholes[0].BottomLevel, 28.9433);
    EXPECT_DOUBLE_EQ(line.Manholes[1].Chainage, 1200.0);
    EXPECT_EQ(line.Manholes[0].Overrides[kDiameter], static_cast<double>(330.2f));
}

TEST(LandXmlExample, ReportCountsThenNamesEveryNote)
{
    // P1 without a wall (marked), P4 rectangular (skipped).
    const std::string text =
        Edited(ExampleNetwork(), {{R"(diameter="299.6" thickness="7.7")", R"(diameter="299.6")"},
                                  {R"(<CircPipe diameter="376.6" thickness="11.7" material="PP"/>
        </Pipe>
        <Pipe name="P20")",
                                   R"(<RectPipe height="0.4" width="0.6"/>
        </Pipe>
        <Pipe name="P20")"}});
    const NetworkImport import = ImportLandXml(text);
    ASSERT_TRUE(import.Project) << import.Error;
    const std::string report = ImportReport(import);
    EXPECT_EQ(report.substr(0, report.find('\n')),
              "LandXML import: networks 1, structures 7, pipes 6, lines 3");
    EXPECT_NE(report.find("\nMarked Pipe \"P1\" (line 63): wall thickness not known"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nSkipped Pipe \"P4\" (line 72): not circular (RectPipe)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nSkipped Struct \"S5\" (line 40): connected to no imported pipe\n"),
              std::string::npos)
        << report;
    const std::string polish = ImportReportPl(import);
    EXPECT_EQ(polish.substr(0, polish.find('\n')),
              "Import LandXML: sieci 1, studnie 7, rury 6, linie 3");
    EXPECT_NE(polish.find("\nDo sprawdzenia Pipe „P1” (wiersz 63): grubość ścianki nieznana"),
              std::string::npos)
        << polish;
    EXPECT_NE(polish.find("\nPominięto Pipe „P4” (wiersz 72): przekrój nie kołowy (RectPipe)\n"),
              std::string::npos)
        << polish;
}

TEST(LandXmlExample, TellsLandXmlFromOtherTexts)
{
    const struct {
        const char *Text;
        bool LandXml;
    } cases[] = {
        {"<LandXML/>", true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- x -->\n<LandXML version=\"1.2\">", true},
        {"<!DOCTYPE LandXML>\n<land:LandXML xmlns:land=\"x\">", true},
        {"<LandXMLs/>", false},
        {"<Other><LandXML/></Other>", false},
        {"{\"format\": \"<LandXML\"}", false},
        {"<?xml version=\"1.0\"?>", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsLandXmlText(c.Text), c.LandXml) << c.Text;
    EXPECT_TRUE(IsLandXmlText(ExampleNetwork()));
}
