/*
 * Checks EditField with real key, clipboard and focus events in an active window: the limit on
 * typed text, the key-down handler, the exit handler and the way exceptions from these handlers
 * are reported. The fixture holds two fields in one window, so focus can move between them and
 * unhandled keys can climb to the parent. The error handler is global, so tests that set it take
 * it away again at the end.
 */
#include "widgets/editfield.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// A window that counts the Enter presses that reach it, as the main window moves the focus on.
class Window : public QWidget
{
public:
    int enters = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ++enters;
        // The base class leaves the event unaccepted, so counting does not change what happens to
        // the key.
        QWidget::keyPressEvent(event);
    }
};

class EditFieldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        first = new EditField(&window);
        first->setGeometry(10, 10, 41, 21);
        second = new EditField(&window);
        second->setGeometry(10, 40, 41, 21);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

public:
    // Public, because the moves in the exit test are lambdas that receive the fixture from outside
    // the class.
    Window window;
    EditField *first = nullptr;
    EditField *second = nullptr;
};

struct LimitCase {
    const char *name;
    int limit;
    QString programText;
    // Acts as the user after the program text has been set; an empty function checks the program
    // text alone.
    std::function<void(EditField &)> edit;
    QString expected;
};

void Type(EditField &field, const char *text)
{
    field.setFocus();
    // Moves the cursor to the end and drops a selection made on focus, so the keys are added to
    // the text and do not replace it.
    field.end(false);
    QTest::keyClicks(&field, QString::fromUtf8(text));
}

void Paste(EditField &field, const char *text)
{
    // Goes through the system clipboard and replaces what it held.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    field.setFocus();
    field.end(false);
    QTest::keySequence(&field, QKeySequence::Paste);
}

