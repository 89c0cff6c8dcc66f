// The line window over a project of several lines: the list of lines, its changes with undo,
// the line each step shows again, manholes two lines share, the project's defaults and summary,
// and the project's files.
#include "fixture.h"

#include "landxml/network_import.h"
#include "line/line_file.h"
#include "line/project_check.h"
#include "lineui/field_spin_box.h"
#include "lineui/line_columns.h"
#include "lineui/lines_dialog.h"
#include "lineui/link_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include <functional>

using namespace sewer;

namespace
{

// A branch or a second line: three manholes named after it, falling 0.2 m a reach.
SewerLine ShortLine(const std::string &name, double ground)
{
    SewerLine line;
    line.Project.LineName = name;
    for (int i = 0; i < 3; ++i) {
        Manhole hole;
        hole.Name = name + "-" + std::to_string(i + 1);
        hole.Chainage = 40.0 * i;
        hole.GroundLevel = ground;
        hole.BottomLevel = ground - 2.5 - 0.2 * i;
        line.Manholes.push_back(hole);
    }
    return line;
}

class ProjectTest : public LineWindowTest
{
protected:
    // The example line, a branch leaving its fifth manhole, and a line of its own.
    void SetUp() override
    {
        LineWindowTest::SetUp();
        SewerProject project = ProjectOfLine(Doc().Line());
        SewerLine branch = ShortLine("K1.1", 103.0);
        branch.From = LineLink{"Kanał K1", "K1-5"};
        // One manhole has one ground level, as the file requires.
        for (const Manhole &hole : project.Lines.front().Manholes)
            if (hole.Name == "K1-5")
                branch.Manholes.front().GroundLevel = hole.GroundLevel;
        project.Lines.push_back(branch);
        project.Lines.push_back(ShortLine("K2", 99.0));
        Doc().Reset(project);
        // Saved, so that the window compares with this project.
        ASSERT_TRUE(window->SaveTo(dir.filePath(QStringLiteral(u"projekt.json"))));
    }

