/*
 * Drives a TrackBar in a shown window with synthetic keys, clicks, drags and wheel turns, and with
 * direct SetPosition calls, then checks the position, the runs of the change handler and the
 * painted pixels. Start moves the bar silently and then installs a handler that records positions
 * in seen, so a test that needs its own handler sets it after Start. Positions run from 0 at the
 * top to 1000 at the bottom, and RowOf and HandleRect turn them into places to click or pixels to
 * read.
 */
#include "widgets/guard.h"
#include "widgets/trackbar.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Where the user grabs the handle now.
QRect Handle(const TrackBar &bar)
{
    return bar.HandleRect(bar.Position());
}

// A window with a track bar of the size the program uses.
class TrackBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(120, 170);
        bar = new TrackBar(&window);
        bar->setGeometry(35, 25, 36, 116);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Records the position each handler run sees, and that it is the one the bar stores.
    void Record()
    {
        bar->SetChangeHandler([this] {
            seen.push_back(bar->Position());
            // The stored value and the slider position must already agree while the handler runs,
            // also in the middle of a drag.
            EXPECT_EQ(bar->value(), bar->sliderPosition());
        });
    }

    // Removing the handler first keeps the move to the start position out of seen. Record then
    // replaces whatever handler an earlier case left.
    void Start(int position)
    {
        bar->SetChangeHandler(nullptr);
        bar->SetPosition(position);
        Record();
    }

    // The bar's geometry is in window coordinates, so the grabbed image begins at the bar's corner
    // and its rows match RowOf.
    QImage Grab() { return window.grab(bar->geometry()).toImage(); }

    QWidget window;
    TrackBar *bar = nullptr;
    std::vector<int> seen;
};

void Press(TrackBar &bar, Qt::Key key)
{
    QTest::keyClick(&bar, key);
}

// Drags the handle through the given rows (one mouse move each) and lets it go at the last.
void DragHandle(TrackBar &bar, std::initializer_list<int> rows)
{
    // The press must hit the handle, as a press on the groove pages instead. The column stays
    // fixed; only the row changes.
    const QPoint from = Handle(bar).center();
    QPoint at = from;
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
    for (int row : rows) {
        at = QPoint(from.x(), row);
        QTest::mouseMove(&bar, at);
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, at);
}

// Rows beyond the ends of the track, where a drag stops at 0 or 1000.
int AboveTop(TrackBar &bar)
{
    return bar.RowOf(0) - 5;
}
int BelowBottom(TrackBar &bar)
{
    return bar.RowOf(1000) + 5;
}

void ClickGrooveAt(TrackBar &bar, int position)
{
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                      QPoint(Handle(bar).center().x(), bar.RowOf(position)));
}

void WheelDown(TrackBar &bar)
{
    const QPointF at = Handle(bar).center();
    // The angle delta of -120 is one notch towards the user. The table expects 500 to become 503,
    // three single steps, which is Qt's default number of lines per notch.
    QWheelEvent event(at, bar.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &event);
}

struct UserCase {
    const char *name;
    int start;
    std::function<void(TrackBar &)> act;
    // Positions in the order the handler saw them; the last is also the expected end position, so
    // the list must not be empty.
    std::vector<int> seen;
};

