// Start-up: the values a fresh start shows, the screen check, the window buttons, centring and
// ending the program.
#include "fixture.h"

#include "engine/tables.h"
#include "widgets/trackbar.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace
{

// Both texts are UTF-8; the expected one goes through fromUtf8() before it is compared.
struct FieldText {
    const char *field;
    const char *text;
};

// The number of items is the length of the whole list, and the chosen text is compared exactly,
// with any leading space.
struct PickerItem {
    const char *picker;
    int items;
    const char *chosen;
};

} // namespace

// The EWyn_ rows hold mostly computed results, so a change to a default, a table or a formula
// shows up here as well as a change to the form.
TEST_F(WindowTest, FreshStartShowsTheDefaultsAndTheirResults)
{
    const FieldText fields[] = {
        {"ES1", "-2,00"},    {"ES2", "-4,00"},    {"ES3", "-6,00"},      {"ESWoda", "-8,00"},
        {"Ecw1", "19,0"},    {"Ecw2", "19,0"},    {"Ecw3", "19,0"},      {"Einst", "1,5"},
        {"Epodl", "2,0"},    {"Esred", "500,0"},  {"Emod", "1150"},      {"Esn", "8,00"},
        {"Eshort", "9,0"},   {"Elong", "15,0"},   {"EWyn_F1", "2,0"},    {"EWyn_Gsum", "104,50"},
        {"EWyn_E1", "6,29"}, {"EWyn_E2", "9,08"}, {"EWyn_P1", "436,10"}, {"EWyn_P2", "1096,00"},
    };
    for (const FieldText &row : fields) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(Text(row.field), QString::fromUtf8(row.text));
    }
    // Names that come from the engine's tables are taken from there, so renaming an entry does not
    // break this test, but choosing another entry at start-up does.
    const PickerItem pickers[] = {
        {"CB1", 3, " 3"},
        {"CW1", 16, SoilTypes[0].Name},
        {"CW3", 16, SoilTypes[0].Name},
        {"Cinst", 4, InstallationTypes[0].Name},
        {"Cpodl", 8, BeddingTypes[0].Name},
        {"Czmp", 4, "80"},
        {"Crura", 8, " Velkora®"},
        {"Cruch", 3, " Brak"},
    };
    for (const PickerItem &row : pickers) {
        SCOPED_TRACE(row.picker);
        EXPECT_EQ(Combo(row.picker)->count(), row.items);
        EXPECT_EQ(Combo(row.picker)->currentText(), QString::fromUtf8(row.chosen));
    }
    EXPECT_EQ(form1->LayerCount, 3);
    EXPECT_EQ(form1->PipeDiameter, 500.0f);
    // The track bars hold the depth in hundredths without its sign: 200 goes with -2,00 and 800
    // with -8,00.
    EXPECT_EQ(Find<TrackBar>("TB1")->Position(), 200);
    EXPECT_EQ(Find<TrackBar>("TBWoda")->Position(), 800);
    EXPECT_EQ(FocusName(), u"ES1");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, WindowHasItsFixedSizeAndCaption)
{
    EXPECT_EQ(form1->size(), QSize(747, 513));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form1->minimumSize(), form1->maximumSize());
    EXPECT_EQ(form1->windowTitle(),
              QString::fromUtf8("  Morvanit Polska S.A." + std::string(40, ' ') +
                                "Obliczenia statyczno-wytrzymałościowe  V1.01"));
    // pixelSize() is -1 for a font set in points, so this also requires a size in pixels, which
    // does not grow with the screen's resolution and burst the fixed layout.
    EXPECT_EQ(form1->font().pixelSize(), 11);
    EXPECT_EQ(form1->palette().color(QPalette::Window), QColor(0, 76, 186));
}

// Moves the activation to the second window and back. If the start values were written on each
// activation, ES1 would return to -2,00 and Emod to 1150.
TEST_F(WindowTest, ActivationRunsOnlyOnce)
{
    Field("ES1")->setText(QStringLiteral(u"-3,00"));
    Field("Emod")->setText(QStringLiteral(u"2000"));
    form2->show();
    ASSERT_TRUE(WaitActive(form2));
    // The qualified call runs QDialog's own done() and goes past an override in the form's class,
    // so the window just closes.
    form2->QDialog::done(QDialog::Rejected);
    form1->activateWindow();
    ASSERT_TRUE(WaitActive(form1.get()));
    EXPECT_EQ(Text("ES1"), u"-3,00");
    EXPECT_EQ(Text("Emod"), u"2000");
}

// A task bar at the top or left does not shift the window: only the work area's right and
// bottom edges count, with the window's outer size.
class TopTaskBarTest : public WindowTest
{
protected:
    StartupEnvironment Environment() const override
    {
        StartupEnvironment env = WindowTest::Environment();
        // The right edge is 60 + 964 = 1024 and the bottom edge 40 + 728 = 768, the same as for a
        // full 1024x768 screen. Only the left and top edges differ, and those must not count.
        env.WorkArea = QRect(60, 40, 964, 728);
        return env;
    }
};

TEST_F(TopTaskBarTest, CentresFromTheWorkAreasRightAndBottomEdges)
{
    const QRect outer = form1->frameGeometry();
    // Centring within the work area itself would put the window 30 pixels further right and 20
    // lower. The width includes the window frame.
    EXPECT_EQ(outer.left(), (1024 - outer.width()) / 2);
    EXPECT_EQ(outer.top(), (768 - outer.height()) / 2);
}