    QListWidget *List() const { return Control<QListWidget>("LinesList"); }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const SewerLine &line : Doc().Project().Lines)
            names.push_back(line.Project.LineName);
        return names;
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < List()->count(); ++row)
            names.push_back(List()->item(row)->text().toStdString());
        return names;
    }
    const SewerLine &LineNamed(const char *name)
    {
        return Doc().Project().Lines[FindLine(Doc().Project(), name).value()];
    }
    void ClickLine(int row)
    {
        QListWidget *list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    void Trigger(const char *name) { Control<QAction>(name)->trigger(); }
    // F2 on the line in the list, the name typed over, Enter; the rename follows from the loop.
    void RenameInList(int row, const QString &name)
    {
        ClickLine(row);
        QTest::keyClick(List(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, List()) << "no editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        for (const QChar c : name)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from the event loop, and the window takes the
        // name from there once the editor is gone.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    double Ground(const char *line, int row)
    {
        return LineNamed(line).Manholes[static_cast<std::size_t>(row)].GroundLevel;
    }
};

TEST_F(ProjectTest, ChoosingALineShowsItsManholesWithoutAnUndoStep)
{
    ASSERT_EQ(Listed(), Names());
    EXPECT_EQ(List()->accessibleName(), QStringLiteral(u"Linie"));
    for (const int row : {1, 2, 0, 2}) {
        SCOPED_TRACE(row);
        ClickLine(row);
        const SewerLine &line = Doc().Project().Lines[static_cast<std::size_t>(row)];
        EXPECT_EQ(Doc().ShownLine(), static_cast<std::size_t>(row));
        ASSERT_EQ(Manholes()->model()->rowCount(), static_cast<int>(line.Manholes.size()));
        EXPECT_EQ(Shown(Manholes(), 0, kNameColumn).toStdString(), line.Manholes[0].Name);
        EXPECT_EQ(ResultsView()->model()->rowCount(), static_cast<int>(line.Manholes.size()) - 1);
        EXPECT_TRUE(Profile()->accessibleDescription().startsWith(
            QString::fromStdString(line.Project.LineName)));
        EXPECT_EQ(Control<QLineEdit>("lineName")->text().toStdString(), line.Project.LineName);
    }
    EXPECT_EQ(Doc().Undo().count(), 0);
    EXPECT_FALSE(window->isWindowModified());
}

// Each change of the list is one step; undone and redone it shows the line it was made on.
TEST_F(ProjectTest, ListChangesAreEachOneStepBothWays)
{
    const std::vector<std::string> before = Names();
    const struct {
        const char *what;
        std::function<void()> change;
        std::vector<std::string> after;
        const char *shown; // after the change and its redo
    } cases[] = {
        {"add", [this] { Trigger("addLineAction"); }, {"Kanał K1", "K1", "K1.1", "K2"}, "K1"},
        {"rename",
         [this] { RenameInList(2, QStringLiteral(u"K3")); },
         {"Kanał K1", "K1.1", "K3"},
         "K3"},
        {"remove",
         [this] {
             ClickLine(1);
             Trigger("removeLineAction");
         },
         {"Kanał K1", "K2"},
         "K2"},
        {"move up",
         [this] {
             ClickLine(2);
             Trigger("moveLineUpAction");
         },
         {"Kanał K1", "K2", "K1.1"},
         "K2"},
        {"move down",
         [this] {
             ClickLine(0);
             Trigger("moveLineDownAction");
         },
         {"K1.1", "Kanał K1", "K2"},
         "Kanał K1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int steps = Doc().Undo().index();
        c.change();
        EXPECT_EQ(Doc().Undo().index(), steps + 1);
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(Listed(), c.after);
        EXPECT_EQ(Doc().Line().Project.LineName, c.shown);
        ClickLine(0);
        Doc().Undo().undo();
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Listed(), before);
        ClickLine(2);
        Doc().Undo().redo();
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(Doc().Line().Project.LineName, c.shown);
        EXPECT_EQ(List()->currentRow(), static_cast<int>(Doc().ShownLine()));
        Doc().Undo().undo();
        ASSERT_EQ(Names(), before);
    }
    // The added line is a line to work on: its reaches are checked.
    Trigger("addLineAction");
    EXPECT_EQ(Doc().Results().size(), 2u);
    Trigger("addLineAction");
    EXPECT_EQ(Doc().Line().Project.LineName, "K3") << "K1 and K2 are taken";
}

// A lone line may go unnamed; a second line added names it in the same step, so the project
// still saves.
TEST_F(ProjectTest, AddingALineNamesAnUnnamedOne)
{
    SewerLine lone = Doc().Project().Lines.front();
    lone.Project.LineName.clear();
    Doc().Reset(ProjectOfLine(lone));
    Trigger("addLineAction");
    EXPECT_EQ(Names(), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_FALSE(ProjectFileError(Doc().Project()));
    EXPECT_TRUE(window->SaveTo(dir.filePath(QStringLiteral(u"nazwane.json"))));
    Doc().Undo().undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{""}));
}

TEST_F(ProjectTest, NameThatIsEmptyOrTakenIsRefusedAndSaidSo)
{
    const std::vector<std::string> before = Names();
    const struct {
        const char16_t *name;
        const char16_t *said;
    } cases[] = {{u"", u"musi mieć nazwę"}, {u"K2", u"„K2” już jest"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        boxes.clear();
        RenameInList(1, QString::fromUtf16(c.name));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf16(c.said)))
            << boxes[0].text.toStdString();
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Listed(), before);
        EXPECT_EQ(Doc().Undo().count(), 0);
    }
}

