// An edit checks again only the reaches its cells feed. Whatever the edit, and after undo and
// redo, the results must be those of the whole line checked afresh, and every view of them (the
// tables, their column widths, the drawing's description, the summary) must follow.
#include "fixture.h"

#include "line/line_file.h"
#include "linereport/reach_text.h"
#include "lineui/line_columns.h"
#include "lineui/line_palette.h"
#include "lineui/results_model.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>

using namespace sewer;

namespace
{

SewerLine ExampleSewerLine()
{
    QFile file(ExampleLine());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    ProjectFileResult read =
        ReadProjectJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    EXPECT_TRUE(read.Project) << read.Error.Message();
    return read.Project ? read.Project->Lines.front() : SewerLine{};
}

// `doc`'s results against the same line and unreadable cells checked whole.
void ExpectAsCheckedWhole(LineDocument &doc)
{
    LineDocument whole;
    SewerProject project = ProjectOfLine(doc.Line());
    std::vector<std::vector<RowUnreadable>> unreadable{doc.Unreadable()};
    whole.ApplyProject(project, unreadable, 0);
    const auto &want = whole.Results();
    const auto &got = doc.Results();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t reach = 0; reach < want.size(); ++reach) {
        SCOPED_TRACE("reach " + std::to_string(reach));
        EXPECT_EQ(got[reach].Index, reach);
        EXPECT_EQ(got[reach].Computed, want[reach].Computed);
        EXPECT_EQ(got[reach].Issue, want[reach].Issue);
        EXPECT_EQ(got[reach].Field, want[reach].Field);
        EXPECT_EQ(DescribePl(got[reach]), DescribePl(want[reach]));
        EXPECT_EQ(got[reach].Length, want[reach].Length);
        EXPECT_EQ(got[reach].Slope, want[reach].Slope);
        EXPECT_EQ(got[reach].Fails(), want[reach].Fails());
        EXPECT_EQ(got[reach].WorstUtilisation(), want[reach].WorstUtilisation());
        for (std::size_t end = 0; end < 2; ++end)
            EXPECT_EQ(got[reach].Ends[end].Cover, want[reach].Ends[end].Cover);
    }
}

struct Edit {
    const char *what;
    int row;
    int column;
    const char16_t *text;
};

// Rows at both ends and in the middle, each kind of column, cells made unreadable beside rows
// edited later (a reach keeps the mark of an unreadable level at its far end), and made
// readable again.
const Edit kEdits[] = {
    {"override of the first reach", 0, ColumnOfField(ReachField::SN), u"0,5"},
    {"ground level of the last manhole", 19, kGroundColumn, u"130"},
    {"bottom level above ground", 7, kBottomColumn, u"200"},
    {"name seen in the remarks", 7, kNameColumn, u"K1-8 bis"},
    {"chainage going back", 10, kChainageColumn, u"1"},
    {"unreadable level", 12, kGroundColumn, u"abc"},
    {"override in the row before it", 11, ColumnOfField(ReachField::DiameterMm), u"800"},
    {"level in the row after it", 13, kBottomColumn, u"96"},
    {"unreadable override", 4, ColumnOfField(ReachField::SafetyFactor), u"x"},
    {"unreadable level made readable", 12, kGroundColumn, u"104"},
    {"override cleared", 0, ColumnOfField(ReachField::SN), u""},
};

TEST(LineRecheck, EveryEditUndoAndRedoGivesTheWholeLinesCheck)
{
    LineDocument doc;
    doc.Reset(ExampleSewerLine());
    ASSERT_EQ(doc.RowCount(), 20);
    for (const Edit &edit : kEdits) {
        SCOPED_TRACE(edit.what);
        const std::size_t depth = doc.Undo().count();
        doc.EditCell(edit.row, edit.column, QString::fromUtf16(edit.text));
        ASSERT_EQ(doc.Undo().count(), depth + 1) << "the edit changed nothing";
        ExpectAsCheckedWhole(doc);
    }
    while (doc.Undo().canUndo()) {
        SCOPED_TRACE("undo " + doc.Undo().undoText().toStdString());
        doc.Undo().undo();
        ExpectAsCheckedWhole(doc);
    }
    while (doc.Undo().canRedo()) {
        SCOPED_TRACE("redo " + doc.Undo().redoText().toStdString());
        doc.Undo().redo();
        ExpectAsCheckedWhole(doc);
    }
}