// A user action counts even when nothing moves: the up key at 0 still records {0}. A page is 10,
// cut at the ends, so 5 goes to 0. The drag records its two moves, 1000 and 0, and nothing for the
// press or release.
TEST_F(TrackBarTest, EveryUserMovementRunsTheHandlerOnceWithTheNewPosition)
{
    const UserCase cases[] = {
        {"down key goes deeper", 500, [](auto &b) { Press(b, Qt::Key_Down); }, {501}},
        {"up key goes up", 500, [](auto &b) { Press(b, Qt::Key_Up); }, {499}},
        {"up key at the top still runs", 0, [](auto &b) { Press(b, Qt::Key_Up); }, {0}},
        {"down key at the bottom still runs",
         1000,
         [](auto &b) { Press(b, Qt::Key_Down); },
         {1000}},
        {"page down", 500, [](auto &b) { Press(b, Qt::Key_PageDown); }, {510}},
        {"page up stops at the top", 5, [](auto &b) { Press(b, Qt::Key_PageUp); }, {0}},
        {"end key", 500, [](auto &b) { Press(b, Qt::Key_End); }, {1000}},
        {"home key", 500, [](auto &b) { Press(b, Qt::Key_Home); }, {0}},
        {"click on the groove below pages down",
         500,
         [](auto &b) { ClickGrooveAt(b, 900); },
         {510}},
        {"click on the groove above pages up", 500, [](auto &b) { ClickGrooveAt(b, 100); }, {490}},
        {"drag of the handle, one run per move",
         500,
         [](auto &b) {
             DragHandle(b, {BelowBottom(b), AboveTop(b)});
         },
         {1000, 0}},
        {"wheel down goes deeper", 500, [](auto &b) { WheelDown(b); }, {503}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.start);
        seen.clear();
        c.act(*bar);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(bar->Position(), c.seen.back());
    }
}

struct SetCase {
    const char *name;
    int start;
    int set;
    std::vector<int> seen;
    int end;
};

// The value is limited before it is compared with the current one: at 1000, SetPosition(5000)
// becomes 1000, equals the current value and runs nothing.
TEST_F(TrackBarTest, SetPositionRunsTheHandlerOnlyForANewValueWithinTheRange)
{
    const SetCase cases[] = {
        {"same value runs nothing", 300, 300, {}, 300},
        {"new value runs once", 300, 301, {301}, 301},
        {"below the range is limited to 0", 300, -5, {0}, 0},
        {"above the range is limited to 1000", 300, 1200, {1000}, 1000},
        {"limited to the current value runs nothing", 1000, 5000, {}, 1000},
        {"limited to the current top runs nothing", 0, -1, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.start);
        seen.clear();
        bar->SetPosition(c.set);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(bar->Position(), c.end);
    }
}

struct NestedCase {
    const char *name;
    int start;
    std::function<void(TrackBar &)> act;
    std::vector<std::string> log;
    int end;
};

// A handler that limits the position to 10..390 itself, as the depth handlers do.
TEST_F(TrackBarTest, AHandlerThatSetsAnotherPositionRunsNestedAndTheOuterRunFinishesAfter)
{
    const NestedCase cases[] = {
        {"program value above the floor",
         200,
         [](auto &b) { b.SetPosition(3); },
         {"in 3", "in 10", "out 10", "out 10"},
         10},
        {"home key",
         200,
         [](auto &b) { Press(b, Qt::Key_Home); },
         {"in 0", "in 10", "out 10", "out 10"},
         10},
        {"up key at the floor",
         10,
         [](auto &b) { Press(b, Qt::Key_Up); },
         {"in 9", "in 10", "out 10", "out 10"},
         10},
        {"drag past the ceiling",
         200,
         [](auto &b) { DragHandle(b, {BelowBottom(b)}); },
         {"in 1000", "in 390", "out 390", "out 390"},
         390},
        {"within the limits runs once",
         200,
         [](auto &b) { Press(b, Qt::Key_Down); },
         {"in 201", "out 201"},
         201},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.start);
        std::vector<std::string> log;
        bar->SetChangeHandler([&] {
            log.push_back("in " + std::to_string(bar->Position()));
            // SetPosition runs the handler again before it returns. From 3 the outer run logs "in
            // 3" and sets 10; the nested run logs "in 10", and since 10 is within the limits its
            // own SetPosition changes nothing and the nesting stops. It logs "out 10", then the
            // outer run reads the position anew and also logs "out 10".
            bar->SetPosition(std::clamp(bar->Position(), 10, 390));
            log.push_back("out " + std::to_string(bar->Position()));
        });
        c.act(*bar);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(bar->Position(), c.end);
    }
}