// A branch names the line it leaves: renaming that line keeps the branch on it, removing it
// leaves the branch on its own, both undone with the step.
TEST_F(ProjectTest, LinksFollowARenameAndGoWithARemovedLine)
{
    const LineLink from{"Kanał K1", "K1-5"};
    RenameInList(0, QStringLiteral(u"K1"));
    ASSERT_EQ(Names()[0], "K1");
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"K1", "K1-5"}));
    EXPECT_TRUE(List()->item(1)->toolTip().contains(u"K1-5"));
    Doc().Undo().undo();
    EXPECT_EQ(LineNamed("K1.1").From, from);

    ClickLine(0);
    Trigger("removeLineAction");
    EXPECT_EQ(Names(), (std::vector<std::string>{"K1.1", "K2"}));
    EXPECT_EQ(LineNamed("K1.1").From, std::nullopt);
    Doc().Undo().undo();
    EXPECT_EQ(LineNamed("K1.1").From, from);
    EXPECT_EQ(Doc().Line().Project.LineName, "Kanał K1");

    // The last line stays.
    Trigger("removeLineAction");
    Trigger("removeLineAction");
    EXPECT_EQ(Names().size(), 1u);
    EXPECT_FALSE(Control<QAction>("removeLineAction")->isEnabled());
    EXPECT_FALSE(Doc().RemoveLine(0));
}

TEST_F(ProjectTest, UndoingAnEditInAnotherLineShowsThatLine)
{
    ClickLine(2);
    const QString shown = Shown(Manholes(), 1, kBottomColumn);
    const double level = LineNamed("K2").Manholes[1].BottomLevel;
    TypeInto(1, kBottomColumn, QStringLiteral(u"95"));
    ASSERT_EQ(LineNamed("K2").Manholes[1].BottomLevel, 95.0);
    ClickLine(0);
    Doc().Undo().undo();
    EXPECT_EQ(Doc().Line().Project.LineName, "K2");
    EXPECT_EQ(Shown(Manholes(), 1, kBottomColumn), shown);
    EXPECT_EQ(LineNamed("K2").Manholes[1].BottomLevel, level);
    ClickLine(1);
    Doc().Undo().redo();
    EXPECT_EQ(Doc().Line().Project.LineName, "K2");
    EXPECT_EQ(LineNamed("K2").Manholes[1].BottomLevel, 95.0);
}

// The branch's first manhole is the main line's fifth: one ground level, whichever line it is
// typed in, one step.
TEST_F(ProjectTest, SharedManholesGroundIsOneValue)
{
    const double main = Ground("Kanał K1", 4);
    const double branch = Ground("K1.1", 0);
    const struct {
        int line, row;
        const char16_t *typed;
        double level;
    } cases[] = {{1, 0, u"105,5", 105.5}, {0, 4, u"103,25", 103.25}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ClickLine(c.line);
        TypeInto(c.row, kGroundColumn, QString::fromUtf16(c.typed));
        EXPECT_EQ(Ground("Kanał K1", 4), c.level);
        EXPECT_EQ(Ground("K1.1", 0), c.level);
        EXPECT_EQ(Doc().Undo().count(), 1);
        // The other line's reach at that manhole is checked with the new level.
        const std::size_t other = c.line == 0 ? 1 : 0;
        const std::size_t reach = other == 0 ? 3 : 0;
        const SewerLine &otherLine = Doc().Project().Lines[other];
        EXPECT_EQ(Doc().ResultsOf(other)[reach].Ends[other == 0 ? 1 : 0].Cover,
                  EvaluateLine(otherLine)[reach].Ends[other == 0 ? 1 : 0].Cover);
        Doc().Undo().undo();
        EXPECT_EQ(Ground("Kanał K1", 4), main);
        EXPECT_EQ(Ground("K1.1", 0), branch);
        Doc().Undo().clear();
    }
    // Other manholes are the line's own.
    ClickLine(0);
    TypeInto(3, kGroundColumn, QStringLiteral(u"110"));
    EXPECT_EQ(Ground("K1.1", 0), branch);
    // A pasted block sets it too, in the paste's one step.
    Manholes()->setCurrentIndex(Manholes()->model()->index(3, kGroundColumn));
    window->PasteBlock(QStringLiteral(u"111\n104,75\n"));
    EXPECT_EQ(Ground("K1.1", 0), 104.75);
    Doc().Undo().undo();
    EXPECT_EQ(Ground("K1.1", 0), branch);
    EXPECT_EQ(Ground("Kanał K1", 3), 110.0);
}

