// The manhole table as a spreadsheet grid, driven by keys and the mouse: select, type to
// replace, edit in place, Enter and Esc, Delete, copy and paste a block, undo and redo.
#include "fixture.h"

#include "lineui/line_columns.h"
#include "shared_shortcuts.h"

#include <QClipboard>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>

using namespace sewer;

namespace
{

// Drives the manhole table with synthetic mouse and key events, then checks both what the view
// shows and what the document behind it holds. A test aims with a real click on a cell, sends keys
// to the table or to whatever has the focus, and reads back the current cell, the focus and the
// stored values. The undo stack's count shows how many steps a gesture cost. Order matters within
// a test, since each gesture starts from the current cell, selection and focus the previous one
// left.
class GridTest : public LineWindowTest
{
protected:
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView *view = Manholes();
        const QModelIndex index = view->model()->index(row, column);
        // visualRect answers in viewport coordinates, so a cell scrolled out of sight would put
        // the click outside the viewport; scrolling comes first.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(index).center());
    }
    QModelIndex Current() const { return Manholes()->currentIndex(); }
    // True for focus on any widget but the table, so tests that go on to use the editor also cast
    // the focus widget to QLineEdit.
    bool Editing() const { return QApplication::focusWidget() != Manholes(); }
    double Ground(int row)
    {
        return Doc().Line().Manholes[static_cast<std::size_t>(row)].GroundLevel;
    }
    // nullopt means the row holds no value of its own for the field.
    std::optional<double> Override(int row, ReachField field)
    {
        return Doc()
            .Line()
            .Manholes[static_cast<std::size_t>(row)]
            .Overrides[static_cast<std::size_t>(field)];
    }
};

TEST_F(GridTest, ClickAndArrowsSelectTypingReplacesEnterMovesDown)
{
    Click(2, kGroundColumn);
    EXPECT_EQ(Current(), Manholes()->model()->index(2, kGroundColumn));
    EXPECT_FALSE(Editing());
    QTest::keyClick(Manholes(), Qt::Key_Right);
    QTest::keyClick(Manholes(), Qt::Key_Left);
    EXPECT_EQ(Current().column(), kGroundColumn);
    EXPECT_FALSE(Editing());

    // Each key to whatever has the focus, as the keyboard sends it.
    for (const QChar c : QStringLiteral(u"105,5"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // The first "1" went to the table and opened the editor; the other four characters followed
    // the focus into it.
    ASSERT_TRUE(Editing());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral(u"105,5")) << "typing replaces the text";
    QTest::keyClick(editor, Qt::Key_Return);
    // Closing the editor may be queued behind the key event, so pending events run before the
    // value, the current cell and the focus are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Ground(2), 105.5);
    EXPECT_EQ(Current(), Manholes()->model()->index(3, kGroundColumn));
    EXPECT_FALSE(Editing());

    // Enter without an editor moves down as well.
    QTest::keyClick(Manholes(), Qt::Key_Return);
    EXPECT_EQ(Current().row(), 4);
    // Two Enters, one step: only the first had a typed value to commit, the second just moved from
    // row 3 to row 4.
    EXPECT_EQ(Doc().Undo().count(), 1);
}

TEST_F(GridTest, F2AndDoubleClickEditInPlaceAndEscCancels)
{
    const double before = Ground(1); // 104,05
    const struct {
        const char *how;
        std::function<void()> open;
    } ways[] = {
        {"F2", [this] { QTest::keyClick(Manholes(), Qt::Key_F2); }},
        {"double-click",
         [this] {
             QTableView *view = Manholes();
             const QPoint at = view->visualRect(view->model()->index(1, kGroundColumn)).center();
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         }},
    };
    // Both ways start from the same 104,05 and an empty undo stack, which holds only because Esc
    // discards the first pass's edit.
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        // Makes the cell current for F2 and scrolls it into view for the double-click, which does
        // not scroll by itself.
        Click(1, kGroundColumn);
        way.open();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral(u"104,05"));
        QTest::keyClick(editor, Qt::Key_7);
        EXPECT_EQ(editor->text(), QStringLiteral(u"104,057")) << "the text is kept";
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(Ground(1), before);
        EXPECT_FALSE(Editing());
        EXPECT_EQ(Doc().Undo().count(), 0);
    }
}

