// Each action changes only what it acts on: looking at the line changes nothing of it, a typed
// cell only that cell, a paste only the block from its cell on, the panel only the defaults and
// the project, a new or removed manhole only the row count, a new line only the list of lines.
#include "line_monkey.h"

#include "lineui/line_window.h"

using namespace sewer;

namespace
{

// Compares `count` manholes of `a` starting at `from` with those of `b` starting at `to`, field by
// field. The caller keeps both ranges within bounds; a count of zero is a match.
bool SameHoles(const std::vector<Manhole> &a, const std::vector<Manhole> &b, std::size_t from,
               std::size_t count, std::size_t to)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Manhole &x = a[from + i], &y = b[to + i];
        if (x.Name != y.Name || x.Chainage != y.Chainage || x.GroundLevel != y.GroundLevel ||
            x.BottomLevel != y.BottomLevel || x.Overrides != y.Overrides)
            return false;
    }
    return true;
}

} // namespace

void LineMonkey::CheckScope(MonkeyKind kind)
{
    const SewerLine &line = Doc().Line();
    const auto rowsBefore = m_lineBefore.Manholes.size();
    const auto rows = line.Manholes.size();
    const bool designKept =
        line.Defaults == m_lineBefore.Defaults && line.Project == m_lineBefore.Project;
    const bool holesKept =
        rows == rowsBefore && SameHoles(m_lineBefore.Manholes, line.Manholes, 0, rows, 0);
    // Cells outside [row0, row1] x [column0, column1] as they were.
    const auto cellsKeptOutside = [&](int row0, int row1, int column0, int column1) {
        for (int row = 0; row < std::min(Rows(), static_cast<int>(rowsBefore)); ++row)
            for (int column = 0; column < kColumnCount; ++column) {
                const bool inside =
                    row >= row0 && row <= row1 && column >= column0 && column <= column1;
                if (!inside && Doc().Cell(row, column) !=
                                   m_cellsBefore[static_cast<std::size_t>(row)]
                                                [static_cast<std::size_t>(column)])
                    return false;
            }
        return true;
    };
    switch (kind) {
    case MonkeyKind::Zoom:
    case MonkeyKind::Pan:
    case MonkeyKind::ClickReach:
    case MonkeyKind::SwitchTab:
    case MonkeyKind::SwitchLine:
    case MonkeyKind::Export:
        if (!(State() == m_before))
            Fault("scope", "looking at the line or exporting changed it");
        break;
    case MonkeyKind::TypeCell:
        if (!m_typed)
            break;
        if (!designKept || rows != rowsBefore ||
            !cellsKeptOutside(m_typed->first, m_typed->first, m_typed->second, m_typed->second))
            Fault("scope", "typing into a cell changed more than the cell");
        if (m_typedState && Doc().Cell(m_typed->first, m_typed->second) != *m_typedState)
            Fault("cell", "the cell does not hold the text typed into it, read");
        break;
    case MonkeyKind::Paste:
        if (!designKept || rows < rowsBefore ||
            !cellsKeptOutside(m_pasteAt.first, Rows(), m_pasteAt.second, kColumnCount))
            Fault("scope", "a paste changed cells above or left of where it began");
        break;
    case MonkeyKind::ClearCells:
        if (!designKept || rows != rowsBefore)
            Fault("scope", "clearing cells changed more than cells");
        break;
    case MonkeyKind::PanelChoice:
    case MonkeyKind::PanelNumber:
    case MonkeyKind::PanelWater:
    case MonkeyKind::PanelProject:
        if (!holesKept || State().Unreadable != m_before.Unreadable)
            Fault("scope", "the defaults panel changed the manholes");
        break;
    case MonkeyKind::AddManhole:
    case MonkeyKind::DeleteManholes: {
        if (!designKept)
            Fault("scope", "adding or removing a manhole changed the defaults");
        if (rows == rowsBefore)
            break;
        // The rows kept are the rows before, in their order, around one gap.
        const bool added = rows > rowsBefore;
        const auto &longer = added ? line.Manholes : m_lineBefore.Manholes;
        const auto &shorter = added ? m_lineBefore.Manholes : line.Manholes;
        const std::size_t gap = longer.size() - shorter.size();
        std::size_t at = 0;
        while (at < shorter.size() && SameHoles(shorter, longer, at, 1, at))
            ++at;
        if (!SameHoles(shorter, longer, at, shorter.size() - at, at + gap))
            Fault("scope", "the other manholes moved or changed");
        break;
    }
    case MonkeyKind::AddLine: {
        // One line more, after the one shown before, which shows it; the others as they were.
        const auto &lines = Doc().Project().Lines;
        const auto &before = m_projectBefore.Lines;
        const std::size_t at = Doc().ShownLine();
        bool othersKept = lines.size() == before.size() + 1 && at >= 1;
        for (std::size_t i = 0; othersKept && i < before.size(); ++i) {
            // A lone unnamed line is named when a second joins it, and only then.
            SewerLine kept = before[i];
            const SewerLine &now = lines[i < at ? i : i + 1];
            if (before.size() == 1 && kept.Project.LineName.empty())
                kept.Project.LineName = now.Project.LineName;
            othersKept = now == kept && !now.Project.LineName.empty();
        }
        if (!othersKept)
            Fault("scope", "adding a line changed the lines there were");
        break;
    }
    default:
        break;
    }
}