// A branch names the manhole it leaves: renaming the manhole keeps the branch on it, one step.
TEST_F(ProjectTest, RenamedManholeKeepsTheLinesLinkedToIt)
{
    TypeInto(4, kNameColumn, QStringLiteral(u"K1-5a"));
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"Kanał K1", "K1-5a"}));
    EXPECT_TRUE(List()->item(1)->toolTip().contains(u"K1-5a"));
    EXPECT_EQ(Doc().Undo().count(), 1);
    TypeInto(0, kNameColumn, QStringLiteral(u"K1-1a"));
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"Kanał K1", "K1-5a"})) << "not the manhole linked";
    // A link to a manhole removed since says so.
    Manholes()->setCurrentIndex(Manholes()->model()->index(4, 0));
    Control<QAction>("removeManholeAction")->trigger();
    EXPECT_TRUE(List()->item(1)->toolTip().contains(u"nie ma tam takiej studni"));
    Doc().Undo().undo();
    EXPECT_FALSE(List()->item(1)->toolTip().contains(u"nie ma tam"));
    ClickLine(1);
    Doc().Undo().undo();
    Doc().Undo().undo();
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"Kanał K1", "K1-5"}));
    EXPECT_EQ(Doc().Line().Project.LineName, "Kanał K1");
    Doc().Undo().redo();
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"Kanał K1", "K1-5a"}));
}

// A line's end set at another line's manhole takes that manhole's ground level, in one step, and
// the two then share it.
TEST_F(ProjectTest, EndLinkedToAnotherLineTakesItsGround)
{
    std::vector<std::size_t> asked;
    std::optional<LineEnds> answer;
    LineModals().lineEnds = [&](QWidget *, const SewerProject &, std::size_t line) {
        asked.push_back(line);
        return answer;
    };
    ClickLine(2);
    const SewerLine before = LineNamed("K2");
    Trigger("lineEndsAction");
    EXPECT_EQ(asked, std::vector<std::size_t>{2});
    EXPECT_EQ(Doc().Undo().count(), 0) << "cancelled";
    answer = LineEnds{std::nullopt, LineLink{"Kanał K1", "K1-10"}};
    Trigger("lineEndsAction");
    EXPECT_EQ(Doc().Undo().count(), 1);
    EXPECT_EQ(LineNamed("K2").Into, answer->Into);
    EXPECT_EQ(Ground("K2", 2), Ground("Kanał K1", 9));
    EXPECT_TRUE(List()->item(2)->toolTip().contains(u"Koniec w studni K1-10 linii Kanał K1"));
    ClickLine(0);
    TypeInto(9, kGroundColumn, QStringLiteral(u"120"));
    EXPECT_EQ(Ground("K2", 2), 120.0);
    Doc().Undo().undo();
    Doc().Undo().undo();
    EXPECT_TRUE(LineNamed("K2") == before);
}

// A linked end keeps the other line's ground whatever replaces the line's manholes, so the
// project still saves; and where it differs all the same, the link confirmed sets it again.
TEST_F(ProjectTest, LinkedEndKeepsItsGroundThroughATableImport)
{
    ClickLine(1);
    const QString table = dir.filePath(QStringLiteral(u"odgalezienie.csv"));
    WriteText(table, "Studnia;Pikietaż;RzędnaTerenu;RzędnaDna\r\nA;0;90;87\r\nB;40;91;86,8\r\n");
    ASSERT_TRUE(window->ImportTable(table));
    EXPECT_EQ(LineNamed("K1.1").From, (LineLink{"Kanał K1", "K1-5"}));
    EXPECT_EQ(Ground("K1.1", 0), Ground("Kanał K1", 4));
    EXPECT_EQ(Ground("K1.1", 1), 91.0);
    EXPECT_EQ(Doc().Undo().count(), 1);
    EXPECT_TRUE(window->SaveTo(dir.filePath(QStringLiteral(u"po-imporcie.json"))));

    SewerProject drifted = Doc().Project();
    drifted.Lines[1].Manholes.front().GroundLevel += 1;
    Doc().Reset(drifted);
    ClickLine(1);
    Doc().SetLinks(drifted.Lines[1].From, drifted.Lines[1].Into);
    EXPECT_EQ(Ground("K1.1", 0), Ground("Kanał K1", 4));
    EXPECT_FALSE(ProjectFileError(Doc().Project()));
}

