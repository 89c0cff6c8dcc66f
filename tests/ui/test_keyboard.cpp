// Keyboard of the main window: Enter moves on like Tab over the tab stops, hidden panels drop
// out, a focused button takes Enter itself.
#include "fixture.h"
#include "shared_shortcuts.h"

#include "widgets/bevelpanel.h"

#include <QPushButton>
#include <QSignalSpy>

namespace
{

// Drives the main window with simulated keys and mouse clicks and checks which widget then has the
// focus, by object name. The walking tests start at ES1, collect a name after every press and
// compare the whole list, so a skipped or repeated stop shows up in its place. The remaining tests
// cover a button, a failed check, click-only controls, result fields and shortcuts.
const QStringList kThreeLayers{u"ES1"_qs,    u"ES2"_qs,   u"ES3"_qs,
                               u"ESWoda"_qs, u"Esred"_qs, u"Drukuj"_qs};

} // namespace

TEST_F(WindowTest, EnterAndTabVisitTheTabStopsInOrder)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        Field("ES1")->setFocus();
        QStringList visited{FocusName()};
        // Five presses lead from the first of the six stops to the last. A sixth Enter would press
        // Drukuj instead of moving on.
        for (int i = 0; i < 5; ++i) {
            Press(key);
            visited << FocusName();
        }
        EXPECT_EQ(visited, kThreeLayers);
    }
    // The last key of the loop was Tab, so the focus is on Drukuj and one more Tab wraps round to
    // ES1.
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), u"ES1");
}

TEST_F(WindowTest, HiddenLayerPanelsDropOutOfTheCycle)
{
    const struct {
        const char *hidden[2];
        QStringList order;
    } cases[] = {
        {{"PS3", nullptr}, {u"ES1"_qs, u"ES2"_qs, u"ESWoda"_qs, u"Esred"_qs}},
        {{"PS2", "PS3"}, {u"ES1"_qs, u"ESWoda"_qs, u"Esred"_qs}},
    };
    // Nothing shows the panels again between rows, so a later row must hide at least what the
    // earlier ones hid.
    for (const auto &row : cases) {
        for (const char *panel : row.hidden)
            if (panel)
                Find(panel)->hide();
        Field("ES1")->setFocus();
        QStringList visited{FocusName()};
        for (qsizetype i = 1; i < row.order.size(); ++i) {
            Press(Qt::Key_Return);
            visited << FocusName();
        }
        EXPECT_EQ(visited, row.order);
    }
}

TEST_F(WindowTest, EnterNeverReachesAFieldAsACharacter)
{
    Field("ESWoda")->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(Text("ESWoda"), u"-8,00");
    EXPECT_EQ(FocusName(), u"Esred");
}

// A key-down check that fails keeps the focus in its field, so the exit check does not report
// the same error a second time.
TEST_F(WindowTest, EnterAfterAFailedCheckStaysInTheField)
{
    Type("ES1", u"abc"_qs);
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"'abc' is not a valid floating point value.");
    EXPECT_EQ(FocusName(), u"ES1");
    EXPECT_EQ(Text("ES1"), u"abc");
    EXPECT_EQ(Text("EWyn_Gsum"), u"104,50");
}

TEST_F(WindowTest, EnterFromAClickOnlyControlGoesToTheNextTabStop)
{
    const struct {
        const char *from;
        const char *to;
    } cases[] = {{"CB1", "Esred"},
                 {"CW2", "Esred"},
                 {"Crura", "Drukuj"},
                 {"Emod", "Drukuj"},
                 {"TB2", "ES2"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.from);
        Find(row.from)->setFocus(Qt::MouseFocusReason);
        // setFocus works whatever the focus policy is, but a disabled or hidden control would
        // leave the focus elsewhere and the Enter below would start from the wrong place.
        ASSERT_EQ(FocusName(), QString::fromLatin1(row.from));
        Press(Qt::Key_Return);
        EXPECT_EQ(FocusName(), QString::fromLatin1(row.to));
    }
}

TEST_F(WindowTest, EnterOnDrukujPressesItAndKeepsTheFocus)
{
    auto *drukuj = Find<QPushButton>("Drukuj");
    QSignalSpy clicks(drukuj, &QPushButton::clicked);
    drukuj->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(FocusName(), u"Drukuj");
}

TEST_F(WindowTest, ResultFieldsAndPanelsTakeNoFocus)
{
    for (const char *name : {"EWyn_Gsum", "EWyn_E1", "EWyn_E2", "EWyn_F1", "EWyn_P1", "EWyn_P2"}) {
        SCOPED_TRACE(name);
        EditField *field = Field(name);
        QTest::mouseClick(field, Qt::LeftButton);
        EXPECT_NE(FocusName(), QString::fromLatin1(name));
        // The keys are sent straight to the field, so this checks that it refuses typing even when
        // addressed without focus.
        QTest::keyClicks(field, u"7"_qs);
        EXPECT_FALSE(field->text().contains(u'7'));
    }
}

// A key with two owners is refused by Qt as ambiguous, so neither runs.
TEST_F(WindowTest, NoTwoShortcutsShareAKey)
{
    // The casts give both windows one pointer type, which the initializer list needs.
    for (const QWidget *window :
         {static_cast<QWidget *>(form1.get()), static_cast<QWidget *>(form2)}) {
        const QStringList shared = SharedShortcuts(*window);
        EXPECT_TRUE(shared.isEmpty())
            << window->objectName().toStdString() << ": " << shared.join(u'\n').toStdString();
    }
}
