// Editing the line in the window: a typed cell, a pasted block, rows added and removed, and
// undo/redo over all of them; results, summary and drawing follow every change.
#include "fixture.h"

#include "line/line_file.h"
#include "linereport/decimal_text.h"
#include "lineui/line_columns.h"
#include "lineui/results_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

using namespace sewer;

namespace
{

using EditTest = LineWindowTest;

std::string Snapshot(const LineDocument &doc)
{
    return WriteProjectJson(ProjectOfLine(doc.Line()));
}

// What undo must give back: the line and the texts of the cells that cannot be read.
struct DocState {
    std::string Json;
    std::vector<RowUnreadable> Unreadable;
    bool operator==(const DocState &) const = default;
};

TEST_F(EditTest, TypedOverrideIsCheckedAtOnceInTablesAndSummary)
{
    ASSERT_EQ(Shown(ResultsView(), 0, ResultsModel::Status), QStringLiteral(u"OK"));
    const QString before = window->findChild<QLabel *>(QStringLiteral(u"summary"))->text();
    TypeInto(0, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0.5"));

    EXPECT_EQ(Shown(Manholes(), 0, ColumnOfField(ReachField::ShortLimit)), QStringLiteral(u"0,5"));
    // The window's figures are the line library's for the same line.
    SewerLine expected = Doc().Line();
    ASSERT_EQ(expected.Manholes[0].Overrides[static_cast<std::size_t>(ReachField::ShortLimit)],
              0.5);
    const ReachResult reach = EvaluateReach(expected, 0);
    ASSERT_TRUE(reach.Fails());
    EXPECT_EQ(Shown(ResultsView(), 0, ResultsModel::Status), QStringLiteral(u"przekroczenie"));
    EXPECT_EQ(Shown(ResultsView(), 0, ResultsModel::Initial),
              DecimalText(reach.InitialDeflection.Value, 2));
    EXPECT_EQ(ResultsView()->model()->index(0, ResultsModel::Initial).data(Qt::ForegroundRole),
              QVariant(QColor(255, 0, 0)));
    const QString after = window->findChild<QLabel *>(QStringLiteral(u"summary"))->text();
    EXPECT_NE(before, after);
    // The first reach fails beside the one that failed already; the count stands whole.
    EXPECT_TRUE(before.startsWith(QStringLiteral(u"Odcinków: 19, z przekroczeniem: 1, ")))
        << before.toStdString();
    EXPECT_TRUE(after.startsWith(QStringLiteral(u"Odcinków: 19, z przekroczeniem: 2, ")))
        << after.toStdString();
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(EditTest, UnreadableCellIsMarkedKeptAndStopsOnlyItsReaches)
{
    const int row = 4; // K1-5: the end of reach 3 and the start of reach 4
    const double ground = Doc().Line().Manholes[row].GroundLevel;
    TypeInto(row, kGroundColumn, QStringLiteral(u"103,5x"));

    QTableView *view = Manholes();
    EXPECT_EQ(Shown(view, row, kGroundColumn), QStringLiteral(u"103,5x"));
    EXPECT_TRUE(view->model()->index(row, kGroundColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(Shown(view, row, kGroundColumn, Qt::ToolTipRole).contains(u"nie jest liczbą"));
    view->setCurrentIndex(view->model()->index(row, kGroundColumn));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"nie jest liczbą"));

    for (int reach = 0; reach < 19; ++reach) {
        SCOPED_TRACE(reach);
        const bool fed = reach == 3 || reach == 4;
        EXPECT_EQ(Doc().Results()[static_cast<std::size_t>(reach)].Computed, !fed);
    }
    EXPECT_TRUE(Shown(ResultsView(), 3, ResultsModel::Status, Qt::ToolTipRole).contains(u"K1-5"));

    // Typing a readable value clears the mark; undo brings the typed text back, not a number,
    // over the level the line kept under it (which the profile draws).
    TypeInto(row, kGroundColumn, QStringLiteral(u"103,5"));
    EXPECT_TRUE(Doc().Results()[3].Computed);
    EXPECT_FALSE(view->model()->index(row, kGroundColumn).data(Qt::BackgroundRole).isValid());
    Doc().Undo().undo();
    EXPECT_EQ(Shown(view, row, kGroundColumn), QStringLiteral(u"103,5x"));
    EXPECT_EQ(Doc().Line().Manholes[row].GroundLevel, ground);
}

TEST_F(EditTest, PastedBlockReadsBothSeparatorsAndAddsRowsPastTheEnd)
{
    const std::string before = Snapshot(Doc());
    const int rows = Doc().RowCount();
    QTableView *view = Manholes();
    view->setCurrentIndex(view->model()->index(rows - 1, kNameColumn));
    window->PasteBlock(QStringLiteral(u"K1-20\t700,5\t101,5\t96.4\r\n"
                                      u"K1-21\t745.25\t101.2\t96,1\tx\r\n"));

    ASSERT_EQ(Doc().RowCount(), rows + 1);
    const Manhole &last = Doc().Line().Manholes.back();
    EXPECT_EQ(last.Name, "K1-21");
    EXPECT_EQ(last.Chainage, 745.25);
    EXPECT_EQ(last.BottomLevel, 96.1);
    EXPECT_EQ(Doc().Line().Manholes[static_cast<std::size_t>(rows - 1)].Chainage, 700.5);
    // The fifth cell landed in the reach's own start level and cannot be read.
    EXPECT_TRUE(Doc().Cell(rows, kStartBottomColumn).Unreadable);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"nieczytelne"));

    // One paste is one undo step, rows and values together.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().RowCount(), rows);
    EXPECT_EQ(Snapshot(Doc()), before);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc().RowCount(), rows + 1);
    EXPECT_EQ(Doc().Line().Manholes.back().Chainage, 745.25);
}

