// What must hold after every action: the results are the line's check as the file would hold
// it, the undo history gives back each state it passed, the title's mark says whether the line
// differs from the last save, the action changed only what it acts on, and no file beside the
// one it writes.
#include "line_monkey.h"
#include "line_monkey_numbers.h"

#include "line/line_file.h"
#include "line/line_table.h"
#include "linereport/decimal_text.h"
#include "linereport/reach_text.h"
#include "lineui/line_window.h"
#include "lineui/results_model.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <algorithm>
#include <cmath>

using namespace sewer;

namespace
{

bool Same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameCheck(const Check &a, const Check &b)
{
    return Same(a.Value, b.Value) && Same(a.Limit, b.Limit) && Same(a.Utilisation, b.Utilisation) &&
           a.Exceeded == b.Exceeded && a.Governing == b.Governing;
}

bool SameResult(const ReachResult &a, const ReachResult &b)
{
    return SameCheck(a.InitialDeflection, b.InitialDeflection) &&
           SameCheck(a.LongTermDeflection, b.LongTermDeflection) &&
           SameCheck(a.Cohesive, b.Cohesive) && SameCheck(a.Loose, b.Loose) &&
           Same(a.Ends[0].Cover, b.Ends[0].Cover) && Same(a.Ends[1].Cover, b.Ends[1].Cover) &&
           a.Fails() == b.Fails();
}

} // namespace

void LineMonkey::Check(MonkeyKind kind)
{
    if (QApplication::activePopupWidget())
        Fault("windows", "a list or menu stays open");
    if (QApplication::activeModalWidget())
        Fault("windows", "a modal window stays open");
    // The offscreen platform leaves a closed popup active, hidden; another window is a fault.
    const QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible() && active != m_window.get())
        Fault("windows",
              std::string("another window is active: ") + active->metaObject()->className());
    if (m_reset && Doc().Undo().count() == 0) {
        // Opened, reopened or begun anew: the history and the last save start here.
        m_base = ProjectText();
        m_savedJson = m_base;
        m_history = {{0, State()}};
    }
    CheckResults();
    CheckOtherLines();
    CheckProfile();
    CheckCells();
    CheckPanel();
    CheckTitle();
    CheckHistory(kind);
    CheckScope(kind);
    CheckFiles();
}

// Reach by reach, the document's results are those of the line read back from its own file,
// or the reach is marked not computed with a reason and fed by a cell that cannot be read.
void LineMonkey::CheckResults()
{
    const ProjectFileResult asFile = ReadProjectJson(WriteProjectJson(ProjectOfLine(Doc().Line())));
    if (!asFile.Project) {
        Fault("file", "the line does not read back from its own file: " + asFile.Error.Message());
        return;
    }
    const std::vector<ReachResult> expected = EvaluateLine(asFile.Project->Lines.front());
    const std::vector<ReachResult> &shown = Doc().Results();
    if (shown.size() != expected.size()) {
        Fault("results", std::to_string(shown.size()) + " reaches instead of " +
                             std::to_string(expected.size()));
        return;
    }
    const auto &bad = Doc().Unreadable();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string reach = "reach " + std::to_string(i + 1) + ": ";
        const bool fedByUnreadable = !bad[i].empty() || !bad[i + 1].empty();
        if (shown[i].Computed && !expected[i].Computed)
            Fault("results", reach + "computed, the file's line says " + Describe(expected[i]));
        else if (shown[i].Computed && !SameResult(shown[i], expected[i]))
            Fault("results", reach + "differs from the check of the file's line");
        else if (!shown[i].Computed && ReachIssueText(shown[i]).isEmpty())
            Fault("results", reach + "not computed, and no reason given");
        else if (!shown[i].Computed && expected[i].Computed && !fedByUnreadable)
            Fault("results",
                  reach + "not computed although its cells all read: " + Describe(shown[i]));
    }
    // The table shows those results, row by reach, whatever order a view puts them in.
    const QAbstractItemModel *model = SourceModel("results");
    if (model->rowCount() != static_cast<int>(shown.size())) {
        Fault("results table", std::to_string(model->rowCount()) + " rows for " +
                                   std::to_string(shown.size()) + " reaches");
        return;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ReachResult &r = shown[i];
        const auto row = static_cast<int>(i);
        const QString status = model->index(row, ResultsModel::Status).data().toString();
        const QString want = !r.Computed ? QStringLiteral(u"nie obliczono")
                             : r.Fails() ? QStringLiteral(u"przekroczenie")
                                         : QStringLiteral(u"OK");
        if (status != want)
            Fault("results table", "reach " + std::to_string(i + 1) + " shows \"" +
                                       status.toStdString() + "\" instead of \"" +
                                       want.toStdString() + "\"");
        if (!r.Computed)
            continue;
        // Lengths and covers are metres to the centimetre; results are written as everywhere
        // else, to their quantity's significant digits (1804.3 kN/m² is "1804,00").
        using Q = ResultQuantity;
        const struct {
            int column;
            double value;
            std::optional<Q> quantity;
            bool isFloat;
        } numbers[] = {
            {ResultsModel::Length, r.Length, {}, false},
            {ResultsModel::CoverStart, r.Ends[0].Cover, {}, true},
            {ResultsModel::CoverEnd, r.Ends[1].Cover, {}, true},
            {ResultsModel::Load, r.Cohesive.Value, Q::Load, true},
            {ResultsModel::Initial, r.InitialDeflection.Value, Q::Deflection, true},
            {ResultsModel::LongTerm, r.LongTermDeflection.Value, Q::Deflection, true},
            {ResultsModel::Cohesive, r.Cohesive.Limit, Q::AdmissibleLoad, true},
            {ResultsModel::Loose, r.Loose.Limit, Q::AdmissibleLoad, true},
        };
        for (const auto &n : numbers) {
            const QString text = model->index(row, n.column).data().toString();
            const std::string where = "reach " + std::to_string(i + 1) + " column " +
                                      std::to_string(n.column + 1) + ": \"" + text.toStdString() +
                                      "\"";
            if (n.quantity) {
                if (text != ResultValueText(*n.quantity, n.value))
                    Fault("results table", where + " for " + std::to_string(n.value));
            } else {
                const std::optional<double> read = ShownNumber(text);
                const double tolerance = 0.005 * (1 + 1e-9) + std::abs(n.value) * 1e-15;
                if (std::isfinite(n.value) && (!read || std::abs(*read - n.value) > tolerance))
                    Fault("results table", where + " for " + std::to_string(n.value));
            }
            if (IsNoise(text, n.value, n.isFloat))
                Fault("float noise", where);
        }
    }
}