// Rows pasted past the last manhole of a line that ends in another line move its linked end to
// the last of them: a ground pasted there is the shared manhole's, else it takes that one's, in
// the paste's one step; the project saves either way.
TEST_F(ProjectTest, PastePastALinkedEndKeepsOneGround)
{
    ClickLine(2);
    Doc().SetLinks(std::nullopt, LineLink{"Kanał K1", "K1-10"});
    const double shared = Ground("Kanał K1", 9);
    const struct {
        const char16_t *block;
        double ground;
    } cases[] = {{u"K2-3\t80\nK2-4\t120\t104,5\t96\n", 104.5}, {u"K2-3\t80\nK2-4\t120\n", shared}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ground);
        const int steps = Doc().Undo().index();
        Manholes()->setCurrentIndex(Manholes()->model()->index(2, kNameColumn));
        window->PasteBlock(QString::fromUtf16(c.block));
        ASSERT_EQ(LineNamed("K2").Manholes.size(), 4u);
        EXPECT_EQ(Ground("K2", 3), c.ground);
        EXPECT_EQ(Ground("Kanał K1", 9), c.ground);
        EXPECT_EQ(Doc().Undo().index(), steps + 1);
        EXPECT_FALSE(ProjectFileError(Doc().Project()));
        Doc().Undo().undo();
        EXPECT_EQ(Ground("Kanał K1", 9), shared);
        EXPECT_EQ(LineNamed("K2").Manholes.size(), 3u);
    }
}

