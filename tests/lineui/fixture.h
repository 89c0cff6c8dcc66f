#pragma once
// The shared fixture of the line window tests: a window with its own settings file, shown and
// active, the example line open, and every modal window answered through the seams:
// - message boxes are recorded in `boxes`;
// - the unsaved-changes question is recorded and answered with `unsavedAnswer`;
// - file dialogs return `nextFile` (empty: cancelled); the path each one starts from is recorded
//   in `fileStarts`;
// - the stiffness dialog returns `stiffness`.
// The seams are restored after each test.

#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline QString ExampleLine()
{
    return QStringLiteral(OBL_EXAMPLES_DIR "/line-k1.json");
}

inline void WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

struct RecordedBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class LineWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(u","))
            << "run the line window tests under LC_ALL=pl_PL.UTF-8 (ctest sets it)";
        ASSERT_TRUE(dir.isValid());
        InstallSeams();
        window = std::make_unique<LineWindow>(std::make_unique<QSettings>(
            dir.filePath(QStringLiteral(u"settings.ini")), QSettings::IniFormat));
        window->show();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        ASSERT_TRUE(window->OpenFile(ExampleLine()));
        ASSERT_TRUE(boxes.empty());
    }

    void TearDown() override
    {
        // Closing must not ask: the tests answer for their own changes.
        window->Document().Undo().setClean();
        window.reset();
        ResetLineModals();
    }

    void InstallSeams()
    {
        LineModals().message = [this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                      const QString &text) {
            boxes.push_back({icon, title, text});
        };
        LineModals().unsaved = [this](QWidget *, const QString &text) {
            questions.push_back(text);
            return unsavedAnswer;
        };
        LineModals().fileName = [this](QWidget *, const QString &, const QString &start,
                                       const QString &, bool) {
            fileStarts.push_back(start);
            return nextFile;
        };
        LineModals().stiffness = [this](QWidget *, float diameter, float modulus) {
            stiffnessAsked.push_back({diameter, modulus});
            return stiffness;
        };
    }

    LineDocument &Doc() { return window->Document(); }
    QTableView *View(const char *name) const
    {
        auto *view = window->findChild<QTableView *>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr) << name;
        return view;
    }
    QTableView *Manholes() const { return View("manholes"); }
    QTableView *ResultsView() const { return View("results"); }
    ProfileWidget *Profile() const { return window->findChild<ProfileWidget *>(); }
    QString Shown(QTableView *view, int row, int column, int role = Qt::DisplayRole) const
    {
        return view->model()->index(row, column).data(role).toString();
    }

    // Types into a cell as a user does: the cell made current, the text typed over, Enter.
    void TypeInto(int row, int column, const QString &text)
    {
        QTableView *view = Manholes();
        view->setFocus();
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        view->setCurrentIndex(index);
        QTest::keyClick(view, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, view) << "no editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Key by key with the character as the key's text, so Polish letters type too.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from the event loop.
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    std::unique_ptr<LineWindow> window;
    std::vector<RecordedBox> boxes;
    std::vector<QString> questions;
    UnsavedAnswer unsavedAnswer = UnsavedAnswer::Cancel;
    QString nextFile;
    std::vector<QString> fileStarts;
    std::optional<float> stiffness;
    std::vector<std::pair<float, float>> stiffnessAsked;
};