// The lines not shown keep results that are their check: an edit in a line shown (a shared
// manhole's ground) or a change of the project's defaults reaches them too.
void LineMonkey::CheckOtherLines()
{
    const auto &lines = Doc().Project().Lines;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto &bad = Doc().UnreadableOf(index);
        if (index == Doc().ShownLine() ||
            std::any_of(bad.begin(), bad.end(), [](const auto &row) { return !row.empty(); }))
            continue;
        const std::vector<ReachResult> expected = EvaluateLine(lines[index]);
        const std::vector<ReachResult> &kept = Doc().ResultsOf(index);
        const std::string line = "line " + lines[index].Project.LineName + ": ";
        if (kept.size() != expected.size()) {
            Fault("results", line + std::to_string(kept.size()) + " reaches kept for " +
                                 std::to_string(expected.size()));
            continue;
        }
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i].Computed != expected[i].Computed ||
                (kept[i].Computed && !SameResult(kept[i], expected[i])))
                Fault("results", line + "reach " + std::to_string(i + 1) +
                                     " kept results that are not its check");
    }
}

// The mark is set exactly when the project differs from the last save, or holds a cell that
// cannot be read (and so cannot be saved as it stands).
void LineMonkey::CheckTitle()
{
    const bool differs = ProjectText() != m_savedJson || Doc().FirstLineUnreadable();
    if (!m_window->windowTitle().contains(QStringLiteral(u"[*]")))
        Fault("title",
              "no place for the mark in \"" + m_window->windowTitle().toStdString() + "\"");
    if (m_window->isWindowModified() != differs)
        Fault("title", differs ? "no mark, yet the project differs from the last save"
                               : "marked, yet the project is as last saved");
}

// Undo and redo give back exactly the state the history holds for the index they reach; any
// other action that changes the line adds one step (or more) and drops what could be redone.
void LineMonkey::CheckHistory(MonkeyKind kind)
{
    const QUndoStack &undo = Doc().Undo();
    const int index = undo.index();
    const DocState now = State();
    if (kind == MonkeyKind::UndoRedo || kind == MonkeyKind::UndoAllRedoAll) {
        const auto known = m_history.find(index);
        if (known == m_history.end())
            m_history[index] = now;
        else if (!(known->second == now))
            Fault("undo", "step " + std::to_string(index) + " is not the state it was");
        return;
    }
    if (m_reset && undo.count() == 0)
        return;
    if (index == m_indexBefore && undo.count() == m_countBefore) {
        if (!(now == m_before))
            Fault("undo", "the line changed without a step to undo");
        return;
    }
    if (index != undo.count() || index <= m_indexBefore)
        Fault("undo", "an edit left steps to redo or took some away");
    m_history.erase(m_history.upper_bound(m_indexBefore), m_history.end());
    m_history[index] = now;
}

// A file is written only by the action that saves or exports it; a saved line holds the line
// as it was before.
void LineMonkey::CheckFiles()
{
    const std::map<QString, QByteArray> files = Files();
    for (const auto &[path, bytes] : files) {
        const auto before = m_filesBefore.find(path);
        if (before != m_filesBefore.end() && before->second == bytes)
            continue;
        if (!m_mayWrite || path != *m_mayWrite)
            Fault("files", path.section(u'/', -1).toStdString() + " written by this action");
        else if (path.endsWith(u".json") &&
                 bytes.toStdString() != WriteProjectJson(m_projectBefore))
            Fault("files", "the saved file is not the project as it was");
    }
    for (const auto &[path, bytes] : m_filesBefore)
        if (!files.contains(path))
            Fault("files", path.section(u'/', -1).toStdString() + " removed");
}

// With every cell readable, the exported results are the check of the line read back from its
// own file, as the results table must show it.
void LineMonkey::CheckExportedResults(const std::string &bytes)
{
    if (Doc().FirstUnreadable().first >= 0)
        return;
    const ProjectFileResult asFile = ReadProjectJson(WriteProjectJson(ProjectOfLine(Doc().Line())));
    if (!asFile.Project)
        return;
    const SewerLine &line = asFile.Project->Lines.front();
    if (bytes != WriteReachTable(line, EvaluateLine(line), kSemicolonDialect, TableWording::Polish))
        Fault("export", "the results file is not the check of the line as its file holds it");
}

// The exported manhole table reads back, as an import would read it, to the line's manholes.
void LineMonkey::CheckExportedManholes(const std::string &bytes)
{
    const ManholeTableResult table = ReadManholeTable(bytes);
    if (!table.Manholes) {
        Fault("export", "the manhole table does not read back: " +
                            (table.Errors.empty() ? std::string() : table.Errors[0].Message()));
        return;
    }
    if (*table.Manholes != Doc().Line().Manholes)
        Fault("export", "the manhole table reads back to other manholes than the line's");
}