// The dialogs behind the seams: what they offer and what they give back.
TEST_F(ProjectTest, DialogsOfferTheProjectsLinesAndManholes)
{
    LinkDialog links(Doc().Project(), 1);
    auto *fromLine = links.findChild<QComboBox *>(QStringLiteral(u"fromLine"));
    auto *fromManhole = links.findChild<QComboBox *>(QStringLiteral(u"fromManhole"));
    ASSERT_TRUE(fromLine && fromManhole);
    EXPECT_EQ(fromLine->count(), 3) << "none and the two other lines";
    EXPECT_EQ(fromLine->currentText(), QStringLiteral(u"Kanał K1"));
    EXPECT_EQ(fromManhole->currentText(), QStringLiteral(u"K1-5"));
    EXPECT_EQ(fromManhole->count(), 20);
    fromLine->setCurrentText(QStringLiteral(u"K2"));
    fromManhole->setCurrentIndex(1);
    EXPECT_EQ(links.Ends().From, (LineLink{"K2", "K2-2"}));
    EXPECT_EQ(links.Ends().Into, std::nullopt);
    fromLine->setCurrentIndex(0);
    EXPECT_FALSE(fromManhole->isEnabled());
    EXPECT_EQ(links.Ends().From, std::nullopt);

    // A link to a manhole removed since: none chosen in its place, the link kept until one is.
    Doc().RemoveManholes(4, 1);
    LinkDialog broken(Doc().Project(), 1);
    auto *gone = broken.findChild<QComboBox *>(QStringLiteral(u"fromManhole"));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->currentIndex(), -1);
    EXPECT_TRUE(gone->placeholderText().contains(u"K1-5"));
    EXPECT_EQ(broken.Ends().From, (LineLink{"Kanał K1", "K1-5"}));
    gone->setCurrentIndex(3);
    EXPECT_EQ(broken.Ends().From, (LineLink{"Kanał K1", "K1-4"}));
    Doc().Undo().undo();

    LinesDialog lines({QStringLiteral(u"A"), QStringLiteral(u"B"), QStringLiteral(u"C")});
    auto *list = lines.findChild<QListWidget *>(QStringLiteral(u"chosenLines"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(lines.Chosen(), (std::vector<std::size_t>{0, 1, 2}));
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(lines.Chosen(), (std::vector<std::size_t>{0, 2}));
}

// Every control of the project's dialogs is named for tests and for a screen reader.
TEST_F(ProjectTest, DialogsControlsAreNamed)
{
    LinkDialog links(Doc().Project(), 1);
    LinesDialog lines({QStringLiteral(u"A"), QStringLiteral(u"B")});
    for (QDialog *dialog : std::initializer_list<QDialog *>{&links, &lines})
        for (QWidget *widget : dialog->findChildren<QWidget *>()) {
            const bool operated = qobject_cast<QComboBox *>(widget) ||
                                  qobject_cast<QAbstractItemView *>(widget) ||
                                  qobject_cast<QAbstractButton *>(widget);
            // A combo box's popup is named by the box.
            if (!operated || widget->window() != dialog ||
                qobject_cast<QComboBox *>(widget->parentWidget()))
                continue;
            SCOPED_TRACE(dialog->objectName().toStdString() + " " +
                         widget->metaObject()->className());
            EXPECT_FALSE(widget->objectName().isEmpty());
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        }
}

// What is unsaved is the project's: a change in a line not shown still asks, a change typed
// back does not.
TEST_F(ProjectTest, UnsavedChangesAreTheProjects)
{
    ClickLine(2);
    const QString name = Shown(Manholes(), 1, kNameColumn);
    TypeInto(1, kNameColumn, QStringLiteral(u"Inna"));
    ClickLine(0);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_FALSE(window->NewLine()) << "asked, and cancelled";
    EXPECT_EQ(questions.size(), 1u);
    ClickLine(2);
    TypeInto(1, kNameColumn, name);
    ClickLine(1);
    EXPECT_FALSE(window->isWindowModified());
    Trigger("addLineAction");
    EXPECT_TRUE(window->isWindowModified());
    Doc().Undo().undo();
    EXPECT_FALSE(window->isWindowModified());
}

// The status bar sums up the line shown and then every line: a reach that cannot be checked in
// a line not shown still counts.
TEST_F(ProjectTest, StatusBarSumsUpTheProject)
{
    auto *project = Control<QLabel>("projectSummary");
    const auto expected = [this] {
        int reaches = 0, failing = 0, notComputed = 0;
        for (std::size_t line = 0; line < Doc().Project().Lines.size(); ++line)
            for (const ReachResult &r : Doc().ResultsOf(line)) {
                ++reaches;
                failing += r.Computed && r.Fails();
                notComputed += !r.Computed;
            }
        QString text = QStringLiteral(u"Projekt – linii: %1, odcinków: %2, z przekroczeniem: %3")
                           .arg(Doc().Project().Lines.size())
                           .arg(reaches)
                           .arg(failing);
        if (notComputed > 0)
            text += QStringLiteral(u", nieobliczonych: %1").arg(notComputed);
        return text;
    };
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(project->text(), expected());
    EXPECT_TRUE(project->text().contains(u"odcinków: 23"));
    ClickLine(2);
    TypeInto(1, kGroundColumn, QStringLiteral(u"abc"));
    ClickLine(0);
    EXPECT_FALSE(Control<QLabel>("summary")->text().contains(u"nieobliczonych"));
    EXPECT_EQ(project->text(), expected());
    EXPECT_TRUE(project->text().endsWith(u"nieobliczonych: 2"));
    // A project of one line has only the line to sum up.
    unsavedAnswer = UnsavedAnswer::Discard;
    EXPECT_TRUE(window->NewLine());
    EXPECT_FALSE(project->isVisible());
}

// Without its own defaults a line takes the project's, which the panel edits; with them, the
// panel edits that line's alone.
TEST_F(ProjectTest, PanelEditsTheProjectsDefaultsUnlessTheLineHasItsOwn)
{
    ClickLine(2);
    Trigger("ownDefaultsAction");
    EXPECT_TRUE(Doc().Line().OwnDefaults);
    EXPECT_TRUE(Control<QAction>("ownDefaultsAction")->isChecked());
    TypeIntoField("diameter", QStringLiteral(u"600"));
    ClickLine(0);
    EXPECT_FALSE(Control<QAction>("ownDefaultsAction")->isChecked());
    TypeIntoField("diameter", QStringLiteral(u"500"));
    const struct {
        const char *line;
        float diameter;
    } expected[] = {{"Kanał K1", 500.0f}, {"K1.1", 500.0f}, {"K2", 600.0f}};
    for (const auto &e : expected)
        EXPECT_EQ(LineNamed(e.line).Defaults.DiameterMm, e.diameter) << e.line;
    EXPECT_EQ(Doc().Project().Defaults.DiameterMm, 500.0f);
    EXPECT_EQ(Doc().Undo().count(), 3);
    // Back to the project's: the line takes them again, in one step.
    ClickLine(2);
    Trigger("ownDefaultsAction");
    EXPECT_EQ(LineNamed("K2").Defaults.DiameterMm, 500.0f);
    EXPECT_EQ(Control<FieldSpinBox>("diameter")->text(), QStringLiteral(u"500,0"));
    while (Doc().Undo().canUndo())
        Doc().Undo().undo();
    for (const SewerLine &line : Doc().Project().Lines)
        EXPECT_EQ(line.Defaults.DiameterMm, 400.0f) << line.Project.LineName;
    EXPECT_FALSE(LineNamed("K2").OwnDefaults);
}

TEST_F(ProjectTest, NetworkThatCannotBeImportedLeavesTheProject)
{
    const QString path = dir.filePath(QStringLiteral(u"siec.xml"));
    WriteText(path, R"(<?xml version="1.0"?><LandXML version="1.2"><PipeNetworks/></LandXML>)");
    ClickLine(2);
    TypeInto(0, kNameColumn, QStringLiteral(u"Zmieniona"));
    const SewerProject before = Doc().Project();
    const QString file = window->FileName();
    unsavedAnswer = UnsavedAnswer::Discard;
    const struct {
        const char *how;
        std::function<void()> import;
    } ways[] = {
        {"menu",
         [&] {
             nextFile = path;
             Trigger("importLandXmlAction");
         }},
        {"drop",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(path)});
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(window.get(), &enter);
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
             QApplication::sendEvent(window.get(), &drop);
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        boxes.clear();
        questions.clear();
        way.import();
        EXPECT_EQ(questions.size(), 1u) << "unsaved changes are asked about first";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(boxes[0].text.contains(u"siec.xml")) << boxes[0].text.toStdString();
        EXPECT_TRUE(Doc().Project() == before);
        EXPECT_EQ(window->FileName(), file);
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(Doc().Line().Project.LineName, "K2");
    }
}

