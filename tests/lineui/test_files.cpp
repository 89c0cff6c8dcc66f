// The line window's files: save and reopen, a file that cannot be read, the question before
// unsaved changes are lost, a dropped file, recent files.
#include "fixture.h"

#include "line/line_file.h"
#include "lineui/line_columns.h"
#include "lineui/line_io.h"

#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

using namespace sewer;

namespace
{

using FileTest = LineWindowTest;

// A value typed and then typed back leaves the line as saved: no mark, no question; a cell that
// cannot be read always counts as a change.
TEST_F(FileTest, EditsBackToTheSavedLineLeaveNothingToSave)
{
    const QString name = Shown(Manholes(), 2, kNameColumn);
    TypeInto(2, kNameColumn, QStringLiteral(u"Inna"));
    EXPECT_TRUE(window->isWindowModified());
    TypeInto(2, kNameColumn, name);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->NewLine());
    EXPECT_TRUE(questions.empty());

    const QString ground = Shown(Manholes(), 1, kGroundColumn);
    TypeInto(1, kGroundColumn, QStringLiteral(u"x"));
    TypeInto(1, kGroundColumn, QStringLiteral(u"y"));
    EXPECT_TRUE(window->isWindowModified()) << "unreadable, with the saved value under it";
    TypeInto(1, kGroundColumn, ground);
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(FileTest, SavedLineReopensTheSame)
{
    TypeInto(3, ColumnOfField(ReachField::TrafficClass), QStringLiteral(u"Osobowy"));
    TypeInto(5, kNameColumn, QStringLiteral(u"Studnia „Ż”"));
    ASSERT_TRUE(window->isWindowModified());
    nextFile = dir.filePath(QStringLiteral(u"linia"));
    ASSERT_TRUE(window->SaveAs());
    EXPECT_EQ(window->FileName(), dir.filePath(QStringLiteral(u"linia.json")));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->windowTitle().startsWith(u"linia.json"));

    LineWindow other(std::make_unique<QSettings>(dir.filePath(QStringLiteral(u"other.ini")),
                                                 QSettings::IniFormat));
    ASSERT_TRUE(other.OpenFile(dir.filePath(QStringLiteral(u"linia.json"))));
    ExpectSameValues(Doc().Line(), other.Document().Line());
    EXPECT_EQ(other.Document().Line().Manholes[5].Name, "Studnia „Ż”");
    EXPECT_EQ(other.Document().Line().Manholes[3].Overrides[static_cast<std::size_t>(
                  ReachField::TrafficClass)],
              1.0);
}

TEST_F(FileTest, FileThatCannotBeReadIsNamedAndLeavesTheOpenLine)
{
    const std::string before = WriteProjectJson(ProjectOfLine(Doc().Line()));
    const QString broken = dir.filePath(QStringLiteral(u"zla.json"));
    WriteText(broken,
              "{\"Format\": \"obliczenia-line\", \"Version\": 1,\n \"Manholes\": [ {\"Name\": ");
    const struct {
        QString path;
        const char16_t *expected;
    } cases[] = {
        {broken, u"zla.json"},
        {dir.filePath(QStringLiteral(u"brak.json")), u"brak.json"},
        {dir.path(), u"folderem"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        boxes.clear();
        EXPECT_FALSE(window->OpenFile(c.path));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf16(c.expected)))
            << boxes[0].text.toStdString();
        EXPECT_EQ(WriteProjectJson(ProjectOfLine(Doc().Line())), before);
        EXPECT_EQ(window->FileName(), ExampleLine());
    }
}