// The new position is stored before the handler runs, so it outlasts the throw: 501 after the key,
// 1000 after the drag. The drag has a single move and therefore adds one error.
TEST_F(TrackBarTest, AThrowInAUserRunGoesToTheErrorHandlerAndKeepsThePosition)
{
    std::vector<std::string> errors;
    SetEventErrorHandler([&](const std::exception &e) { errors.emplace_back(e.what()); });
    Start(500);
    bar->SetChangeHandler([] { throw std::runtime_error("zła średnica"); });

    Press(*bar, Qt::Key_Down);
    EXPECT_EQ(bar->Position(), 501);
    DragHandle(*bar, {BelowBottom(*bar)});
    EXPECT_EQ(bar->Position(), 1000);
    EXPECT_EQ(errors, (std::vector<std::string>{"zła średnica", "zła średnica"}));
    SetEventErrorHandler(nullptr);
}

// Unlike a user run, a SetPosition call lets the exception through to its caller; 300 is stored
// before the handler throws.
TEST_F(TrackBarTest, AThrowInAProgramRunReachesTheCallerWithThePositionStored)
{
    Start(500);
    bar->SetChangeHandler([] { throw std::runtime_error("zła średnica"); });
    EXPECT_THROW(bar->SetPosition(300), std::runtime_error);
    EXPECT_EQ(bar->Position(), 300);
}

TEST_F(TrackBarTest, TakesNoTabStopButArrowKeysWorkAfterAClick)
{
    EXPECT_EQ(bar->focusPolicy(), Qt::ClickFocus);
    window.activateWindow();
    // Qt reports a focus widget only for the active window, so the check after the click needs
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Start(500);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, Handle(*bar).center());
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(bar->Position(), 501);
}

// Rows of the left strip, beside the handle, that carry a tick mark.
std::set<int> TickRows(const QImage &image, int stripEnd, const QColor &ink)
{
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < stripEnd; ++x)
            if (image.pixelColor(x, y) == ink)
                rows.insert(y);
    return rows;
}

TEST_F(TrackBarTest, DrawsExactlyTheTicksSetAndTheRangeEnds)
{
    // The repeated 300 and the values just outside 0..1000 must leave no trace in Ticks(). The
    // range ends are drawn as well without being listed there.
    bar->SetTick(300);
    bar->SetTick(300);
    bar->SetTick(-1);
    bar->SetTick(1001);
    bar->SetTick(700);
    EXPECT_EQ(bar->Ticks(), (QList<int>{300, 700}));
    Start(900);
    const QColor ink = bar->palette().color(QPalette::WindowText);
    const std::set<int> expected{bar->RowOf(0), bar->RowOf(300), bar->RowOf(700), bar->RowOf(1000)};
    EXPECT_EQ(TickRows(Grab(), Handle(*bar).left(), ink), expected);
}

bool RowHasColor(const QImage &image, int y, const QColor &color)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == color)
            return true;
    return false;
}

struct BandCase {
    const char *name;
    int start;
    int end;
    std::vector<int> inside;
    std::vector<int> outside;
};

TEST_F(TrackBarTest, DrawsTheSelectionBandBetweenItsEnds)
{
    // 1001 positions share at most 116 rows, so positions closer than about nine can fall on the
    // same row; the samples around a drawn band keep 10 or more from its ends.
    const BandCase cases[] = {
        {"band of a middle layer", 200, 600, {210, 400, 590}, {0, 150, 650, 1000}},
        {"band from the top", 0, 400, {10, 200, 390}, {450, 700}},
        {"equal ends draw no band", 400, 400, {}, {0, 400, 1000}},
    };
    Start(950); // the handle stays clear of the rows looked at
    const QColor band = bar->palette().color(QPalette::Highlight);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetSelStart(c.start);
        bar->SetSelEnd(c.end);
        const QImage image = Grab();
        for (int p : c.inside)
            EXPECT_TRUE(RowHasColor(image, bar->RowOf(p), band)) << "position " << p;
        for (int p : c.outside)
            EXPECT_FALSE(RowHasColor(image, bar->RowOf(p), band)) << "position " << p;
    }
}

TEST_F(TrackBarTest, FillsItsBackgroundWithTheColourSet)
{
    bar->SetBackgroundColor(QColor(0, 255, 255));
    const QImage image = Grab();
    // Two opposite corners, one pixel in, stand for the whole background.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 255, 255));
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(0, 255, 255));
}

} // namespace
