#include "lineui/line_document.h"

#include "lineui/undo_commands.h"

#include <algorithm>

using namespace sewer;

namespace
{

bool IsLevelColumn(int column)
{
    return column == kChainageColumn || column == kGroundColumn || column == kBottomColumn;
}

double *LevelOf(Manhole &hole, int column)
{
    switch (column) {
    case kChainageColumn:
        return &hole.Chainage;
    case kGroundColumn:
        return &hole.GroundLevel;
    default:
        return &hole.BottomLevel;
    }
}

std::optional<double> &ReachLevelOf(Manhole &hole, int column)
{
    return column == kStartBottomColumn ? hole.StartBottom : hole.EndBottom;
}

// A new manhole between two others (or after the last): halfway, on the pipe between them, or
// 50 m on at the same depth.
Manhole NewManhole(const SewerLine &line, int row)
{
    const auto &m = line.Manholes;
    Manhole hole;
    hole.Name = "S" + std::to_string(m.size() + 1);
    if (m.empty()) {
        hole.GroundLevel = 100.0;
        hole.BottomLevel = 98.0;
    } else if (row > 0 && row < static_cast<int>(m.size())) {
        const Manhole &a = m[static_cast<std::size_t>(row - 1)];
        const Manhole &b = m[static_cast<std::size_t>(row)];
        const ReachBottoms pipe = ReachBottomLevels(line, static_cast<std::size_t>(row - 1));
        hole.Chainage = (a.Chainage + b.Chainage) / 2;
        hole.GroundLevel = (a.GroundLevel + b.GroundLevel) / 2;
        hole.BottomLevel = (pipe.Start + pipe.End) / 2;
    } else if (row == 0) {
        hole = m.front();
        hole.Name = "S0";
        hole.Chainage -= 50.0;
    } else {
        const Manhole &last = m.back();
        hole.Chainage = last.Chainage + 50.0;
        hole.GroundLevel = last.GroundLevel;
        hole.BottomLevel = last.BottomLevel - 0.1;
    }
    return hole;
}

std::vector<QStringList> SplitBlock(const QString &block)
{
    QString text = block;
    text.replace(QStringLiteral(u"\r\n"), QStringLiteral(u"\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    std::vector<QStringList> rows;
    if (text.isEmpty())
        return rows;
    for (const QString &line : text.split(u'\n'))
        rows.push_back(line.split(u'\t'));
    return rows;
}

} // namespace

LineDocument::LineDocument(QObject *parent) : QObject(parent) {}

void LineDocument::Reset(SewerLine line)
{
    emit AboutToReset();
    m_line = std::move(line);
    m_unreadable.assign(m_line.Manholes.size(), {});
    m_undo.clear();
    Recalculate();
    emit ResetDone();
    emit DesignChanged();
    m_undo.setClean();
}

CellState LineDocument::Cell(int row, int column) const
{
    const auto &bad = m_unreadable[static_cast<std::size_t>(row)];
    if (const auto found = bad.find(column); found != bad.end())
        return found->second;
    return HeldCell(row, column);
}

CellState LineDocument::HeldCell(int row, int column) const
{
    const Manhole &hole = m_line.Manholes[static_cast<std::size_t>(row)];
    switch (column) {
    case kNameColumn:
        return {QString::fromStdString(hole.Name), std::nullopt, false, {}};
    case kChainageColumn:
        return {{}, hole.Chainage, false, {}};
    case kGroundColumn:
        return {{}, hole.GroundLevel, false, {}};
    case kBottomColumn:
        return {{}, hole.BottomLevel, false, {}};
    case kStartBottomColumn:
        return {{}, hole.StartBottom, false, {}};
    case kEndBottomColumn:
        return {{}, hole.EndBottom, false, {}};
    case kInvertLevelsCell:
        return {{}, hole.InvertLevels ? std::optional(1.0) : std::nullopt, false, {}};
    default:
        return {{}, hole.Overrides[static_cast<std::size_t>(FieldOfColumn(column))], false, {}};
    }
}

// An unreadable cell is restored with the value the line kept under it first: a change that
// makes it readable overwrites that value, and undoing it must give the value back too.
void LineDocument::AddBefore(std::vector<std::tuple<int, int, CellState>> &before, int row,
                             int column) const
{
    const CellState now = Cell(row, column);
    if (now.Unreadable)
        before.emplace_back(row, column, HeldCell(row, column));
    before.emplace_back(row, column, now);
}

void LineDocument::SetCell(int row, int column, const CellState &state)
{
    auto &bad = m_unreadable[static_cast<std::size_t>(row)];
    if (state.Unreadable) {
        // The line keeps its last readable value; the reaches this cell feeds are not checked.
        bad[column] = state;
        return;
    }
    bad.erase(column);
    Manhole &hole = m_line.Manholes[static_cast<std::size_t>(row)];
    if (column == kNameColumn)
        hole.Name = state.Text.toStdString();
    else if (IsLevelColumn(column))
        *LevelOf(hole, column) = state.Value.value_or(0.0);
    else if (IsReachLevelColumn(column))
        ReachLevelOf(hole, column) = state.Value;
    else if (column == kInvertLevelsCell)
        hole.InvertLevels = state.Value.has_value();
    else
        hole.Overrides[static_cast<std::size_t>(FieldOfColumn(column))] = state.Value;
}

std::pair<int, int> LineDocument::FirstUnreadable() const
{
    for (std::size_t row = 0; row < m_unreadable.size(); ++row)
        if (!m_unreadable[row].empty())
            return {static_cast<int>(row), m_unreadable[row].begin()->first};
    return {-1, -1};
}

void LineDocument::Recalculate()
{
    m_results = EvaluateLine(m_line);
    for (std::size_t reach = 0; reach < m_results.size(); ++reach)
        MarkUnreadable(reach);
    m_sn.assign(m_results.size(), std::nullopt);
    m_bands.assign(m_results.size(), std::nullopt);
    emit ResultsChanged(0, static_cast<int>(m_results.size()) - 1);
}

// A reach runs from its row to the next: a row's cells feed the reach before it and its own.
void LineDocument::RecalculateRows(int firstRow, int lastRow)
{
    const int first = std::max(0, firstRow - 1);
    const int last = std::min(lastRow, static_cast<int>(m_results.size()) - 1);
    // Most of a line changed (a large paste) is checked in one pass, as on opening.
    if (2 * (last - first + 1) > static_cast<int>(m_results.size())) {
        Recalculate();
        return;
    }
    for (int reach = first; reach <= last; ++reach) {
        const auto index = static_cast<std::size_t>(reach);
        m_results[index] = EvaluateReach(m_line, index);
        MarkUnreadable(index);
        m_sn[index].reset();
        m_bands[index].reset();
    }
    if (first <= last)
        emit ResultsChanged(first, last);
}

const SnChoice &LineDocument::SufficientSn(std::size_t reach) const
{
    if (!m_sn[reach])
        m_sn[reach] = ChooseSn(m_line, m_results[reach]);
    return *m_sn[reach];
}

const std::array<DepthBand, 2> &LineDocument::Bands(std::size_t reach) const
{
    if (!m_bands[reach])
        m_bands[reach] = ReachDepthBands(m_line, m_results[reach]);
    return *m_bands[reach];
}

// A reach fed by an unreadable cell is not checked with a value the user has replaced: any
// cell of its first manhole, a level of its last.
void LineDocument::MarkUnreadable(std::size_t reach)
{
    for (const std::size_t row : {reach, reach + 1}) {
        for (const auto &[column, state] : m_unreadable[row]) {
            if (row != reach && !IsLevelColumn(column))
                continue;
            ReachResult &result = m_results[reach];
            ReachNote note;
            note.Kind = ReachIssue::InvalidInput;
            note.End = reach == row ? ReachEnd::Start : ReachEnd::End;
            note.Manhole = m_line.Manholes[row].Name;
            note.Field = ColumnTitle(column).toStdString();
            note.Detail = "unreadable cell";
            note.DetailPl =
                QStringLiteral(u"nieczytelna komórka (%1)").arg(state.Reason).toStdString();
            result.Computed = false;
            result.Issue = note.Kind;
            result.Field = note.Field;
            result.Notes.insert(result.Notes.begin(), note);
        }
    }
}

// Command texts read after "Cofnij" and "Ponów" in the menu: nouns in the accusative.
void LineDocument::EditCell(int row, int column, const QString &text)
{
    const CellState before = Cell(row, column);
    const CellState after = ReadCell(column, text);
    if (before == after)
        return;
    CellsCommand::Cells undone, done{{row, column, after}};
    AddBefore(undone, row, column);
    ClearInvertMark(undone, done, row, column);
    m_undo.push(new CellsCommand(*this, std::move(undone), std::move(done),
                                 QStringLiteral(u"zmianę komórki „%1”").arg(ColumnTitle(column))));
}

std::optional<LineDocument::Pasted> LineDocument::PasteBlock(int row, int column,
                                                             const QString &block)
{
    std::vector<QStringList> rows = SplitBlock(block);
    Pasted pasted;
    if (rows.size() > 1 && column >= 0 && IsHeadingRow(column, rows.front())) {
        rows.erase(rows.begin());
        pasted.HeadingSkipped = true;
    }
    if (rows.empty() || row < 0 || column < 0 || column >= kColumnCount)
        return std::nullopt;
    int &leftOut = pasted.LeftOut;
    auto *paste = new QUndoCommand(QStringLiteral(u"wklejenie tabeli"));
    const int missing = row + static_cast<int>(rows.size()) - RowCount();
    if (missing > 0) {
        std::vector<ManholeRow> added(static_cast<std::size_t>(missing));
        new InsertRowsCommand(*this, RowCount(), std::move(added), {}, paste);
    }
    CellsCommand::Cells before, after;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int target = row + static_cast<int>(r);
        leftOut += std::max(0, static_cast<int>(rows[r].size()) - (kColumnCount - column));
        for (int c = 0; c < rows[r].size() && column + c < kColumnCount; ++c) {
            after.emplace_back(target, column + c, ReadCell(column + c, rows[r][c]));
            // A row the paste adds starts empty; undoing the insertion removes it anyway.
            if (target < RowCount()) {
                AddBefore(before, target, column + c);
                ClearInvertMark(before, after, target, column + c);
            } else {
                before.emplace_back(target, column + c, CellState{});
            }
        }
    }
    new CellsCommand(*this, std::move(before), std::move(after), {}, paste);
    m_undo.push(paste);
    return pasted;
}

int LineDocument::ClearCells(const std::vector<std::pair<int, int>> &cells)
{
    int own = 0;
    CellsCommand::Cells before, after;
    for (const auto &[row, column] : cells) {
        if (!IsOverrideColumn(column) && !IsReachLevelColumn(column)) {
            ++own;
            continue;
        }
        if (const CellState now = Cell(row, column); now != CellState{}) {
            AddBefore(before, row, column);
            after.emplace_back(row, column, CellState{});
            ClearInvertMark(before, after, row, column);
        }
    }
    if (!after.empty())
        m_undo.push(new CellsCommand(*this, std::move(before), std::move(after),
                                     QStringLiteral(u"wyczyszczenie komórek")));
    return own;
}

// A reach's levels set by the designer are no longer the inverts a design program gave: its
// mark goes in the same step, and comes back when the step is undone. Once per row.
void LineDocument::ClearInvertMark(CellsCommand::Cells &before, CellsCommand::Cells &after, int row,
                                   int column) const
{
    if (!IsReachLevelColumn(column) || !m_line.Manholes[static_cast<std::size_t>(row)].InvertLevels)
        return;
    const auto cleared = [&](const auto &cell) {
        return std::get<0>(cell) == row && std::get<1>(cell) == kInvertLevelsCell;
    };
    if (std::none_of(after.begin(), after.end(), cleared)) {
        before.emplace_back(row, kInvertLevelsCell, HeldCell(row, kInvertLevelsCell));
        after.emplace_back(row, kInvertLevelsCell, CellState{});
    }
}

void LineDocument::InsertManhole(int row)
{
    row = std::clamp(row, 0, RowCount());
    auto *insert = new QUndoCommand(QStringLiteral(u"dodanie studni"));
    // The reach split keeps its own end level where it was given: at the end of its second half.
    const CellState end =
        row > 0 && row < RowCount() ? Cell(row - 1, kEndBottomColumn) : CellState{};
    new InsertRowsCommand(*this, row, {{NewManhole(m_line, row), {}}}, {}, insert);
    if (end != CellState{}) {
        CellsCommand::Cells undone{{row, kEndBottomColumn, {}}},
            done{{row - 1, kEndBottomColumn, {}}, {row, kEndBottomColumn, end}};
        AddBefore(undone, row - 1, kEndBottomColumn);
        new CellsCommand(*this, std::move(undone), std::move(done), {}, insert);
    }
    m_undo.push(insert);
}

void LineDocument::RemoveManholes(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > RowCount())
        return;
    m_undo.push(new RemoveRowsCommand(*this, row, count, QStringLiteral(u"usunięcie studni")));
}

