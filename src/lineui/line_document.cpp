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

LineDocument::LineDocument(QObject *parent)
    : QObject(parent), m_project(ProjectOfLine({})), m_states(1)
{
}

void LineDocument::Reset(SewerLine line)
{
    Reset(ProjectOfLine(std::move(line)));
}

void LineDocument::Reset(SewerProject project)
{
    if (project.Lines.empty())
        project.Lines.emplace_back();
    emit AboutToReset();
    m_project = std::move(project);
    ShareProjectData(m_project);
    m_shown = 0;
    m_states.assign(m_project.Lines.size(), {});
    m_undo.clear();
    for (std::size_t line = 0; line < m_states.size(); ++line) {
        m_states[line].Unreadable.assign(m_project.Lines[line].Manholes.size(), {});
        Check(line);
    }
    emit ResetDone();
    emit DesignChanged();
    emit ResultsChanged(0, static_cast<int>(Results().size()) - 1);
    emit LinesChanged();
    m_undo.setClean();
}

void LineDocument::ShowLine(std::size_t line)
{
    if (line == m_shown || line >= m_project.Lines.size())
        return;
    emit AboutToReset();
    m_shown = line;
    emit ResetDone();
    emit DesignChanged();
    emit ResultsChanged(0, static_cast<int>(Results().size()) - 1);
    emit LinesChanged();
}

CellState LineDocument::Cell(int row, int column) const
{
    const auto &bad = State().Unreadable[static_cast<std::size_t>(row)];
    if (const auto found = bad.find(column); found != bad.end())
        return found->second;
    return HeldCell(row, column);
}

CellState LineDocument::HeldCell(int row, int column) const
{
    const Manhole &hole = Line().Manholes[static_cast<std::size_t>(row)];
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
    auto &bad = State().Unreadable[static_cast<std::size_t>(row)];
    if (state.Unreadable) {
        // The line keeps its last readable value; the reaches this cell feeds are not checked.
        bad[column] = state;
        return;
    }
    bad.erase(column);
    Manhole &hole = Edited().Manholes[static_cast<std::size_t>(row)];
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
    const auto &bad = State().Unreadable;
    for (std::size_t row = 0; row < bad.size(); ++row)
        if (!bad[row].empty())
            return {static_cast<int>(row), bad[row].begin()->first};
    return {-1, -1};
}

std::optional<std::size_t> LineDocument::FirstLineUnreadable() const
{
    for (std::size_t line = 0; line < m_states.size(); ++line)
        for (const RowUnreadable &row : m_states[line].Unreadable)
            if (!row.empty())
                return line;
    return std::nullopt;
}

void LineDocument::Check(std::size_t line)
{
    LineState &state = m_states[line];
    state.Results = EvaluateLine(m_project.Lines[line]);
    for (std::size_t reach = 0; reach < state.Results.size(); ++reach)
        MarkUnreadable(line, reach);
    state.Sn.assign(state.Results.size(), std::nullopt);
    state.Bands.assign(state.Results.size(), std::nullopt);
}

void LineDocument::Recalculate()
{
    Check(m_shown);
    emit ResultsChanged(0, static_cast<int>(Results().size()) - 1);
}

// A reach runs from its row to the next: a row's cells feed the reach before it and its own.
std::pair<int, int> LineDocument::CheckRows(std::size_t line, int firstRow, int lastRow)
{
    LineState &state = m_states[line];
    const int reaches = static_cast<int>(state.Results.size());
    const int first = std::max(0, firstRow - 1);
    const int last = std::min(lastRow, reaches - 1);
    // Most of a line changed (a large paste) is checked in one pass, as on opening.
    if (2 * (last - first + 1) > reaches) {
        Check(line);
        return {0, reaches - 1};
    }
    for (int reach = first; reach <= last; ++reach) {
        const auto index = static_cast<std::size_t>(reach);
        state.Results[index] = EvaluateReach(m_project.Lines[line], index);
        MarkUnreadable(line, index);
        state.Sn[index].reset();
        state.Bands[index].reset();
    }
    return {first, last};
}

void LineDocument::RecalculateRows(int firstRow, int lastRow)
{
    const auto [first, last] = CheckRows(m_shown, firstRow, lastRow);
    if (first <= last)
        emit ResultsChanged(first, last);
}

const SnChoice &LineDocument::SufficientSn(std::size_t reach) const
{
    auto &sn = State().Sn[reach];
    if (!sn)
        sn = ChooseSn(Line(), Results()[reach]);
    return *sn;
}

const std::array<DepthBand, 2> &LineDocument::Bands(std::size_t reach) const
{
    auto &bands = State().Bands[reach];
    if (!bands)
        bands = ReachDepthBands(Line(), Results()[reach]);
    return *bands;
}