// A main line of three structures and two pipes, as a design program writes it.
constexpr const char *kNetwork = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"
    diameterUnit="millimeter" temperatureUnit="celsius" pressureUnit="kiloPascal"/></Units>
  <PipeNetworks>
    <PipeNetwork name="Siec" pipeNetType="sanitary">
      <Structs>
        <Struct name="S1" elevRim="100.0"><Center>0 0</Center>
          <Invert elev="97.5" flowDir="out" refPipe="P1"/></Struct>
        <Struct name="S2" elevRim="99.8"><Center>50 0</Center>
          <Invert elev="97.3" flowDir="in" refPipe="P1"/>
          <Invert elev="97.3" flowDir="out" refPipe="P2"/></Struct>
        <Struct name="S3" elevRim="99.6"><Center>100 0</Center>
          <Invert elev="97.1" flowDir="in" refPipe="P2"/></Struct>
      </Structs>
      <Pipes>
        <Pipe name="P1" refStart="S1" refEnd="S2" length="50">
          <CircPipe diameter="400" thickness="20" material="PVC"/></Pipe>
        <Pipe name="P2" refStart="S2" refEnd="S3" length="50">
          <CircPipe diameter="400" thickness="20" material="PVC"/></Pipe>
      </Pipes>
    </PipeNetwork>
  </PipeNetworks>
