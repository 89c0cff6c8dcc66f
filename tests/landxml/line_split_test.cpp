// The network split into lines: every pipe in one line, the longest way staying one line
// through a junction, each line named after its first manhole and linked where it joins.
#include "landxml/network_import.h"
#include "network_text.h"

#include <gtest/gtest.h>

using namespace sewer;

TEST(LandXmlLineSplit, TheLongestWayStaysOneLine)
{
    const struct {
        const char *What;
        std::vector<std::string> Pipes;
        // Per line: its name, its manholes, the line and manhole it starts at and flows into.
        std::vector<std::array<const char *, 6>> Lines;
    } cases[] = {
        {"one straight line", {"A>B:10", "B>C:10"}, {{{"N A", "A B C", "", "", "", ""}}}},
        {"the longer of two branches continues",
         {"A>J:10", "B>J:20", "J>O:5"},
         {{{"N B", "B J O", "", "", "", ""}}, {{"N A", "A J", "", "", "N B", "J"}}}},
        {"the same with the lengths swapped",
         {"A>J:20", "B>J:10", "J>O:5"},
         {{{"N A", "A J O", "", "", "", ""}}, {{"N B", "B J", "", "", "N A", "J"}}}},
        {"equal ways: the first pipe in the file",
         {"A>J:10", "B>J:10", "J>O:5"},
         {{{"N A", "A J O", "", "", "", ""}}, {{"N B", "B J", "", "", "N A", "J"}}}},
        {"the way counts, not the last pipe: many short pipes beat one long",
         {"A>X:8", "X>Y:8", "Y>J:8", "B>J:20", "J>O:1"},
         {{{"N A", "A X Y J O", "", "", "", ""}}, {{"N B", "B J", "", "", "N A", "J"}}}},
        {"branches of a branch",
         {"A>B:50", "B>O:50", "C>D:10", "D>B:10", "E>D:30"},
         {{{"N A", "A B O", "", "", "", ""}},
          {{"N E", "E D B", "", "", "N A", "B"}},
          {{"N C", "C D", "", "", "N E", "D"}}}},
        {"a flow splitting: the second way starts at the first line",
         {"A>S:10", "S>X:10", "X>O:10", "S>Y:5", "Y>Z:5"},
         {{{"N A", "A S X O", "", "", "", ""}}, {{"N S", "S Y Z", "N A", "S", "", ""}}}},
        {"two outfalls, the longer way first",
         {"A>O1:5", "B>C:10", "C>O2:10"},
         {{{"N B", "B C O2", "", "", "", ""}}, {{"N A", "A O1", "", "", "", ""}}}},
        {"one name twice: the second line numbered",
         {"A>B:10", "A>C:5"},
         {{{"N A", "A B", "", "", "", ""}}, {{"N A (2)", "A C", "N A", "A", "", ""}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const NetworkImport import = ImportLandXml(SmallNetwork(c.Pipes));
        ASSERT_TRUE(import.Project) << import.Error;
        EXPECT_TRUE(import.Notes.empty()) << NotesText(import);
        EXPECT_EQ(import.Pipes, c.Pipes.size());
        ASSERT_EQ(import.Project->Lines.size(), c.Lines.size());
        std::size_t reaches = 0;
        for (std::size_t i = 0; i < c.Lines.size(); ++i) {
            const SewerLine &line = import.Project->Lines[i];
            const auto &[name, manholes, fromLine, fromManhole, intoLine, intoManhole] = c.Lines[i];
            EXPECT_EQ(line.Project.LineName, name);
            EXPECT_EQ(ManholeNames(line), manholes) << name;
            const auto link = [](const char *line, const char *manhole) {
                return *line ? std::optional<LineLink>(LineLink{line, manhole}) : std::nullopt;
            };
            EXPECT_EQ(line.From, link(fromLine, fromManhole)) << name;
            EXPECT_EQ(line.Into, link(intoLine, intoManhole)) << name;
            reaches += line.Manholes.size() - 1;
        }
        EXPECT_EQ(reaches, c.Pipes.size()); // every pipe in exactly one line
    }
}

TEST(LandXmlLineSplit, ChainageRunsFromEachLinesStartAlongItsPipes)
{
    // A branch's chainage starts again at 0; a shared manhole keeps one ground level.
    const NetworkImport import =
        ImportLandXml(SmallNetwork({"A>B:12.5", "B>O:7.25", "C>B:3", "D>A:0.5"}));
    ASSERT_TRUE(import.Project);
    ASSERT_EQ(import.Project->Lines.size(), 2u);
    const SewerLine &main = import.Project->Lines[0];
    ASSERT_EQ(ManholeNames(main), "D A B O");
    const double chainages[] = {0.0, 0.5, 13.0, 20.25};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(main.Manholes[i].Chainage, chainages[i]) << main.Manholes[i].Name;
    const SewerLine &branch = import.Project->Lines[1];
    ASSERT_EQ(ManholeNames(branch), "C B");
    EXPECT_EQ(branch.Manholes[1].Chainage, 3.0);
    EXPECT_EQ(branch.Manholes[1].GroundLevel, main.Manholes[2].GroundLevel);
}

TEST(LandXmlLineSplit, ImportsALargeNetworkWithoutDeepRecursion)
{
    // 20,000 pipes in one chain with a loop back to its top: walked without a stack per pipe.
    std::vector<std::string> pipes;
    for (int i = 0; i < 20000; ++i)
        pipes.push_back("M" + std::to_string(i) + ">M" + std::to_string(i + 1) + ":1");
    pipes.push_back("M20000>M0:1");
    const NetworkImport import = ImportLandXml(SmallNetwork(pipes));
    ASSERT_TRUE(import.Project);
    ASSERT_EQ(import.Project->Lines.size(), 1u);
    EXPECT_EQ(import.Project->Lines[0].Manholes.size(), 20001u);
    EXPECT_EQ(import.Project->Lines[0].Manholes.back().Chainage, 20000.0);
    ASSERT_EQ(import.Notes.size(), 1u);
    EXPECT_EQ(import.Notes[0].Name, "P20001");
}
