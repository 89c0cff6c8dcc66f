// The monkey's actions, each as a person makes it: clicks, drags, the wheel, keys and typing.
#include "line_monkey.h"
#include "line_monkey_texts.h"

#include "line/line_file.h"
#include "line/line_table.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <array>

using namespace sewer;

namespace
{

constexpr int kManyRows = 40;         // above this, rows are taken away rather than added
constexpr std::size_t kManyLines = 4; // from this many, lines are switched between, not added

QString Key(QKeyCombination key)
{
    return QKeySequence(key).toString();
}

// A menu item without a key of its own, found by its text as a person finds it.
QAction *MenuItem(const QWidget &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text().remove(u'&').startsWith(text))
            return action;
    return nullptr;
}

} // namespace

std::vector<MonkeyAction> MonkeyActions(unsigned seed, int count)
{
    // Weights per kind, in MonkeyKind order.
    static constexpr std::array<int, 21> kWeights{30, 7, 4, 4, 4, 7, 7, 2, 2, 10, 2,
                                                  3,  3, 3, 2, 3, 2, 2, 2, 4, 2};
    std::mt19937 rng(seed);
    std::discrete_distribution<int> kind(kWeights.begin(), kWeights.end());
    std::vector<MonkeyAction> actions;
    for (int i = 0; i < count; ++i)
        actions.push_back({static_cast<MonkeyKind>(kind(rng)), static_cast<std::uint32_t>(rng())});
    return actions;
}

// What an action becomes where it cannot be done: a table without rows gets one, a long table
// loses some, a profile without reaches is zoomed.
MonkeyKind LineMonkey::Effective(MonkeyKind kind) const
{
    const bool needsRows = kind == MonkeyKind::TypeCell || kind == MonkeyKind::DeleteManholes ||
                           kind == MonkeyKind::ClearCells;
    if (needsRows && Rows() == 0)
        return MonkeyKind::AddManhole;
    if (kind == MonkeyKind::AddManhole && Rows() > kManyRows)
        return MonkeyKind::DeleteManholes;
    if (kind == MonkeyKind::ClickReach && Rows() < 2)
        return MonkeyKind::Zoom;
    const std::size_t lines = Doc().Project().Lines.size();
    if (kind == MonkeyKind::SwitchLine && lines < 2)
        return MonkeyKind::AddLine;
    if (kind == MonkeyKind::AddLine && lines >= kManyLines)
        return MonkeyKind::SwitchLine;
    return kind;
}

void LineMonkey::Perform(MonkeyKind kind)
{
    switch (kind) {
    case MonkeyKind::TypeCell:
        return TypeCell();
    case MonkeyKind::Paste:
        return Paste();
    case MonkeyKind::AddManhole:
        return AddManhole();
    case MonkeyKind::DeleteManholes:
        return DeleteManholes();
    case MonkeyKind::ClearCells:
        return ClearCells();
    case MonkeyKind::PanelChoice:
        return PanelChoice();
    case MonkeyKind::PanelNumber:
        return PanelNumber();
    case MonkeyKind::PanelWater:
        return PanelWater();
    case MonkeyKind::PanelProject:
        return PanelProject();
    case MonkeyKind::UndoRedo:
        return UndoRedo();
    case MonkeyKind::UndoAllRedoAll:
        return UndoAllRedoAll();
    case MonkeyKind::Zoom:
        return Zoom();
    case MonkeyKind::Pan:
        return Pan();
    case MonkeyKind::ClickReach:
        return ClickReach();
    case MonkeyKind::SwitchTab:
        return SwitchTab();
    case MonkeyKind::SaveAndReopen:
        return SaveAndReopen();
    case MonkeyKind::Import:
        return Import();
    case MonkeyKind::Export:
        return Export();
    case MonkeyKind::New:
        return New();
    case MonkeyKind::SwitchLine:
        return SwitchLine();
    case MonkeyKind::AddLine:
        return AddLine();
    }
}