TEST_F(EditTest, PasteBeyondTheLastColumnSaysWhatWasLeftOut)
{
    QTableView *view = Manholes();
    view->setCurrentIndex(view->model()->index(0, kColumnCount - 1));
    window->PasteBlock(QStringLiteral(u"12\t13\t14\n"));
    EXPECT_EQ(Doc().Line().Manholes[0].Overrides[kReachFieldCount - 1], 12.0);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(
        u"pominięto komórki poza ostatnią kolumną: 2"))
        << window->statusBar()->currentMessage().toStdString();
}

// Every kind of change walks back to the exact line before it, and forward again.
TEST_F(EditTest, UndoAndRedoRetraceEveryKindOfChange)
{
    std::vector<std::string> states{Snapshot(Doc())};
    TypeInto(2, kChainageColumn, QStringLiteral(u"80"));
    states.push_back(Snapshot(Doc()));
    Doc().InsertManhole(3);
    states.push_back(Snapshot(Doc()));
    Doc().RemoveManholes(0, 2);
    states.push_back(Snapshot(Doc()));
    ReachDesign defaults = Doc().Line().Defaults;
    defaults.DiameterMm = 500;
    Doc().EditDesign(Doc().Line().Project, defaults);
    states.push_back(Snapshot(Doc()));
    Doc().ReplaceLine(StarterLine(), QStringLiteral(u"import"));
    states.push_back(Snapshot(Doc()));

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(Doc()), states[i - 1]);
    }
    EXPECT_FALSE(window->isWindowModified()) << "back at the opened file";
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Snapshot(Doc()), states[i]);
    }
    EXPECT_EQ(Doc().Results().size(), Doc().Line().Manholes.size() - 1);
}

TEST_F(EditTest, NewManholeGoesHalfwayBetweenItsNeighbours)
{
    const Manhole a = Doc().Line().Manholes[2];
    const Manhole b = Doc().Line().Manholes[3];
    Manholes()->setCurrentIndex(Manholes()->model()->index(2, 0));
    QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ControlModifier);
    const Manhole &added = Doc().Line().Manholes[3];
    EXPECT_EQ(added.Chainage, (a.Chainage + b.Chainage) / 2);
    EXPECT_EQ(added.BottomLevel, (a.BottomLevel + b.BottomLevel) / 2);
    EXPECT_TRUE(Doc().Results()[2].Computed && Doc().Results()[3].Computed);
    QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Doc().Line().Manholes[3].Name, b.Name);
}

TEST_F(EditTest, EmptyOverrideShowsTheDefaultInGrey)
{
    const QModelIndex cell = Manholes()->model()->index(0, ColumnOfField(ReachField::DiameterMm));
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral(u"400"));
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), QString());
    EXPECT_TRUE(cell.data(Qt::ForegroundRole).isValid());
}

} // namespace

namespace
{

// A list cell holding a pasted text that is none of its choices keeps it when its editor opens
// and closes without a choice (the editor used to show the empty choice and clear the cell).
// As a long random run met it: Tab out of a typed cell opens the list editor of the next, which
// holds a pasted text none of its choices; a click elsewhere closes it. The history then holds
// only the paste and the typing, and undoing and redoing them all gives back each state.
TEST_F(EditTest, TabIntoAListCellWithAPastedTextAddsNoStepToUndo)
{
    QTableView *view = Manholes();
    const int row = 2, list = kFirstOverrideColumn;
    ASSERT_FALSE(ColumnChoices(list).empty());
    std::vector<DocState> states{{Snapshot(Doc()), Doc().Unreadable()}};
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, list - 1));
    QGuiApplication::clipboard()->setText(QStringLiteral(u"99,5\tNaN"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(Doc().Cell(row, list).Unreadable);
    states.push_back({Snapshot(Doc()), Doc().Unreadable()});

    QTest::keyClick(view, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, view) << "no editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(u"90,396"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(qobject_cast<QComboBox *>(QApplication::focusWidget()))
        << "Tab did not open the list cell's editor";
    states.push_back({Snapshot(Doc()), Doc().Unreadable()});
    const QModelIndex other = view->model()->index(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Doc().Cell(row, list).Unreadable) << "the pasted text was replaced";
    ASSERT_EQ(Doc().Undo().index(), 2) << "closing the list without a choice made a step";

    for (int i = 2; i > 0; --i) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE((DocState{Snapshot(Doc()), Doc().Unreadable()}) == states[i - 1]) << i;
    }
    for (int i = 1; i <= 2; ++i) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE((DocState{Snapshot(Doc()), Doc().Unreadable()}) == states[i]) << i;
    }
}

TEST_F(EditTest, ListEditorLeftWithoutAChoiceKeepsAnUnreadableCell)
{
    const int column = ColumnOfField(ReachField::TrafficClass);
    QTableView *view = Manholes();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, column));
    QGuiApplication::clipboard()->setText(QStringLiteral(u"NaN"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    const CellState pasted = Doc().Cell(1, column);
    ASSERT_TRUE(pasted.Unreadable);
    const int steps = Doc().Undo().count();

    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), view) << "no editor opened";
    view->setCurrentIndex(view->model()->index(2, column));
    view->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Doc().Cell(1, column) == pasted);
    EXPECT_EQ(Doc().Undo().count(), steps);
}

} // namespace
