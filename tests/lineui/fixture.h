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

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline QString ExampleLine()
{
    return QStringLiteral(OBL_EXAMPLES_DIR "/line-k1.json");
}

// Every value of `actual` against `expected`, field by field, named where they differ.
inline void ExpectSameValues(const sewer::SewerLine &expected, const sewer::SewerLine &actual)
{
    EXPECT_EQ(actual.Project.Project, expected.Project.Project);
    EXPECT_EQ(actual.Project.LineName, expected.Project.LineName);
    EXPECT_EQ(actual.Project.Author, expected.Project.Author);
    EXPECT_EQ(actual.Project.Checker, expected.Project.Checker);
    EXPECT_EQ(actual.Project.Date, expected.Project.Date);
    for (const sewer::ReachFieldInfo &info : sewer::ReachFields)
        EXPECT_EQ(sewer::FieldValue(actual.Defaults, info.Field),
                  sewer::FieldValue(expected.Defaults, info.Field))
            << "default " << info.Key;
    ASSERT_EQ(actual.Manholes.size(), expected.Manholes.size());
    for (std::size_t row = 0; row < expected.Manholes.size(); ++row) {
        const sewer::Manhole &want = expected.Manholes[row];
        const sewer::Manhole &got = actual.Manholes[row];
        SCOPED_TRACE("manhole " + std::to_string(row + 1) + " " + want.Name);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Chainage, want.Chainage);
        EXPECT_EQ(got.GroundLevel, want.GroundLevel);
        EXPECT_EQ(got.BottomLevel, want.BottomLevel);
        EXPECT_EQ(got.StartBottom, want.StartBottom);
        EXPECT_EQ(got.EndBottom, want.EndBottom);
        EXPECT_EQ(got.InvertLevels, want.InvertLevels);
        for (const sewer::ReachFieldInfo &info : sewer::ReachFields) {
            const auto slot = static_cast<std::size_t>(info.Field);
            EXPECT_EQ(got.Overrides[slot], want.Overrides[slot]) << "override " << info.Key;
        }
    }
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
        // A desktop's window manager activates a new window; a bare X server leaves it to us.
        window->activateWindow();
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
    template <class T> T *Control(const char *name) const
    {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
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
        // A list is chosen from by its first letters; a text field is typed over.
        if (qobject_cast<QComboBox *>(editor)) {
            QTest::keyClicks(editor, text);
        } else {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            // Key by key with the character as the key's text, so Polish letters type too.
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from the event loop.
        QCoreApplication::processEvents();
    }

    // Types over a field of the defaults panel and leaves it with Enter.
    void TypeIntoField(const char *name, const QString &text)
    {
        auto *field = Control<QAbstractSpinBox>(name);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Zapisz jako under `name` in the test's folder, then Otwórz of the saved file, as a user
    // who comes back to it; the window then holds the line as the file gave it back.
    void SaveAndReopen(const char16_t *name)
    {
        nextFile = dir.filePath(QString::fromUtf16(name));
        ASSERT_TRUE(window->SaveAs());
        ASSERT_TRUE(window->OpenFile(nextFile));
        ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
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