void LineMonkey::SwitchLine()
{
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral(u"LinesList"));
    const int row = Uniform(0, list->count() - 1);
    Note("click line " + list->item(row)->text().toStdString());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    if (Doc().ShownLine() != static_cast<std::size_t>(row))
        Fault("lines", "the line clicked in the list is not shown");
}

void LineMonkey::AddLine()
{
    Note("Linia > Dodaj linię");
    MenuItem(*m_window, QStringLiteral(u"Dodaj linię"))->trigger();
}

void LineMonkey::ShowManholes()
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral(u"tables"));
    if (tabs->currentIndex() != 0) {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    }
}

void LineMonkey::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers)
{
    ShowManholes();
    const QModelIndex index = m_manholes->model()->index(row, column);
    m_manholes->scrollTo(index);
    QTest::mouseClick(m_manholes->viewport(), Qt::LeftButton, modifiers,
                      m_manholes->visualRect(index).center());
}

// A click into the table, on a cell when it has any: the keys that follow are then the table's
// and the line's, not those of a text field that had the focus.
void LineMonkey::FocusTable()
{
    if (Rows() > 0)
        return ClickCell(Uniform(0, Rows() - 1), Uniform(0, kColumnCount - 1));
    ShowManholes();
    QTest::mouseClick(m_manholes->viewport(), Qt::LeftButton, {},
                      m_manholes->viewport()->rect().center());
}

// Keys go where the focus is, as on a keyboard.
void LineMonkey::Keys(QKeyCombination key, int times)
{
    for (int i = 0; i < times; ++i) {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_window.get(), key.key(), key.keyboardModifiers());
    }
}