TEST_F(GridTest, DeleteClearsOverridesToTheDefaultAndKeepsTheManholesOwnCells)
{
    Click(1, kFirstOverrideColumn);
    // The block fills from the clicked cell: 2 and 3 go to row 1, 1 and 5 to row 2, so the 5 lands
    // in the second override column.
    window->PasteBlock(QStringLiteral(u"2\t3\n1\t5\n"));
    ASSERT_EQ(Override(2, ReachField::SoilType1), 5.0);
    // A copy, so it still holds the pasted state after Delete changes the document.
    const SewerLine pasted = Doc().Line();

    Click(1, kBottomColumn);
    // The selection runs from the bottom level to the second override over rows 1 and 2, mixing
    // cells that can be cleared with ones that must keep their value.
    Click(2, kFirstOverrideColumn + 1, Qt::ShiftModifier);
    QTest::keyClick(Manholes(), Qt::Key_Delete);
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Override(row, ReachField::Layers), std::nullopt);
        EXPECT_EQ(Override(row, ReachField::SoilType1), std::nullopt);
        EXPECT_EQ(Doc().Line().Manholes[static_cast<std::size_t>(row)].BottomLevel,
                  pasted.Manholes[static_cast<std::size_t>(row)].BottomLevel);
    }
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"nie można"));
    // The paste is the first step and Delete the second, though Delete cleared four overrides.
    EXPECT_EQ(Doc().Undo().count(), 2) << "one step for the whole block";
    Doc().Undo().undo();
    ExpectSameValues(pasted, Doc().Line());
}

TEST_F(GridTest, CopiedBlockPastesBackAndAHeadingRowIsSkipped)
{
    Click(0, kNameColumn);
    Click(1, kBottomColumn, Qt::ShiftModifier);
    QTest::keyClick(Manholes(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QStringLiteral(u"K1-1\t0\t104,2\t101,6\nK1-2\t38,5\t104,05\t101,42\n"));

    const QString heading = QStringLiteral(u"Studnia\tPikietaż [m]\tTeren [m n.p.m.]\tDno\n");
    const struct {
        const char *what;
        QString block;
    } pastes[] = {{"as copied", copied}, {"under a heading", heading + copied}};
    for (const auto &p : pastes) {
        SCOPED_TRACE(p.what);
        // Read afresh on each pass, because the previous paste has already lengthened the line by
        // one row.
        const int rows = Doc().RowCount();
        QGuiApplication::clipboard()->setText(p.block);
        // Pasting two rows at the last row overwrites it with K1-1 and appends K1-2. A heading
        // taken for data would make three rows and add two.
        Click(rows - 1, kNameColumn);
        QTest::keyClick(Manholes(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Doc().RowCount(), rows + 1) << "a row added past the end";
        const Manhole &added = Doc().Line().Manholes.back();
        EXPECT_EQ(added.Name, "K1-2");
        EXPECT_EQ(added.GroundLevel, 104.05);
        EXPECT_EQ(Doc().Line().Manholes[static_cast<std::size_t>(rows - 1)].Name, "K1-1");
    }
}

TEST_F(GridTest, UndoAndRedoKeysWorkOnTheLineWhenNoCellIsEdited)
{
    TypeInto(0, kNameColumn, QStringLiteral(u"Nowa"));
    const struct {
        const char *what;
        QKeyCombination redo;
    } keys[] = {{"Ctrl+Y", Qt::CTRL | Qt::Key_Y},
                {"Ctrl+Shift+Z", Qt::CTRL | Qt::SHIFT | Qt::Key_Z}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.what);
        // Moves away from the renamed cell, so undo is seen to act on the line and not on the
        // current cell.
        Click(3, kGroundColumn);
        QTest::keyClick(Manholes(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Doc().Line().Manholes[0].Name, "K1-1");
        // Redo also puts "Nowa" back for the next pass to undo.
        QTest::keyClick(Manholes(), k.redo.key(), k.redo.keyboardModifiers());
        EXPECT_EQ(Doc().Line().Manholes[0].Name, "Nowa");
        EXPECT_FALSE(Editing());
    }
}

// The keyboard reaches the whole window: Ctrl+Home/End within the grid, Ctrl+PageDown and
// Ctrl+Tab to the results tab, Tab out of the grid to the next control.
TEST_F(GridTest, KeysGoToTheGridsEndsTheOtherTabAndTheNextControl)
{
    QTableView *view = Manholes();
    auto *tabs = Control<QTabWidget>("tables");
    Click(3, kGroundColumn);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Current(), view->model()->index(view->model()->rowCount() - 1,
                                              view->model()->columnCount() - 1));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Current(), view->model()->index(0, 0));
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        // The previous key left the results tab showing; without going back, the check for tab 1
        // would pass whatever the next key did.
        tabs->setCurrentIndex(0);
        view->setFocus();
        QTest::keyClick(view, key, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        // Item views normally use Page Down and Tab to move the current cell, so an unmoved cell
        // shows the grid did not act on the key as well.
        EXPECT_EQ(Current(), view->model()->index(0, 0)) << "the grid's cell did not move";
    }
    tabs->setCurrentIndex(0);
    view->setFocus();
    // Without Ctrl, Tab must leave the table rather than step to the next cell.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), view);
    EXPECT_EQ(Current(), view->model()->index(0, 0));
}

// A key with two owners is refused by Qt as ambiguous, so neither runs; the platform's standard
// keys count with every sequence they stand for.
TEST_F(GridTest, NoTwoActionsShareAKey)
{
    const QStringList shared = SharedShortcuts(*window);
    EXPECT_TRUE(shared.isEmpty()) << shared.join(u'\n').toStdString();
}

} // namespace
