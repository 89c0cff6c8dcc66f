#pragma once
// The shared fixture of the window tests: the two windows built with a test start-up
// environment, the main window shown and active (its activation has filled the defaults and
// computed the first results), and every modal window answered through the seams:
// - message boxes are recorded in `boxes` instead of being shown;
// - the stiffness dialog is shown without blocking, `answerDialog` (if set) acts in it, and
//   whatever is still open afterwards is closed;
// - the print dialog is counted and answered by `answerPrint` (cancelled when unset).
// Controls are found by objectName. The seams are restored after each test.

#include "ui/Unit2.h"
#include "ui/modal.h"
#include "ui/obliczenia.h"
#include "widgets/editfield.h"
#include "widgets/guard.h"
#include "widgets/trackbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Where the user grabs a track bar's thumb, in the track bar's coordinates.
inline QPoint HandleCentre(const TrackBar *bar)
{
    return bar->HandleRect(bar->Position()).center();
}

struct RecordedBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class WindowTest : public ::testing::Test
{
protected:
    // What start-up takes from the system; a derived fixture overrides it.
    virtual StartupEnvironment Environment() const
    {
        StartupEnvironment env;
        env.ScreenWidth = 1024;
        env.WorkArea = QRect(0, 0, 1024, 768);
        env.Arguments = {QStringLiteral(u"/usr/bin/obliczenia")};
        return env;
    }

    void SetUp() override
    {
        ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(u","))
            << "run the window tests under LC_ALL=pl_PL.UTF-8 (ctest sets it)";
        InstallSeams();
        SetEventErrorHandler(ShowErrorBox);
        form1 = std::make_unique<TForm1>(Environment());
        form2 = form1->Dialog();
        form1->show();
        ASSERT_TRUE(WaitActive(form1.get()));
    }

    void TearDown() override
    {
        form1.reset();
        ResetModalSeams();
    }

    void InstallSeams()
    {
        Modals().message = [this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                  const QString &text) {
            boxes.push_back({icon, title, text});
        };
        Modals().stiffnessDialog = [this](TForm2 &dialog) { RunDialog(dialog); };
        Modals().printDialog = [this](QWidget *, QPrinter &printer) {
            ++printDialogs;
            return answerPrint ? answerPrint(printer) : false;
        };
    }

    // The dialog as the seam shows it: opened (its activation runs), answered, closed, and the
    // main window active again, as after a real modal showing.
    void RunDialog(TForm2 &dialog)
    {
        ++dialogOpenings;
        dialog.show();
        EXPECT_TRUE(WaitActive(&dialog));
        if (answerDialog)
            answerDialog(dialog);
        if (dialog.isVisible())
            dialog.QDialog::done(QDialog::Rejected);
        form1->activateWindow();
        EXPECT_TRUE(WaitActive(form1.get()));
    }

    // Waits until the window is the application's active window. (QTest::qWaitForWindowActive
    // can return before: a transient dialog's platform window reports active too early.)
    // A desktop's window manager activates a window when it is shown; a bare X server (the xcb
    // run) leaves that to the program, so the wait asks for it as the manager would.
    static bool WaitActive(QWidget *window)
    {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    template <class T = QWidget> T *Find(const char *name) const
    {
        const QString objectName = QString::fromLatin1(name);
        if (objectName == u"Form2")
            return qobject_cast<T *>(form2);
        T *found = form1->findChild<T *>(objectName);
        if (!found)
            found = form2->findChild<T *>(objectName);
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }
    EditField *Field(const char *name) const { return Find<EditField>(name); }
    QComboBox *Combo(const char *name) const { return Find<QComboBox>(name); }
    QLabel *Label(const char *name) const { return Find<QLabel>(name); }
    QString Text(const char *name) const { return Field(name)->text(); }

    // The user chooses an item from the opened list, as with the mouse or the keyboard.
    void Pick(QComboBox *combo, int index)
    {
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        list->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }
    void Pick(const char *name, int index) { Pick(Combo(name), index); }

    // Clicks into the field (the focus moves there as with the mouse) and types the text over
    // the old one.
    void Type(EditField *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void Type(const char *name, const QString &text) { Type(Field(name), text); }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    QString FocusName() const
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    std::unique_ptr<TForm1> form1;
    TForm2 *form2 = nullptr; // owned by form1
    std::vector<RecordedBox> boxes;
    int dialogOpenings = 0;
    std::function<void(TForm2 &)> answerDialog;
    int printDialogs = 0;
    std::function<bool(QPrinter &)> answerPrint;
};