void LineMonkey::TypeCell()
{
    const int row = Uniform(0, Rows() - 1);
    const int column =
        Chance(0.4) ? Uniform(0, kFirstOverrideColumn - 1) : Uniform(0, kColumnCount - 1);
    const TypedText typed = CellTextFor(m_rng, column);
    const bool choice = !ColumnChoices(column).empty();
    const int start = Uniform(0, 2), finish = Uniform(0, 9);
    static const std::array<const char *, 3> kStarts{"", "F2, ", "double-click, "};
    Note("type \"" + typed.Text.toStdString() + "\" into row " + std::to_string(row + 1) + " " +
         ColumnTitle(column).toStdString() + " (" + kStarts[static_cast<std::size_t>(start)]);
    ClickCell(row, column);
    if (start == 1) {
        QTest::keyClick(m_manholes, Qt::Key_F2);
    } else if (start == 2) {
        const QPoint at = m_manholes->visualRect(m_manholes->model()->index(row, column)).center();
        QTest::mouseDClick(m_manholes->viewport(), Qt::LeftButton, {}, at);
    }
    QWidget *editor = QApplication::focusWidget();
    const bool open = editor && editor != m_manholes;
    if (open && !choice)
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (open && !choice && typed.Text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    // Key by key with the character as the key's text, so Polish letters type too.
    for (const QChar c : typed.Text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    m_typed = {row, column};
    if (finish < 6) {
        Note("Enter)");
        Keys(Qt::Key_Return);
        // Typing straight over a cell or over all its text gives the typed text, read.
        if (!choice && (open || !typed.Text.isEmpty()))
            m_typedState = ReadCell(column, typed.Text);
    } else if (finish < 8) {
        Note("Tab)");
        Keys(Qt::Key_Tab);
    } else if (finish < 9) {
        Note("Esc)");
        Keys(Qt::Key_Escape);
        m_typedState = Doc().Cell(row, column);
    } else {
        const int other = row + 1 < Rows() ? row + 1 : 0;
        Note("a click on row " + std::to_string(other + 1) + ")");
        ClickCell(other, column == 0 ? 1 : 0);
    }
    QCoreApplication::processEvents();
}

void LineMonkey::Paste()
{
    // An empty table has no cell to click: the block goes to its top left.
    const int row = Rows() == 0 ? 0 : Uniform(0, Rows() - 1);
    const int column = Rows() == 0 ? 0 : Uniform(0, kColumnCount - 1);
    const bool heading = Chance(0.3);
    const int rows = Rows() > kManyRows ? Uniform(1, 3)
                     : Chance(0.2)      ? Uniform(5, 25)
                                        : Uniform(1, 4);
    const QString block = BlockFor(m_rng, column, rows, heading);
    QGuiApplication::clipboard()->setText(block);
    QString shown = block;
    shown.replace(u'\t', QStringLiteral(u"\\t")).replace(u'\n', QStringLiteral(u"\\n"));
    shown.replace(u'\r', QStringLiteral(u"\\r"));
    Note("paste \"" + shown.toStdString() + "\" at row " + std::to_string(row + 1) + " column " +
         std::to_string(column + 1) + " (Ctrl+V)");
    if (Rows() > 0)
        ClickCell(row, column);
    else
        FocusTable();
    m_pasteAt = {row, column};
    Keys(Qt::CTRL | Qt::Key_V);
}

void LineMonkey::AddManhole()
{
    if (Rows() > 0) {
        const int row = Uniform(0, Rows() - 1);
        ClickCell(row, Uniform(0, kColumnCount - 1));
        Note("add a manhole after row " + std::to_string(row + 1) + " (Ctrl+Insert)");
    } else {
        FocusTable();
        Note("add a manhole to the empty table (Ctrl+Insert)");
    }
    Keys(Qt::CTRL | Qt::Key_Insert);
}

// Clicks a row's heading (shift-clicks another for a block), then Ctrl+Delete.
void LineMonkey::DeleteManholes()
{
    ShowManholes();
    const int first = Uniform(0, Rows() - 1);
    const int last = Chance(0.3) ? std::min(Rows() - 1, first + Uniform(1, 3)) : first;
    QHeaderView *header = m_manholes->verticalHeader();
    m_manholes->scrollTo(m_manholes->model()->index(first, 0));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->sectionViewportPosition(first) +
                                                      header->sectionSize(first) / 2));
    if (last != first) {
        m_manholes->scrollTo(m_manholes->model()->index(last, 0));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          QPoint(header->width() / 2, header->sectionViewportPosition(last) +
                                                          header->sectionSize(last) / 2));
    }
    Note("delete manholes " + std::to_string(first + 1) + " to " + std::to_string(last + 1) +
         " (Ctrl+Delete)");
    Keys(Qt::CTRL | Qt::Key_Delete);
}

void LineMonkey::ClearCells()
{
    const int row = Uniform(0, Rows() - 1), column = Uniform(0, kColumnCount - 1);
    const int row2 = std::min(Rows() - 1, row + Uniform(0, 2));
    const int column2 = std::min(kColumnCount - 1, column + Uniform(0, 3));
    Note("clear rows " + std::to_string(row + 1) + "-" + std::to_string(row2 + 1) + ", columns " +
         std::to_string(column + 1) + "-" + std::to_string(column2 + 1) + " (Delete)");
    ClickCell(row, column);
    ClickCell(row2, column2, Qt::ShiftModifier);
    Keys(Qt::Key_Delete);
}

void LineMonkey::Zoom()
{
    const QPointF at(Uniform(0, m_profile->width() - 1), m_profile->height() / 2.0);
    const int steps = Chance(0.5) ? Uniform(1, 4) : -Uniform(1, 4);
    Note("wheel " + std::to_string(steps) + " over the profile at x " +
         std::to_string(static_cast<int>(at.x())));
    QWheelEvent wheel(at, m_profile->mapToGlobal(at), {}, QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_profile, &wheel);
}

