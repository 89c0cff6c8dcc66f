// The view of a line: the profile follows the line's extent and shows it whole on request, takes
// the arrow keys and tells assistive tools what it shows; the window fits its screen and keeps
// the size and the splitters it was left with.
#include "fixture.h"

#include "linereport/profile_painter.h"
#include "lineui/line_columns.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QWheelEvent>
#include <functional>

using namespace sewer;

namespace
{

using ViewTest = LineWindowTest;

// Turns the wheel four notches (480 at 120 a notch) over a point a third of the way across, so the
// zoom is not centred on the widget. sendEvent delivers at once, and ShownRange() can be read
// straight after.
void ZoomIn(ProfileWidget *profile)
{
    const QPointF spot(profile->width() / 3.0, profile->height() / 2.0);
    QWheelEvent wheel(spot, profile->mapToGlobal(spot), QPoint(), QPoint(0, 480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(profile, &wheel);
}

// Compares the two ranges exactly, with no tolerance, so a view that is off by a rounding error at
// either end does not count as whole.
bool ShowsWholeLine(const ProfileWidget *profile, const SewerLine &line)
{
    return profile->ShownRange() == LineChainageRange(line);
}

// However the line grows, new reaches are in the drawing, even after a zoom.
TEST_F(ViewTest, ProfileShowsTheWholeLineAfterTheLineGrows)
{
    const QString table = dir.filePath(QStringLiteral(u"dluga.csv"));
    // The cases run in turn on one window and each must end further along than the last: the
    // pasted block ends at 960,5, so the table has to go beyond that, here to 1500.
    WriteText(table, "Name;Chainage;GroundLevel;BottomLevel\r\nA;0;100;97\r\nB;500;99;96\r\n"
                     "C;1500;98;95\r\n");
    const struct {
        const char *name;
        std::function<void()> grow;
    } cases[] = {
        {"manhole added after the last",
         [&] {
             // Ctrl+Insert works from the current row, so the last one is chosen first; from a
             // middle row the new manhole would not extend the line.
             Manholes()->setCurrentIndex(Manholes()->model()->index(Doc().RowCount() - 1, 0));
             QTest::keyClick(Manholes(), Qt::Key_Insert, Qt::ControlModifier);
         }},
        {"block pasted past the end",
         [&] {
             Manholes()->setCurrentIndex(Manholes()->model()->index(Doc().RowCount() - 1, 0));
             window->PasteBlock(QStringLiteral(u"X1\t900\t95\t92\nX2\t960,5\t95\t91,5"));
         }},
        {"table imported",
         [&] {
             nextFile = table;
             window->findChild<QAction *>(QStringLiteral(u"importAction"))->trigger();
         }},
    };
    ProfileWidget *profile = Profile();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZoomIn(profile);
        // Without a zoom that really narrowed the view, the check after the growth would pass even
        // if the profile had ignored it.
        ASSERT_FALSE(ShowsWholeLine(profile, Doc().Line()));
        const double lastBefore = Doc().Line().Manholes.back().Chainage;
        c.grow();
        ASSERT_GT(Doc().Line().Manholes.back().Chainage, lastBefore);
        EXPECT_TRUE(ShowsWholeLine(profile, Doc().Line()));
    }
    // An edit that keeps the extent keeps the zoom.
    ZoomIn(profile);
    const auto zoomed = profile->ShownRange();
    // ShortLimit belongs to the reach and moves no manhole, so the chainage range is the same
    // before and after and the view has no cause to be refitted.
    TypeInto(0, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
    EXPECT_EQ(profile->ShownRange(), zoomed);
}

TEST_F(ViewTest, CtrlZeroAndDoubleClickShowTheWholeLineAgain)
{
    ProfileWidget *profile = Profile();
    const struct {
        const char *name;
        std::function<void()> restore;
    } cases[] = {
        {"Ctrl+0", [&] { QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier); }},
        {"double-click",
         [&] { QTest::mouseDClick(profile, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZoomIn(profile);
        // A drag of 100 pixels after the zoom shifts the view as well, so each way of restoring
        // has both the scale and the offset to undo.
        QTest::mousePress(profile, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
        QTest::mouseMove(profile, QPoint(300, 60));
        QTest::mouseRelease(profile, Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
        ASSERT_FALSE(ShowsWholeLine(profile, Doc().Line()));
        c.restore();
        EXPECT_TRUE(ShowsWholeLine(profile, Doc().Line()));
    }
}

// Left and Right step through the reaches as a click would choose them, the zoomed view
// following the selection.
TEST_F(ViewTest, ArrowKeysOnTheProfileMoveTheSelectedReach)
{
    ProfileWidget *profile = Profile();
    profile->setFocus();
    ASSERT_TRUE(profile->hasFocus());
    QTest::keyClick(profile, Qt::Key_Right);
    EXPECT_EQ(profile->SelectedReach(), std::optional<std::size_t>(0));
    QTest::mouseClick(profile, Qt::LeftButton, Qt::NoModifier, profile->ReachPoint(5).toPoint());
    // From reach 5 the keys go to 6, 7 and back to 6, so an arrow that did nothing, or went the
    // wrong way, would show.
    QTest::keyClick(profile, Qt::Key_Right);
    QTest::keyClick(profile, Qt::Key_Right);
    QTest::keyClick(profile, Qt::Key_Left);
    EXPECT_EQ(profile->SelectedReach(), std::optional<std::size_t>(6));
    EXPECT_EQ(Manholes()->currentIndex().row(), 6);
    EXPECT_EQ(ResultsView()->currentIndex().row(), 6);

    ZoomIn(profile);
    const std::size_t last = Doc().Results().size() - 1;
    // Reach 6 is chosen at this point, so last - 6 presses get to the end and the other nine push
    // against it.
    for (std::size_t i = 0; i < last + 3; ++i)
        QTest::keyClick(profile, Qt::Key_Right);
    EXPECT_EQ(profile->SelectedReach(), std::optional<std::size_t>(last)) << "stops at the end";
    const auto [from, to] = profile->ShownRange();
    // Reach i runs from manhole i to manhole i + 1; both have to be in view for the selected reach
    // to be seen whole.
    EXPECT_LE(from, Doc().Line().Manholes[last].Chainage);
    EXPECT_GE(to, Doc().Line().Manholes[last + 1].Chainage);
}

TEST_F(ViewTest, ProfileDescriptionNamesTheLineAndItsFailingReaches)
{
    ProfileWidget *profile = Profile();
    EXPECT_EQ(profile->focusPolicy(), Qt::StrongFocus);
    const QString before =
        QAccessible::queryAccessibleInterface(profile)->text(QAccessible::Description);
    EXPECT_TRUE(before.contains(u"Kanał K1")) << before.toStdString();
    // The reach is not listed at first, so its name in the later text can only come from the edit.
    EXPECT_FALSE(before.contains(u"K1-4 – K1-5"));
    // Row 3 counts from 0 and is the reach from the fourth manhole, K1-4; the text uses a decimal
    // comma.
    TypeInto(3, ColumnOfField(ReachField::ShortLimit), QStringLiteral(u"0,5"));
    const QString after =
        QAccessible::queryAccessibleInterface(profile)->text(QAccessible::Description);
    EXPECT_TRUE(after.contains(u"przekroczenia: K1-4 – K1-5")) << after.toStdString();
}

// The frame stays inside the free area of any screen, centred; a size that fits is kept.
TEST(WindowFit, StaysInsideTheAvailableArea)
{
    // A size that is too large comes out 16 narrower and 40 lower than the free area: 1024 - 16 =
    // 1008 and 552 - 40 = 512. The third area does not start at 0,0, so a fit that forgot the
    // offset would fall outside it.
    const struct {
        const char *screen;
        QSize wanted;
        QRect available;
        QSize fitted;
    } cases[] = {
        {"1280 x 720 at 125 %, a panel below", {1200, 800}, {0, 0, 1024, 552}, {1008, 512}},
        {"1920 x 1080 at 200 %", {1200, 800}, {0, 0, 960, 540}, {944, 500}},
        {"a second screen, a panel on top", {1200, 800}, {1920, 30, 2560, 1410}, {1200, 800}},
        {"a small window on a large screen", {700, 500}, {0, 0, 1920, 1050}, {700, 500}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect fitted = FitWindow(c.wanted, c.available);
        EXPECT_EQ(fitted.size(), c.fitted);
        EXPECT_TRUE(c.available.contains(fitted));
        // center() is in whole pixels: in the first case x runs from 8 to 1015 within 0 to 1023,
        // and both middles round down to 511.
        EXPECT_EQ(fitted.center(), c.available.center());
    }
}

// Run on its own too on a 1280 x 720 screen at 125 % (see CMakeLists.txt): the status bar is
// on the screen, whatever size the window was left at.
TEST_F(ViewTest, WindowOpensWithinTheScreenAndKeepsItsLayout)
{
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry()))
        << window->width() << "x" << window->height() << " on " << available.width() << "x"
        << available.height();
    const QRect bar(window->statusBar()->mapToGlobal(QPoint()), window->statusBar()->size());
    EXPECT_TRUE(window->screen()->geometry().contains(bar));

    auto *main = window->findChild<QSplitter *>();
    ASSERT_NE(main, nullptr);
    for (auto *splitter : window->findChildren<QSplitter *>()) {
        SCOPED_TRACE(splitter->orientation());
        // Handle 0 of a QSplitter is always hidden; handle 1 is the first that can be dragged.
        EXPECT_FALSE(splitter->handle(1)->accessibleName().isEmpty());
    }
    // Half the free area fits the screen, so the second window has no reason to shrink it and the
    // sizes can be compared exactly.
    window->resize(available.width() / 2, available.height() / 2);
    QList<int> sizes = main->sizes();
    sizes[0] += 40;
    sizes[1] -= 40;
    main->setSizes(sizes);
    // The splitter may adjust what it is given to the panes' minimum sizes, so the sizes it
    // settled on are read back.
    const QList<int> left = main->sizes();
    const QSize size = window->size();
    window->close();

    LineWindow again(std::make_unique<QSettings>(dir.filePath(QStringLiteral(u"settings.ini")),
                                                 QSettings::IniFormat));
    EXPECT_EQ(again.size(), size);
    again.show();
    EXPECT_EQ(again.findChild<QSplitter *>()->sizes(), left);
}

// The defaults' drop-down lists are named by their labels, as the other controls are.
TEST_F(ViewTest, DropDownListsAreNamedAfterTheirLabel)
{
    const struct {
        const char *name;
        const char16_t *label;
    } cases[] = {{"soil1", u"Grunt warstwy 1"},
                 {"pipeType", u"Rodzaj rury"},
                 {"traffic", u"Obciążenie ruchem"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *combo = window->findChild<QComboBox *>(QString::fromLatin1(c.name));
        ASSERT_NE(combo, nullptr);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
        EXPECT_EQ(node->role(), QAccessible::ComboBox);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf16(c.label));
        EXPECT_EQ(node->text(QAccessible::Value), combo->currentText());
        EXPECT_EQ(combo->currentText(), combo->currentText().trimmed());
    }
}

// The data band under the profile is on at first; switched off the drawing takes its room, and
// a window opened afterwards leaves it off.
TEST_F(ViewTest, DataBandSwitchesOffAndStaysOff)
{
    auto *action = Control<QAction>("dataBandAction");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());
    EXPECT_FALSE(action->text().isEmpty());
    ProfileWidget *profile = Profile();
    EXPECT_TRUE(profile->DataBandShown());
    // y grows downwards, so a larger value for the same reach means that the drawing has taken the
    // band's room.
    const double withBand = profile->ReachPoint(3).y();
    action->trigger();
    EXPECT_FALSE(profile->DataBandShown());
    EXPECT_GT(profile->ReachPoint(3).y(), withBand) << "the drawing reaches lower";
    window->close();

    LineWindow again(std::make_unique<QSettings>(dir.filePath(QStringLiteral(u"settings.ini")),
                                                 QSettings::IniFormat));
    // The action and the profile are checked apart, as a restored tick would not by itself hide
    // the band.
    EXPECT_FALSE(again.findChild<QAction *>(QStringLiteral(u"dataBandAction"))->isChecked());
    EXPECT_FALSE(again.findChild<ProfileWidget *>()->DataBandShown());
}

} // namespace