void LineDocument::EditDesign(const ProjectData &project, const ReachDesign &defaults)
{
    // The same values again (a field left, a value retyped) are not an edit.
    if (project == m_line.Project && defaults == m_line.Defaults)
        return;
    m_undo.push(
        new DesignCommand(*this, project, defaults, QStringLiteral(u"zmianę danych linii")));
}

void LineDocument::ReplaceLine(SewerLine line, const QString &what)
{
    m_undo.push(new LineCommand(*this, std::move(line), what));
}

void LineDocument::ApplyCells(const std::vector<std::tuple<int, int, CellState>> &cells)
{
    int first = RowCount(), last = -1;
    for (const auto &[row, column, state] : cells) {
        SetCell(row, column, state);
        first = std::min(first, row);
        // The level a reach ends at is where the next one may leave higher.
        last = std::max(last, column == kEndBottomColumn ? row + 1 : row);
    }
    last = std::min(last, RowCount() - 1);
    if (last < 0)
        return;
    RecalculateRows(first, last);
    emit CellsChanged(first, last);
}

void LineDocument::ApplyInsert(int row, const std::vector<ManholeRow> &rows)
{
    emit RowsAboutToBeInserted(row, static_cast<int>(rows.size()));
    auto &m = m_line.Manholes;
    std::vector<Manhole> holes;
    std::vector<RowUnreadable> bad;
    for (const ManholeRow &r : rows) {
        holes.push_back(r.Hole);
        bad.push_back(r.Unreadable);
    }
    m.insert(m.begin() + row, holes.begin(), holes.end());
    m_unreadable.insert(m_unreadable.begin() + row, bad.begin(), bad.end());
    Recalculate();
    emit RowsInserted();
}

