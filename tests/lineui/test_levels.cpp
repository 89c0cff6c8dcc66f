// A reach's own levels in the manhole table: an empty cell shows the manhole's level, a typed one
// is checked at once and undone in one step, Delete gives the manhole's level back, and the mark
// of levels that are inverts is shown until the designer sets a level, in the same step.
#include "fixture.h"

#include "lineui/line_columns.h"
#include "lineui/results_model.h"

#include <cmath>

using namespace sewer;

namespace
{

using LevelsTest = LineWindowTest;

QString Comma(double value)
{
    return QString::number(value, 'f', 3).replace(u'.', u',');
}

const Manhole &Hole(LineDocument &doc, std::size_t row)
{
    return doc.Line().Manholes[row];
}

TEST_F(LevelsTest, TypedEndLevelIsCheckedAtOnceAndUndoneInOneStep)
{
    constexpr std::size_t kReach = 3;
    const Manhole &next = Hole(Doc(), kReach + 1);
    const double manholeDepth = Doc().Results()[kReach].Ends[1].PipeBottomDepth;
    // Empty: the next manhole's level, in grey.
    EXPECT_EQ(Shown(Manholes(), kReach, kEndBottomColumn),
              Shown(Manholes(), kReach + 1, kBottomColumn));
    EXPECT_TRUE(
        Manholes()->model()->index(kReach, kEndBottomColumn).data(Qt::ForegroundRole).isValid());

    // To the millimetre, as typed: the quotient is the double nearest to the decimal.
    const double drop = std::round((next.BottomLevel + 0.4) * 1000) / 1000;
    TypeInto(kReach, kEndBottomColumn, Comma(drop));
    ASSERT_EQ(Hole(Doc(), kReach).EndBottom, std::optional(drop));
    const ReachResult &r = Doc().Results()[kReach];
    ASSERT_TRUE(r.Computed) << DescribePl(r);
    EXPECT_EQ(r.Ends[1].PipeBottomDepth, next.GroundLevel - drop);
    EXPECT_TRUE(r.Notes.empty()) << DescribePl(r);
    EXPECT_FALSE(
        Manholes()->model()->index(kReach, kEndBottomColumn).data(Qt::ForegroundRole).isValid());

    QTest::keyClick(Manholes(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Hole(Doc(), kReach).EndBottom, std::nullopt);
    EXPECT_EQ(Doc().Results()[kReach].Ends[1].PipeBottomDepth, manholeDepth);
    QTest::keyClick(Manholes(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Hole(Doc(), kReach).EndBottom, std::optional(drop));

    // Delete gives the manhole's level back, as one more step.
    Manholes()->setCurrentIndex(Manholes()->model()->index(kReach, kEndBottomColumn));
    QTest::keyClick(Manholes(), Qt::Key_Delete);
    EXPECT_EQ(Hole(Doc(), kReach).EndBottom, std::nullopt);
    EXPECT_EQ(Doc().Results()[kReach].Ends[1].PipeBottomDepth, manholeDepth);
    EXPECT_EQ(Doc().Undo().count(), 2);
}

// A level typed below its manhole's lowest refuses the reach, naming the manhole; the reach
// after a changed end level is checked again, as its start may now lie higher than that end.
TEST_F(LevelsTest, ALevelBelowItsManholeRefusesAndAnEndLevelRechecksTheNextReach)
{
    constexpr std::size_t kReach = 5;
    const Manhole &start = Hole(Doc(), kReach);
    TypeInto(kReach, kStartBottomColumn, Comma(start.BottomLevel - 0.25));
    const ReachResult &refused = Doc().Results()[kReach];
    ASSERT_FALSE(refused.Computed);
    EXPECT_EQ(refused.Issue, ReachIssue::EndBelowManhole);
    const QString notes = Shown(ResultsView(), kReach, ResultsModel::Notes);
    EXPECT_TRUE(notes.contains(QString::fromStdString(start.Name))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(u"0,25 m poniżej")) << notes.toStdString();

    // Leaving 0.3 m above the bottom of its manhole, where the reach before ends: a counter-drop.
    TypeInto(kReach, kStartBottomColumn, Comma(start.BottomLevel + 0.3));
    EXPECT_EQ(Doc().Results()[kReach].Issue, ReachIssue::CounterDrop);
    EXPECT_TRUE(Doc().Results()[kReach].Computed);
    // The reach before now enters above it.
    TypeInto(kReach - 1, kEndBottomColumn, Comma(start.BottomLevel + 0.5));
    EXPECT_EQ(Doc().Results()[kReach].Issue, ReachIssue::None)
        << DescribePl(Doc().Results()[kReach]);
}

TEST_F(LevelsTest, InvertsAreMarkedUntilALevelIsSetInTheSameStep)
{
    constexpr std::size_t kReach = 2;
    SewerLine line = Doc().Line();
    line.Manholes[kReach].InvertLevels = true;
    Doc().Reset(line);
    const auto marked = [&] {
        return Shown(ResultsView(), kReach, ResultsModel::Notes)
            .contains(u"grubość ścianki nieznana");
    };
    EXPECT_TRUE(marked());
    EXPECT_TRUE(
        Shown(Manholes(), kReach, kNameColumn, Qt::ToolTipRole).contains(u"Grubość ścianki"));
    EXPECT_TRUE(Shown(Manholes(), kReach, kStartBottomColumn, Qt::ToolTipRole)
                    .contains(u"Grubość ścianki"));
    EXPECT_FALSE(
        Shown(Manholes(), kReach + 1, kNameColumn, Qt::ToolTipRole).contains(u"Grubość ścianki"));

    TypeInto(kReach, kStartBottomColumn, Comma(Hole(Doc(), kReach).BottomLevel));
    EXPECT_FALSE(Hole(Doc(), kReach).InvertLevels);
    EXPECT_FALSE(marked());
    EXPECT_EQ(Doc().Undo().count(), 1);
    Doc().Undo().undo();
    EXPECT_TRUE(Hole(Doc(), kReach).InvertLevels);
    EXPECT_EQ(Hole(Doc(), kReach).StartBottom, std::nullopt);
    EXPECT_TRUE(marked());
    Doc().Undo().redo();
    EXPECT_FALSE(Hole(Doc(), kReach).InvertLevels);
}

// A manhole added inside a reach that ends at its own level lies on its pipe, and the level
// stays where it was given, at the end of the reach's second half; one step undoes both.
TEST_F(LevelsTest, AManholeAddedInsideAReachKeepsItsEndLevelWhereItWas)
{
    constexpr int kRow = 6;
    const double end = Hole(Doc(), kRow + 1).BottomLevel + 0.3;
    TypeInto(kRow, kEndBottomColumn, Comma(end));
    const std::size_t steps = static_cast<std::size_t>(Doc().Undo().count());
    const SewerLine before = Doc().Line();
    const ReachBottoms pipe = ReachBottomLevels(before, kRow);

    Doc().InsertManhole(kRow + 1);
    ASSERT_EQ(Doc().RowCount(), static_cast<int>(before.Manholes.size()) + 1);
    EXPECT_EQ(Hole(Doc(), kRow).EndBottom, std::nullopt);
    EXPECT_EQ(Hole(Doc(), kRow + 1).EndBottom, ReachBottomLevels(before, kRow).End);
    EXPECT_EQ(Hole(Doc(), kRow + 1).BottomLevel, (pipe.Start + pipe.End) / 2);
    for (const std::size_t reach : {std::size_t{kRow}, std::size_t{kRow + 1}})
        EXPECT_TRUE(Doc().Results()[reach].Notes.empty()) << DescribePl(Doc().Results()[reach]);
    EXPECT_EQ(static_cast<std::size_t>(Doc().Undo().count()), steps + 1);
    Doc().Undo().undo();
    EXPECT_TRUE(Doc().Line() == before);
}

} // namespace