using RecheckViewTest = LineWindowTest;

// A level belongs to two reaches; the one before its manhole must change on screen too.
TEST_F(RecheckViewTest, LevelEditShowsBothReachesOfItsManholeEverywhere)
{
    constexpr int kRow = 6;
    ASSERT_TRUE(Doc().Results()[kRow - 1].Computed);
    ASSERT_TRUE(Doc().Results()[kRow].Computed);
    const QString summary = Control<QLabel>("summary")->text();
    // A bottom above the ground leaves neither reach computable.
    TypeInto(kRow, kBottomColumn, QStringLiteral(u"200"));
    for (const int reach : {kRow - 1, kRow}) {
        SCOPED_TRACE(reach);
        EXPECT_EQ(Shown(ResultsView(), reach, ResultsModel::Status),
                  QStringLiteral(u"nie obliczono"));
        EXPECT_FALSE(Shown(ResultsView(), reach, ResultsModel::Notes).isEmpty());
    }
    EXPECT_NE(Control<QLabel>("summary")->text(), summary);
    EXPECT_TRUE(Control<QLabel>("summary")->text().contains(u"nieobliczonych: 2"));

    // Bring the ground up 40 m: both reaches now lie deep and fail, marked at their manholes.
    Doc().Undo().undo();
    TypeInto(kRow, kGroundColumn, QStringLiteral(u"140"));
    ASSERT_TRUE(Doc().Results()[kRow - 1].Fails());
    ASSERT_TRUE(Doc().Results()[kRow].Fails());
    const QAbstractItemModel *model = Manholes()->model();
    for (const int row : {kRow - 1, kRow}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Shown(ResultsView(), row, ResultsModel::Status),
                  QStringLiteral(u"przekroczenie"));
        EXPECT_EQ(model->index(row, kNameColumn).data(Qt::DecorationRole),
                  QVariant(LineColours::Failing));
        EXPECT_TRUE(Profile()->accessibleDescription().contains(
            ReachName(Doc().Line(), static_cast<std::size_t>(row))));
    }
}

// A renamed manhole renames both its reaches; their column widens to the longer names.
TEST_F(RecheckViewTest, RenamedManholeWidensTheReachColumnToFit)
{
    constexpr int kRow = 9;
    QTableView *view = ResultsView();
    const auto expectNamesFit = [&](const QString &name) {
        const QFontMetrics metrics(view->font());
        for (const int reach : {kRow - 1, kRow}) {
            SCOPED_TRACE(reach);
            const QString shown = Shown(view, reach, ResultsModel::Reach);
            EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
            EXPECT_LT(metrics.horizontalAdvance(shown), view->columnWidth(ResultsModel::Reach));
        }
    };
    // Renamed while the results are on screen (as by a paste), then while they are hidden.
    auto *tabs = window->findChild<QTabWidget *>();
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(view->isVisible());
    const QString longer = QStringLiteral(u"Studnia rewizyjna przy skrzyżowaniu");
    Doc().EditCell(kRow, kNameColumn, longer);
    expectNamesFit(longer);
    tabs->setCurrentIndex(0);
    const QString longest = longer + QStringLiteral(u" ulic");
    TypeInto(kRow, kNameColumn, longest);
    ASSERT_FALSE(view->isVisible());
    tabs->setCurrentIndex(1);
    expectNamesFit(longest);
}

} // namespace