void LineMonkey::Pan()
{
    const QPoint from(Uniform(0, m_profile->width() - 1), m_profile->height() / 2);
    const QPoint to(Uniform(0, m_profile->width() - 1), from.y());
    Note("drag the profile from x " + std::to_string(from.x()) + " to " + std::to_string(to.x()));
    QTest::mousePress(m_profile, Qt::LeftButton, {}, from);
    QTest::mouseMove(m_profile, (from + to) / 2);
    QTest::mouseMove(m_profile, to);
    QTest::mouseRelease(m_profile, Qt::LeftButton, {}, to);
}

void LineMonkey::ClickReach()
{
    const auto reach = static_cast<std::size_t>(Uniform(0, Rows() - 2));
    const QPoint at = m_profile->ReachPoint(reach).toPoint();
    Note("click reach " + std::to_string(reach + 1) + " in the profile at (" +
         std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")");
    if (m_profile->rect().contains(at))
        QTest::mouseClick(m_profile, Qt::LeftButton, {}, at);
}

void LineMonkey::SwitchTab()
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral(u"tables"));
    const int tab = 1 - tabs->currentIndex();
    Note("click the tab " + tabs->tabText(tab).toStdString());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
}

void LineMonkey::UndoRedo()
{
    static const std::array<QKeyCombination, 3> kKeys{Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y,
                                                      Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
    const QKeyCombination key = kKeys[static_cast<std::size_t>(Chance(0.5) ? 0 : Uniform(1, 2))];
    const int times = Uniform(1, 5);
    // The keys are the line's only outside an open editor or a text field.
    FocusTable();
    Note(Key(key).toStdString() + " x" + std::to_string(times));
    Keys(key, times);
}

void LineMonkey::UndoAllRedoAll()
{
    const DocState before = State();
    QUndoStack &undo = Doc().Undo();
    FocusTable();
    const int steps = undo.index();
    Note("Ctrl+Z x" + std::to_string(steps));
    Keys(Qt::CTRL | Qt::Key_Z, steps);
    if (undo.canUndo())
        Fault("undo", "steps left to undo after pressing Ctrl+Z once per step");
    if (ProjectText() != m_base || State().Unreadable != m_history[0].Unreadable)
        Fault("undo", "undoing every step did not restore the project it started from");
    const int top = undo.count();
    const int redo = top - undo.index();
    const QKeyCombination key =
        Chance(0.5) ? Qt::CTRL | Qt::Key_Y : Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
    Note(", " + Key(key).toStdString() + " x" + std::to_string(redo));
    Keys(key, redo);
    // The end is the state before the undos, or the last one redo could reach then.
    const auto end = steps == top              ? std::optional(before)
                     : m_history.contains(top) ? std::optional(m_history.at(top))
                                               : std::nullopt;
    if (end && !(State() == *end))
        Fault("redo", "redoing every step did not give the state at the end of the history");
}

// The saved file as the monkey reads it back is checked by the history: after reopening, the
// document starts anew from what the file gave.
void LineMonkey::SaveAndReopen()
{
    Note("Ctrl+S");
    if (!Save())
        return;
    Reopen(m_window->FileName());
}

bool LineMonkey::Save()
{
    const bool named = !m_window->FileName().isEmpty();
    m_nextFile = m_dir.filePath(QStringLiteral(u"linia%1.json").arg(++m_lineNumber));
    m_mayWrite = named ? m_window->FileName() : m_nextFile;
    if (!named)
        Note(" (saved as " + m_nextFile.section(u'/', -1).toStdString() + ")");
    const int boxes = m_boxes;
    Keys(Qt::CTRL | Qt::Key_S);
    if (m_boxes != boxes) {
        Note(" [refused]");
        // Only a cell that cannot be read refuses a save: the window's edits keep the lines'
        // names and links such that the file opens again.
        if (!Doc().FirstLineUnreadable())
            Fault("save", "refused with every cell readable");
        return false;
    }
    const QByteArray saved = Files()[*m_mayWrite];
    m_savedJson = ProjectText();
    if (saved.toStdString() != WriteProjectJson(Doc().Project()))
        Fault("save", "the file does not hold the project as the window has it");
    return true;
}

void LineMonkey::Reopen(const QString &path)
{
    m_unsaved = UnsavedAnswer::Cancel;
    m_nextFile = path;
    Note(", Ctrl+O " + path.section(u'/', -1).toStdString());
    Keys(Qt::CTRL | Qt::Key_O);
}

// A table a spreadsheet made of the line: some of its manholes, in either dialect, now and then
// with a row that cannot be read, which refuses the whole table.
void LineMonkey::Import()
{
    std::vector<Manhole> holes = Doc().Line().Manholes;
    if (!holes.empty() && Chance(0.5))
        holes.resize(static_cast<std::size_t>(Uniform(0, static_cast<int>(holes.size()) - 1)));
    for (Manhole &hole : holes)
        hole.BottomLevel -= Uniform(0, 3) * 0.25;
    const bool polish = Chance(0.5);
    const bool broken = Chance(0.15);
    std::string table = WriteManholeTable(holes, polish ? kSemicolonDialect : kCommaDialect);
    if (broken)
        table += polish ? "S99;abc;100;99\r\n" : "S99,abc,100,99\n";
    const QString path = m_dir.filePath(QStringLiteral(u"tabela.csv"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(table));
    file.close();
    m_mayWrite = path;
    m_nextFile = path;
    Note("import a table of " + std::to_string(holes.size()) + " manholes" +
         (polish ? " (Polish dialect)" : "") + (broken ? " and a row without a chainage" : ""));
    const int boxes = m_boxes;
    MenuItem(*m_window, QStringLiteral(u"Importuj tabelę"))->trigger();
    if (broken && (m_boxes == boxes || !(State() == m_before)))
        Fault("import", "a table with an unreadable row was not refused, or changed the line");
    if (!broken && Doc().Line().Manholes != holes)
        Fault("import", "the line's manholes are not those of the table");
}

// Either table, to a file the dialog names (or no file: the dialog cancelled); what is written
// must read back as the line and its check, as a spreadsheet would read it.
void LineMonkey::Export()
{
    const bool results = Chance(0.5);
    const bool cancelled = Chance(0.1);
    const QString path =
        m_dir.filePath(results ? QStringLiteral(u"wyniki.csv") : QStringLiteral(u"studnie.csv"));
    m_nextFile = cancelled ? QString() : path;
    if (!cancelled)
        m_mayWrite = path;
    Note(std::string("export the ") + (results ? "results" : "manhole table") +
         (cancelled ? " (cancelled)" : ""));
    MenuItem(*m_window, results ? QStringLiteral(u"Eksportuj wyniki")
                                : QStringLiteral(u"Eksportuj tabelę studni"))
        ->trigger();
    const std::map<QString, QByteArray> files = Files();
    const auto written = files.find(path);
    if (cancelled || written == files.end())
        return;
    const std::string bytes = written->second.toStdString();
    if (results)
        CheckExportedResults(bytes);
    else
        CheckExportedManholes(bytes);
}

void LineMonkey::New()
{
    static const std::array<UnsavedAnswer, 3> kAnswers{UnsavedAnswer::Save, UnsavedAnswer::Discard,
                                                       UnsavedAnswer::Cancel};
    static const std::array<const char *, 3> kWords{"save", "discard", "cancel"};
    const auto answer = static_cast<std::size_t>(Uniform(0, 2));
    m_unsaved = kAnswers[answer];
    const bool named = !m_window->FileName().isEmpty();
    m_nextFile = Chance(0.8) ? m_dir.filePath(QStringLiteral(u"linia%1.json").arg(++m_lineNumber))
                             : QString();
    m_mayWrite = named ? m_window->FileName() : m_nextFile;
    Note(std::string("Ctrl+N, unsaved changes: ") + kWords[answer]);
    Keys(Qt::CTRL | Qt::Key_N);
}