// A reach fed by an unreadable cell is not checked with a value the user has replaced: any
// cell of its first manhole, a level of its last.
void LineDocument::MarkUnreadable(std::size_t line, std::size_t reach)
{
    LineState &state = m_states[line];
    for (const std::size_t row : {reach, reach + 1}) {
        for (const auto &[column, cell] : state.Unreadable[row]) {
            if (row != reach && !IsLevelColumn(column))
                continue;
            ReachResult &result = state.Results[reach];
            ReachNote note;
            note.Kind = ReachIssue::InvalidInput;
            note.End = reach == row ? ReachEnd::Start : ReachEnd::End;
            note.Manhole = m_project.Lines[line].Manholes[row].Name;
            note.Field = ColumnTitle(column).toStdString();
            note.Detail = "unreadable cell";
            note.DetailPl =
                QStringLiteral(u"nieczytelna komórka (%1)").arg(cell.Reason).toStdString();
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
    auto *command =
        new CellsCommand(*this, std::move(undone), done,
                         QStringLiteral(u"zmianę komórki „%1”").arg(ColumnTitle(column)));
    AddLinkedEdits(*command, done);
    m_undo.push(command);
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
    const int last = row + static_cast<int>(rows.size()) - 1;
    if (missing > 0)
        TakeLinkedEndGround(before, after, last);
    auto *cells = new CellsCommand(*this, std::move(before), after, {}, paste);
    // Rows added after the last manhole move the end another line's link may name: links are
    // followed only by a paste within the rows there are.
    if (missing <= 0)
        AddLinkedEdits(*cells, after);
    else
        AddMovedEndEdits(*cells, after, last);
    m_undo.push(paste);
    return pasted;
}

namespace
{

CellsCommand::Cells::const_iterator GroundCell(const CellsCommand::Cells &cells, int row)
{
    return std::find_if(cells.begin(), cells.end(), [row](const auto &cell) {
        return std::get<0>(cell) == row && std::get<1>(cell) == kGroundColumn;
    });
}

} // namespace

// Rows pasted past the end of a line that ends in another line move that end to row `last`:
// without a ground pasted there, the row takes the linked manhole's.
void LineDocument::TakeLinkedEndGround(CellsCommand::Cells &before, CellsCommand::Cells &after,
                                       int last) const
{
    const auto there = Line().Into ? FindManhole(m_project, *Line().Into) : std::nullopt;
    const auto pasted = GroundCell(after, last);
    if (!there || pasted != after.end())
        return;
    before.emplace_back(last, kGroundColumn, CellState{});
    after.emplace_back(last, kGroundColumn, CellState{{}, GroundAt(*there), false, {}});
}

// ... and a ground pasted there is the shared manhole's, in the other lines too.
void LineDocument::AddMovedEndEdits(CellsCommand &command, const CellsCommand::Cells &after,
                                    int last) const
{
    const auto there = Line().Into ? FindManhole(m_project, *Line().Into) : std::nullopt;
    const auto pasted = GroundCell(after, last);
    if (!there || pasted == after.end() || std::get<2>(*pasted).Unreadable ||
        !std::get<2>(*pasted).Value)
        return;
    std::vector<LineRow> shared = LinkedManholes(*there);
    shared.insert(shared.begin(), *there);
    std::vector<CellsCommand::LinkedGround> linked;
    for (const LineRow &place : shared)
        if (place.first != m_shown)
            linked.push_back({place, GroundAt(place), *std::get<2>(*pasted).Value});
    command.SetLinked(std::move(linked));
}

double LineDocument::GroundAt(const LineRow &place) const
{
    return m_project.Lines[place.first]
        .Manholes[static_cast<std::size_t>(place.second)]
        .GroundLevel;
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
    if (!IsReachLevelColumn(column) || !Line().Manholes[static_cast<std::size_t>(row)].InvertLevels)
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
    new InsertRowsCommand(*this, row, {{NewManhole(Line(), row), {}}}, {}, insert);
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
    auto &m = Edited().Manholes;
    auto &unreadable = State().Unreadable;
    std::vector<Manhole> holes;
    std::vector<RowUnreadable> bad;
    for (const ManholeRow &r : rows) {
        holes.push_back(r.Hole);
        bad.push_back(r.Unreadable);
    }
    m.insert(m.begin() + row, holes.begin(), holes.end());
    unreadable.insert(unreadable.begin() + row, bad.begin(), bad.end());
    Recalculate();
    emit RowsInserted();
}

std::vector<ManholeRow> LineDocument::ApplyRemove(int row, int count)
{
    emit RowsAboutToBeRemoved(row, count);
    std::vector<ManholeRow> removed;
    auto &m = Edited().Manholes;
    auto &unreadable = State().Unreadable;
    for (int i = row; i < row + count; ++i)
        removed.push_back(
            {m[static_cast<std::size_t>(i)], unreadable[static_cast<std::size_t>(i)]});
    m.erase(m.begin() + row, m.begin() + row + count);
    unreadable.erase(unreadable.begin() + row, unreadable.begin() + row + count);
    Recalculate();
    emit RowsRemoved();
    return removed;
}