</LandXML>
)";

// An imported network replaces the project as a new one, not saved anywhere yet, and its
// report is shown.
TEST_F(ProjectTest, ImportedNetworkIsANewUnsavedProjectWithItsReport)
{
    const NetworkImport import = ImportLandXml(kNetwork);
    ASSERT_TRUE(import.Project) << import.Error;
    SewerProject expected = *import.Project;
    ShareProjectData(expected);
    const QString path = dir.filePath(QStringLiteral(u"siec.xml"));
    WriteText(path, kNetwork);
    nextFile = path;
    Trigger("importLandXmlAction");
    EXPECT_TRUE(questions.empty()) << "nothing was unsaved";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].text.toStdString(), ImportReportPl(import));
    EXPECT_TRUE(Doc().Project() == expected);
    EXPECT_EQ(Listed(), Names());
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(Doc().Undo().count(), 0);
}

TEST_F(ProjectTest, SavedProjectReopensWithEveryLine)
{
    ClickLine(2);
    Trigger("ownDefaultsAction");
    TypeIntoField("sn", QStringLiteral(u"4"));
    const SewerProject saved = Doc().Project();
    SaveAndReopen(u"zapisany.json");
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_EQ(Names(), (std::vector<std::string>{"Kanał K1", "K1.1", "K2"}));
    for (std::size_t line = 0; line < saved.Lines.size(); ++line) {
        SCOPED_TRACE(saved.Lines[line].Project.LineName);
        const SewerLine &got = Doc().Project().Lines[line];
        ExpectSameValues(saved.Lines[line], got);
        EXPECT_EQ(got.From, saved.Lines[line].From);
        EXPECT_EQ(got.Into, saved.Lines[line].Into);
        EXPECT_EQ(got.OwnDefaults, saved.Lines[line].OwnDefaults);
    }
}

// Several lines are printed as the user chooses, asked before the file; one line as before.
TEST_F(ProjectTest, ReportLinesAreChosenBeforeThePdf)
{
    std::vector<QStringList> offered;
    std::optional<std::vector<std::size_t>> answer;
    LineModals().chooseLines = [&](QWidget *, const QStringList &names) {
        offered.push_back(names);
        return answer;
    };
    nextFile = dir.filePath(QStringLiteral(u"raport.pdf"));
    Trigger("pdfAction");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (QStringList{QStringLiteral(u"Kanał K1"), QStringLiteral(u"K1.1"),
                                       QStringLiteral(u"K2")}));
    EXPECT_TRUE(fileStarts.empty()) << "cancelled before the file is asked for";
    answer = std::vector<std::size_t>{2, 0};
    Trigger("pdfAction");
    EXPECT_EQ(fileStarts.size(), 1u);
    EXPECT_TRUE(QFile::exists(nextFile));
    EXPECT_TRUE(boxes.empty());

    EXPECT_TRUE(window->NewLine());
    Trigger("pdfAction");
    EXPECT_EQ(offered.size(), 2u) << "one line is printed without a choice";
}

} // namespace

// A link to a manhole that is gone would make a file the program cannot open: it is not saved,
// and the window says why and keeps the changes.
TEST_F(ProjectTest, AProjectItsFileCouldNotOpenIsNotSaved)
{
    Doc().ShowLine(0);
    Doc().RemoveManholes(4, 1); // K1-5, where the branch leaves
    const QString path = dir.filePath(QStringLiteral(u"zerwane.json"));
    EXPECT_FALSE(window->SaveTo(path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(u"K1-5")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(u"Właściwości linii")) << "where it is set right";
    EXPECT_EQ(Doc().ShownLine(), 1u) << "the line whose link is broken is shown";
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(window->isWindowModified());
}
