// A monkey run's window and its seams, and one step: the action, then every check.
#include "line_monkey.h"

#include "line/line_file.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <cstdio>

using namespace sewer;

LineMonkey::LineMonkey()
{
    // A copy of the example, so that saving over the opened file touches nothing outside.
    const QString opened = m_dir.filePath(QStringLiteral(u"k1.json"));
    QFile::copy(QStringLiteral(OBL_EXAMPLES_DIR "/line-k1.json"), opened);
    QFile::setPermissions(opened, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    LineModals().message = [this](QWidget *, QMessageBox::Icon, const QString &,
                                  const QString &text) {
        ++m_boxes;
        Note(" [box: " + text.section(u'\n', 0, 0).toStdString() + "]");
    };
    LineModals().unsaved = [this](QWidget *, const QString &) { return m_unsaved; };
    LineModals().fileName = [this](QWidget *, const QString &, const QString &, const QString &,
                                   bool) { return m_nextFile; };
    LineModals().stiffness = [this](QWidget *, float, float) { return m_stiffness; };
    LineModals().printDialog = [](QWidget *, QPrinter &) { return false; };
    m_window = std::make_unique<LineWindow>(std::make_unique<QSettings>(
        m_dir.filePath(QStringLiteral(u"settings.ini")), QSettings::IniFormat));
    m_manholes = m_window->findChild<QTableView *>(QStringLiteral(u"manholes"));
    m_profile = m_window->findChild<ProfileWidget *>();
    QObject::connect(&Doc(), &LineDocument::AboutToReset, m_window.get(),
                     [this] { m_reset = true; });
    m_window->show();
    if (!Activate())
        std::fputs("line monkey: the window did not become active\n", stderr);
    m_window->OpenFile(opened);
    // The tables lay themselves out from the event loop, as they do before a person's first click.
    QCoreApplication::processEvents();
    m_base = ProjectText();
    m_savedJson = m_base;
    m_history[0] = State();
}

LineMonkey::~LineMonkey()
{
    // Closing must not ask: the run ends with whatever it changed.
    Doc().Undo().setClean();
    m_window.reset();
    ResetLineModals();
}

bool LineMonkey::Activate()
{
    m_window->activateWindow();
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window.get(); });
}

LineDocument &LineMonkey::Doc() const
{
    return m_window->Document();
}

std::vector<std::string> LineMonkey::Step(const MonkeyAction &action)
{
    m_rng.seed(action.Seed);
    m_done.clear();
    m_faults.clear();
    // A desktop hands activation back to the window when a popup closes; offscreen does not.
    if (QApplication::activeWindow() != m_window.get() && !Activate())
        Fault("windows", "the line window cannot be activated");
    m_before = State();
    m_lineBefore = Doc().Line();
    m_projectBefore = Doc().Project();
    m_cellsBefore.assign(static_cast<std::size_t>(Rows()), {});
    for (int row = 0; row < Rows(); ++row)
        for (int column = 0; column < kColumnCount; ++column)
            m_cellsBefore[static_cast<std::size_t>(row)].push_back(Doc().Cell(row, column));
    m_filesBefore = Files();
    m_indexBefore = Doc().Undo().index();
    m_countBefore = Doc().Undo().count();
    m_reset = false;
    m_mayWrite.reset();
    m_typed.reset();
    m_typedState.reset();
    m_pasteAt = {-1, -1};
    m_boxes = 0;
    const MonkeyKind kind = Effective(action.Kind);
    Perform(kind);
    QCoreApplication::processEvents();
    Check(kind);
    return m_faults;
}

void LineMonkey::Fault(const std::string &what, const std::string &detail)
{
    m_faults.push_back(what + ": " + detail);
}

DocState LineMonkey::State() const
{
    DocState state{ProjectText(), {}};
    for (std::size_t line = 0; line < Doc().Project().Lines.size(); ++line)
        state.Unreadable.push_back(Doc().UnreadableOf(line));
    return state;
}

std::string LineMonkey::ProjectText() const
{
    std::string text;
    const auto link = [](const std::optional<LineLink> &l) {
        return l ? l->Line + "/" + l->Manhole : std::string("-");
    };
    for (const SewerLine &line : Doc().Project().Lines)
        text += WriteProjectJson(ProjectOfLine(line)) + " from " + link(line.From) + " into " +
                link(line.Into) + (line.OwnDefaults ? " own" : "") + "\n";
    return text;
}

// Every file in the run's folder but the settings, which remember folders and recent files.
std::map<QString, QByteArray> LineMonkey::Files() const
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(m_dir.path()).entryInfoList(QDir::Files)) {
        if (info.fileName() == u"settings.ini")
            continue;
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            files[info.absoluteFilePath()] = file.readAll();
    }
    return files;
}

// The table's own model behind any sorting or filtering proxy the view may have.
QAbstractItemModel *LineMonkey::SourceModel(const char *view) const
{
    QAbstractItemModel *model =
        m_window->findChild<QTableView *>(QString::fromLatin1(view))->model();
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    return model;
}