// Uses no fixture, because each row needs a form of its own built for another screen width. The
// limit is inclusive: 800 is accepted and 799 refused.
TEST(ScreenCheck, NeedsAScreenAtLeast800PixelsWide)
{
    const struct {
        int width;
        bool refused;
    } cases[] = {{799, true}, {800, false}, {640, true}, {1920, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.width);
        std::vector<RecordedBox> boxes;
        // Has to be in place before the form is built, since the constructor already makes the
        // check and shows the box.
        Modals().message = [&boxes](QWidget *, QMessageBox::Icon icon, const QString &title,
                                    const QString &text) {
            boxes.push_back({icon, title, text});
        };
        StartupEnvironment env;
        env.ScreenWidth = row.width;
        const TForm1 form(env);
        // The refused form still exists; it only asks for the program to end.
        EXPECT_EQ(form.EndRequested(), row.refused);
        if (row.refused) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, u"Nieprawidłowy ekran");
            EXPECT_EQ(boxes[0].text, u"Do uruchomienia programu potrzebna jest\n"
                                     u"rozdzielczość minimum 800x600");
            EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // The recorder refers to this row's vector, so it is removed before the vector goes out of
        // scope.
        ResetModalSeams();
    }
}

// An argument has to equal the word as a whole, at whatever position, with upper and lower case
// treated alike. A dash before it, a digit after it or a program path that ends in it leaves the
// button in place.
TEST(WindowButtons, OnlyTheExactWordTazuInAnyCaseDropsMinimise)
{
    const struct {
        QStringList arguments;
        bool minimise;
    } cases[] = {
        {{QStringLiteral(u"/usr/bin/obliczenia")}, true},
        {{QStringLiteral(u"/usr/bin/obliczenia"), QStringLiteral(u"tazu")}, false},
        {{QStringLiteral(u"/usr/bin/obliczenia"), QStringLiteral(u"TaZU")}, false},
        {{QStringLiteral(u"/usr/bin/obliczenia"), QStringLiteral(u"x"), QStringLiteral(u"TAZU")},
         false},
        {{QStringLiteral(u"/usr/bin/obliczenia"), QStringLiteral(u"-tazu")}, true},
        {{QStringLiteral(u"/usr/bin/obliczenia"), QStringLiteral(u"tazu1")}, true},
        {{QStringLiteral(u"/usr/bin/tazu")}, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        StartupEnvironment env;
        env.Arguments = row.arguments;
        const TForm1 form(env);
        // The flags are fixed by the constructor, so the form does not have to be shown.
        const Qt::WindowFlags flags = form.windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), row.minimise);
        // The word affects the minimise button alone; these three flags are the same in each row.
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    }
}

TEST_F(WindowTest, EscEndsTheProgramWithoutAQuestion)
{
    Press(Qt::Key_Escape);
    EXPECT_TRUE(form1->EndRequested());
    EXPECT_TRUE(boxes.empty());
}

// Esc presses Koniec from any control, but an open drop-down list takes it to close itself.
TEST_F(WindowTest, EscEndsTheProgramUnlessAnOpenListTakesIt)
{
    const struct {
        const char *focus;
        bool listOpen;
        bool ends;
    } cases[] = {
        {"Esred", false, true}, {"CW2", false, true},   {"Drukuj", false, true},
        {"TB3", false, true},   {"Crura", true, false}, {"Czmp", true, false},
    };
    // Counts clicks on the button and is cleared for each row, so a row is judged by its own key
    // press and not by an end requested earlier.
    QSignalSpy koniec(Find<QPushButton>("Koniec"), &QPushButton::clicked);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.focus);
        koniec.clear();
        QWidget *control = Find(row.focus);
        control->setFocus(Qt::MouseFocusReason);
        if (row.listOpen) {
            auto *combo = qobject_cast<QComboBox *>(control);
            combo->showPopup();
            // An open list is a popup with its own view, so the key is sent there and not to the
            // combo box.
            QTest::keyClick(combo->view(), Qt::Key_Escape);
            EXPECT_FALSE(combo->view()->isVisible());
        } else {
            Press(Qt::Key_Escape);
        }
        EXPECT_EQ(koniec.count(), row.ends ? 1 : 0);
    }
}

// The running loop stops with exit code 0, from Esc as from closing the window.
TEST_F(WindowTest, EndingStopsTheRunningLoopWithCodeZero)
{
    // Both ways run in the same window, Esc first, then closing.
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "Esc");
        QTimer safety; // a loop that does not stop fails instead of hanging
        safety.setSingleShot(true);
        // Code 1 makes the check of exec() below fail.
        QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        // Fires only once exec() is running; an exit requested before the loop starts would have
        // no effect on it.
        QTimer::singleShot(0, form1.get(), [this, close] {
            if (close)
                form1->close();
            else
                Press(Qt::Key_Escape);
        });
        EXPECT_EQ(QApplication::exec(), 0);
        // Ending may have closed the window, and the next round needs it shown and active to
        // receive its key press or close.
        form1->show();
        ASSERT_TRUE(WaitActive(form1.get()));
    }
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgram)
{
    // No event loop of the program is running here, so the test looks at the request to end and
    // not at an exit code.
    form1->close();
    EXPECT_TRUE(form1->EndRequested());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, KoniecEndsTheProgram)
{
    QTest::mouseClick(Find<QPushButton>("Koniec"), Qt::LeftButton);
    EXPECT_TRUE(form1->EndRequested());
}