// The limit applies to what the user adds, not to what the field already holds. "-10,00" has six
// characters and stays under a limit of 5, but a seventh is refused. Deleting and replacing a
// selection still work, so the user can get back within the limit. A limit of 0 means none.
TEST_F(EditFieldTest, TypedLimitCutsTypingAndPastingButNeverProgramText)
{
    const LimitCase cases[] = {
        {"typing stops at the limit", 5, u""_s, [](auto &f) { Type(f, "123456"); }, u"12345"_s},
        {"program text longer than the limit stays", 5, u"-10,00"_s, [](auto &) {}, u"-10,00"_s},
        {"typing into an over-long program text is refused", 5, u"-10,00"_s,
         [](auto &f) { Type(f, "7"); }, u"-10,00"_s},
        {"replacing a selection of an over-long text passes", 5, u"-10,00"_s,
         [](auto &f) {
             f.setFocus();
             f.selectAll();
             QTest::keyClicks(&f, u"-2"_s);
         },
         u"-2"_s},
        {"deleting from an over-long text passes", 5, u"-10,00"_s,
         [](auto &f) {
             f.setFocus();
             f.end(false);
             QTest::keyClick(&f, Qt::Key_Backspace);
         },
         u"-10,0"_s},
        {"paste is cut to what fits", 5, u"ab"_s, [](auto &f) { Paste(f, "123456"); }, u"ab123"_s},
        {"paste into a full field is refused", 5, u"abcde"_s, [](auto &f) { Paste(f, "1"); },
         u"abcde"_s},
        {"no limit", 0, u""_s, [](auto &f) { Type(f, "1234567890"); }, u"1234567890"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        first->SetTypedLimit(c.limit);
        first->setText(c.programText);
        c.edit(*first);
        EXPECT_EQ(first->text(), c.expected);
    }
}

// A listener of the edit signals must never see a text the field does not keep: the cut happens
// before the change is announced, not in answer to it.
TEST_F(EditFieldTest, EditSignalsCarryOnlyTheCutText)
{
    first->SetTypedLimit(5);
    // Five characters, exactly the limit. All of it is selected, so the first key replaces it and
    // leaves room for four more.
    first->setText(u"-2,00"_s);
    first->setFocus();
    first->selectAll();
    std::vector<QString> changed;
    std::vector<QString> edited;
    QObject::connect(first, &QLineEdit::textChanged, first, [&](const QString &text) {
        changed.push_back(text);
        // Compared inside the slot, because a text cut only after the signal would look right
        // again by the time typing is done.
        EXPECT_EQ(text, first->text()) << "textChanged announced a text the field does not hold";
    });
    QObject::connect(first, &QLineEdit::textEdited, first,
                     [&](const QString &text) { edited.push_back(text); });

    // Six keys for five places: the last 5 is refused and the text ends as "-2,00".
    QTest::keyClicks(first, u"-2,005"_s);
    EXPECT_EQ(first->text(), u"-2,00"_s);
    EXPECT_EQ(changed.back(), u"-2,00"_s);
    for (const QString &seen : changed)
        EXPECT_LE(seen.size(), 5) << seen.toStdString();
    for (const QString &seen : edited)
        EXPECT_LE(seen.size(), 5) << seen.toStdString();

    // The field is full, so nothing fits. The signals collected so far are checked again, now with
    // those the paste may have caused.
    Paste(*first, "123");
    EXPECT_EQ(first->text(), u"-2,00"_s);
    for (const QString &seen : changed)
        EXPECT_LE(seen.size(), 5) << seen.toStdString();
}

TEST_F(EditFieldTest, KeyDownHandlerSeesEveryKeyBeforeTheField)
{
    std::vector<std::pair<int, QString>> seen;
    // Records the text at the moment of the call. Key 1 is seen with an empty field and Left with
    // "1", which proves that the handler runs before the field takes the key.
    first->SetKeyDownHandler([&](int key) { seen.emplace_back(key, first->text()); });
    first->setFocus();
    QTest::keyClick(first, Qt::Key_1);
    QTest::keyClick(first, Qt::Key_Left);
    QTest::keyClick(first, Qt::Key_Return);
    const std::vector<std::pair<int, QString>> expected{
        {Qt::Key_1, u""_s}, {Qt::Key_Left, u"1"_s}, {Qt::Key_Return, u"1"_s}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(first->text(), u"1"_s);
}

struct EnterCase {
    const char *name;
    Qt::Key key;
    bool handlerThrows;
    int enterReachesWindow;
    int errors;
};

// QLineEdit does not accept Enter, so it normally goes on to the parent window. When the handler
// throws, the key has to stop at the field, or the window would act on a value that was just
// refused.
TEST_F(EditFieldTest, EnterReachesTheWindowUnlessTheCheckThrows)
{
    const EnterCase cases[] = {
        {"return passes on", Qt::Key_Return, false, 1, 0},
        {"keypad enter passes on", Qt::Key_Enter, false, 1, 0},
        {"a failed check consumes return", Qt::Key_Return, true, 0, 1},
        {"a failed check consumes keypad enter", Qt::Key_Enter, true, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int errors = 0;
        // Refers to this row's counter; the next row replaces it before it is used again.
        SetEventErrorHandler([&](const std::exception &) { ++errors; });
        first->SetKeyDownHandler([&](int) {
            if (c.handlerThrows)
                throw std::runtime_error("zły tekst");
        });
        first->setText(u"12"_s);
        first->setFocus();
        window.enters = 0;
        QTest::keyClick(first, c.key);
        EXPECT_EQ(window.enters, c.enterReachesWindow);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(first->text(), u"12"_s);
    }
    // The handler refers to a counter that no longer exists, so it must not outlive the test.
    SetEventErrorHandler(nullptr);
}

struct ExitCase {
    const char *name;
    std::function<void(EditFieldTest &)> move;
    int exits;
};

// Opens a message box over the window while the first field has the focus and closes it again.
void OpenMessageBox(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, u"Błąd danych"_s, u"x"_s, QMessageBox::Ok, parent);
    // exec() blocks, so the click is scheduled beforehand and runs in the box's own event loop.
    // Clicking Ok ends that loop.
    QTimer::singleShot(0, &box, [&box] {
        // The box activates a little after it shows; the focus then moves into it.
        EXPECT_TRUE(
            QTest::qWaitFor([&box] { return box.isAncestorOf(QApplication::focusWidget()); }));
        box.button(QMessageBox::Ok)->click();
    });
    box.exec();
}

// Moving to another field of the same window counts as an exit, whether by code, key or mouse. A
// box or another window that takes the focus does not, so a message about a field does not set off
// that field's check again.
TEST_F(EditFieldTest, ExitRunsOnlyWhenTheFocusMovesWithinTheWindow)
{
    int exits = 0;
    first->SetExitHandler([&] { ++exits; });
    const auto focusSecond = [](EditFieldTest &t) { t.second->setFocus(Qt::TabFocusReason); };
    const auto tab = [](EditFieldTest &t) { QTest::keyClick(t.first, Qt::Key_Tab); };
    const auto click = [](EditFieldTest &t) { QTest::mouseClick(t.second, Qt::LeftButton); };
    const auto box = [](EditFieldTest &t) { OpenMessageBox(&t.window); };
    const auto otherWindow = [](EditFieldTest &) {
        QWidget other;
        // A plain QWidget takes no focus by default; this lets the window really receive it. It is
        // destroyed when the lambda ends.
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    };
    const ExitCase cases[] = {
        {"focus set on another field", focusSecond, 1},
        {"tab", tab, 1},
        {"click on another field", click, 1},
        {"message box opens", box, 0},
        {"another window takes the focus", otherWindow, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have left another window active or the focus in the second field,
        // so the starting point is restored here.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), first);
        // Cleared only after the set-up, so just the move itself is counted.
        exits = 0;
        c.move(*this);
        EXPECT_EQ(exits, c.exits);
    }
}

TEST_F(EditFieldTest, AThrowingExitGoesToTheErrorHandler)
{
    int errors = 0;
    SetEventErrorHandler([&](const std::exception &) { ++errors; });
    first->SetExitHandler([] { throw std::runtime_error("zły tekst"); });
    first->setFocus();
    second->setFocus();
    EXPECT_EQ(errors, 1);
    // The error is reported, but it does not hold the focus back in the first field.
    EXPECT_EQ(QApplication::focusWidget(), second);
    SetEventErrorHandler(nullptr);
}

} // namespace
