#pragma once
// The line being edited: the sewer line, its check, the cells that cannot be read, and the undo
// stack over every change. The table models, the profile and the panel all read it; every edit
// goes through a command on the stack, and the line is checked again after each.

#include "line/depth_band.h"
#include "line/evaluate.h"
#include "line/line.h"
#include "line/sn_choice.h"
#include "lineui/line_columns.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// A cell whose text could not be read, by column, for one manhole row.
using RowUnreadable = std::map<int, CellState>;

// A whole manhole row as the undo commands move it.
struct ManholeRow {
    sewer::Manhole Hole;
    RowUnreadable Unreadable;
};

class LineDocument : public QObject
{
    Q_OBJECT
public:
    explicit LineDocument(QObject *parent = nullptr);

    const sewer::SewerLine &Line() const { return m_line; }
    const std::vector<sewer::ReachResult> &Results() const { return m_results; }
    QUndoStack &Undo() { return m_undo; }
    int RowCount() const { return static_cast<int>(m_line.Manholes.size()); }
    // What would make a reach pass: its lightest sufficient SN class and the band of pipe-bottom
    // levels at both ends. Each is searched when first asked for and kept until the reach's
    // results change, so an edit costs only the reaches it touched. `reach` < Results().size().
    const sewer::SnChoice &SufficientSn(std::size_t reach) const;
    const std::array<sewer::DepthBand, 2> &Bands(std::size_t reach) const;

    // Starts over with `line` (new, opened, or imported as a new line): no unreadable cells, no
    // undo history, unmodified.
    void Reset(sewer::SewerLine line);

    // The cell as it stands; Unreadable cells keep their text and reason.
    CellState Cell(int row, int column) const;
    // The first unreadable cell as (row, column), or (-1, -1).
    std::pair<int, int> FirstUnreadable() const;

    // User edits: each pushes one undoable command.
    void EditCell(int row, int column, const QString &text);
    // A block of tab-separated lines pasted with its top left at (row, column); rows past the
    // end become new manholes, a heading row on top is left out. Nothing when the text holds
    // no cell to paste.
    struct Pasted {
        int LeftOut = 0;             // cells beyond the last column
        bool HeadingSkipped = false; // the first row was a heading
    };
    std::optional<Pasted> PasteBlock(int row, int column, const QString &block);
    // Clears override cells back to the line's default and a reach's own levels back to the
    // manholes', as one step; a manhole's own cells (name, chainage, levels) have no default and
    // stay. Returns how many of those there were. Typing, pasting or clearing a reach's own level
    // also clears its mark of levels that are inverts, in the same step.
    int ClearCells(const std::vector<std::pair<int, int>> &cells);
    void InsertManhole(int row);
    void RemoveManholes(int row, int count);
    // Changes nothing, and pushes nothing, when the values are the line's already.
    void EditDesign(const sewer::ProjectData &project, const sewer::ReachDesign &defaults);
    void ReplaceLine(sewer::SewerLine line, const QString &what);

    // The primitives the undo commands call; each checks the line again and signals.
    void ApplyCells(const std::vector<std::tuple<int, int, CellState>> &cells);
    void ApplyInsert(int row, const std::vector<ManholeRow> &rows);
    std::vector<ManholeRow> ApplyRemove(int row, int count);
    void ApplyDesign(const sewer::ProjectData &project, const sewer::ReachDesign &defaults);
    void ApplyLine(const sewer::SewerLine &line, const std::vector<RowUnreadable> &unreadable);
    const std::vector<RowUnreadable> &Unreadable() const { return m_unreadable; }

signals:
    void CellsChanged(int firstRow, int lastRow);
    void RowsAboutToBeInserted(int row, int count);
    void RowsInserted();
    void RowsAboutToBeRemoved(int row, int count);
    void RowsRemoved();
    void AboutToReset();
    void ResetDone();
    void DesignChanged();
    // Reaches firstReach to lastReach have new results (all of them when the count changed).
    void ResultsChanged(int firstReach, int lastReach);

private:
    // The cell as the line holds it, whether or not an unreadable text stands over it.
    CellState HeldCell(int row, int column) const;
    void AddBefore(std::vector<std::tuple<int, int, CellState>> &before, int row, int column) const;
    void SetCell(int row, int column, const CellState &state);
    void ClearInvertMark(std::vector<std::tuple<int, int, CellState>> &before,
                         std::vector<std::tuple<int, int, CellState>> &after, int row,
                         int column) const;
    // Checks the whole line again.
    void Recalculate();
    // Checks again only the reaches that manhole rows firstRow to lastRow feed: an edit of one
    // row leaves the rest of a long line as it was.
    void RecalculateRows(int firstRow, int lastRow);
    void MarkUnreadable(std::size_t reach);

    sewer::SewerLine m_line;
    std::vector<sewer::ReachResult> m_results;
    std::vector<RowUnreadable> m_unreadable; // parallel to m_line.Manholes
    // Parallel to m_results, filled on demand.
    mutable std::vector<std::optional<sewer::SnChoice>> m_sn;
    mutable std::vector<std::optional<std::array<sewer::DepthBand, 2>>> m_bands;
    QUndoStack m_undo;
};