std::vector<ManholeRow> LineDocument::ApplyRemove(int row, int count)
{
    emit RowsAboutToBeRemoved(row, count);
    std::vector<ManholeRow> removed;
    auto &m = m_line.Manholes;
    for (int i = row; i < row + count; ++i)
        removed.push_back(
            {m[static_cast<std::size_t>(i)], m_unreadable[static_cast<std::size_t>(i)]});
    m.erase(m.begin() + row, m.begin() + row + count);
    m_unreadable.erase(m_unreadable.begin() + row, m_unreadable.begin() + row + count);
    Recalculate();
    emit RowsRemoved();
    return removed;
}

void LineDocument::ApplyDesign(const ProjectData &project, const ReachDesign &defaults)
{
    m_line.Project = project;
    m_line.Defaults = defaults;
    Recalculate();
    emit DesignChanged();
    // Overrides show the defaults they leave in place.
    if (RowCount() > 0)
        emit CellsChanged(0, RowCount() - 1);
}

void LineDocument::ApplyLine(const SewerLine &line, const std::vector<RowUnreadable> &unreadable)
{
    emit AboutToReset();
    m_line = line;
    m_unreadable = unreadable;
    m_unreadable.resize(m_line.Manholes.size());
    Recalculate();
    emit ResetDone();
    emit DesignChanged();
}