TEST_F(FileTest, UnsavedChangesAreAskedAboutBeforeTheyGo)
{
    const QString copy = dir.filePath(QStringLiteral(u"kopia.json"));
    const struct {
        UnsavedAnswer answer;
        bool proceeds;
        const char *savedName;
    } cases[] = {
        {UnsavedAnswer::Cancel, false, "K1-1"},
        {UnsavedAnswer::Discard, true, "K1-1"},
        {UnsavedAnswer::Save, true, "Zmieniona"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(ExampleLine(), copy));
        ASSERT_TRUE(window->OpenFile(copy));
        TypeInto(0, kNameColumn, QStringLiteral(u"Zmieniona"));
        EXPECT_TRUE(window->windowTitle().contains(u"kopia.json[*]"));
        EXPECT_TRUE(window->isWindowModified());
        questions.clear();
        unsavedAnswer = c.answer;
        EXPECT_EQ(window->NewLine(), c.proceeds);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].contains(u"kopia.json"));
        EXPECT_EQ(Doc().RowCount() == 5, c.proceeds) << "a new line has five manholes";
        const LoadedProject onDisk = LoadProjectFile(copy);
        ASSERT_TRUE(onDisk.Project);
        EXPECT_EQ(onDisk.Project->Lines.front().Manholes[0].Name, c.savedName);
    }
    // Nothing to lose: no question.
    questions.clear();
    EXPECT_TRUE(window->NewLine());
    EXPECT_TRUE(questions.empty());
}

TEST_F(FileTest, LineWithUnreadableCellIsNotSaved)
{
    TypeInto(2, kBottomColumn, QStringLiteral(u"abc"));
    const QString path = dir.filePath(QStringLiteral(u"x.json"));
    EXPECT_FALSE(window->SaveTo(path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(u"wierszu 3"));
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(FileTest, FailedSaveSaysWhereAndKeepsTheChangesUnsaved)
{
    TypeInto(0, kNameColumn, QStringLiteral(u"A"));
    const QString blocker = dir.filePath(QStringLiteral(u"plik"));
    WriteText(blocker, "x");
    EXPECT_FALSE(window->SaveTo(blocker + QStringLiteral(u"/linia.json")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(u"linia.json"));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->FileName(), ExampleLine());
}

// The device that is always full: a save on a full disk says so, not "Unknown error".
TEST(FileWrite, FullDiskIsSaidToBeFull)
{
    QFile full(QStringLiteral(u"/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(WriteBytes(full, QByteArray(4096, 'x')), QStringLiteral(u"na dysku brakuje miejsca"));
}

// Qt on Windows reports a full disk as a plain write error; the system's code tells it apart
// from the others (access denied, a broken network share).
TEST(FileWrite, FullDiskIsKnownByQtsErrorOrBySystemCode)
{
    const struct {
        QFileDevice::FileError error;
        unsigned long systemError;
        bool full;
    } cases[] = {
        {QFileDevice::ResourceError, 0, true}, // Unix: ENOSPC
        {QFileDevice::WriteError, 112, true},  // ERROR_DISK_FULL
        {QFileDevice::WriteError, 39, true},   // ERROR_HANDLE_DISK_FULL
        {QFileDevice::WriteError, 5, false},   // ERROR_ACCESS_DENIED
        {QFileDevice::WriteError, 64, false},  // ERROR_NETNAME_DELETED
        {QFileDevice::WriteError, 0, false},   // Unix: EIO and the like
        {QFileDevice::OpenError, 112, false},  // a stale code from some other call
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.error << " " << c.systemError);
        EXPECT_EQ(IsDiskFull(c.error, c.systemError), c.full);
    }
}

TEST_F(FileTest, DroppedFileOpensAfterTheQuestion)
{
    const QString copy = dir.filePath(QStringLiteral(u"upuszczona.json"));
    ASSERT_TRUE(QFile::copy(ExampleLine(), copy));
    window->NewLine();
    TypeInto(0, kNameColumn, QStringLiteral(u"X"));
    unsavedAnswer = UnsavedAnswer::Discard;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(copy)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(window->FileName(), copy);
    EXPECT_EQ(Doc().RowCount(), 20);
}

TEST_F(FileTest, OpenedFilesAreOfferedAgainNewestFirst)
{
    const QString copy = dir.filePath(QStringLiteral(u"druga.json"));
    ASSERT_TRUE(QFile::copy(ExampleLine(), copy));
    ASSERT_TRUE(window->OpenFile(copy));
    auto *recent = window->findChild<QMenu *>(QStringLiteral(u"recentMenu"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().contains(u"druga.json"));
    EXPECT_TRUE(recent->actions()[1]->text().contains(u"line-k1.json"));
    recent->actions()[1]->trigger();
    EXPECT_EQ(window->FileName(), ExampleLine());
}

} // namespace
