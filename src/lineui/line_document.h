#pragma once
// The project being edited: its lines, the one shown, each line's check and the cells that
// cannot be read, and the undo stack over every change. The table models, the profile and the
// panel all read the shown line; every edit goes through a command on the stack, and what it
// touched is checked again after each.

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

class CellsCommand;

// A cell whose text could not be read, by column, for one manhole row.
using RowUnreadable = std::map<int, CellState>;

// A whole manhole row as the undo commands move it.
struct ManholeRow {
    sewer::Manhole Hole;
    RowUnreadable Unreadable;
};

// A manhole of a line: (line index, row).
using LineRow = std::pair<std::size_t, int>;

// A line's check and the cells that cannot be read, kept for every line of the project.
struct LineState {
    std::vector<sewer::ReachResult> Results;
    std::vector<RowUnreadable> Unreadable; // parallel to the line's manholes
    // Parallel to Results, filled on demand.
    mutable std::vector<std::optional<sewer::SnChoice>> Sn;
    mutable std::vector<std::optional<std::array<sewer::DepthBand, 2>>> Bands;
};

class LineDocument : public QObject
{
    Q_OBJECT
public:
    explicit LineDocument(QObject *parent = nullptr);

    const sewer::SewerProject &Project() const { return m_project; }
    std::size_t ShownLine() const { return m_shown; }
    // The shown line and its results.
    const sewer::SewerLine &Line() const { return m_project.Lines[m_shown]; }
    const std::vector<sewer::ReachResult> &Results() const { return State().Results; }
    const std::vector<sewer::ReachResult> &ResultsOf(std::size_t line) const
    {
        return m_states[line].Results;
    }
    QUndoStack &Undo() { return m_undo; }
    int RowCount() const { return static_cast<int>(Line().Manholes.size()); }
    // What would make a reach pass: its lightest sufficient SN class and the band of pipe-bottom
    // levels at both ends. Each is searched when first asked for and kept until the reach's
    // results change, so an edit costs only the reaches it touched. `reach` < Results().size().
    const sewer::SnChoice &SufficientSn(std::size_t reach) const;
    const std::array<sewer::DepthBand, 2> &Bands(std::size_t reach) const;

    // Starts over with `project` (new, opened, or imported), its first line shown: no
    // unreadable cells, no undo history, unmodified. A line alone is a project of one line.
    void Reset(sewer::SewerProject project);
    void Reset(sewer::SewerLine line);
    // Shows another line; not an edit. `line` < Project().Lines.size().
    void ShowLine(std::size_t line);

    // The cell as it stands; Unreadable cells keep their text and reason.
    CellState Cell(int row, int column) const;
    // The shown line's first unreadable cell as (row, column), or (-1, -1).
    std::pair<int, int> FirstUnreadable() const;
    // The first line with an unreadable cell, or nothing.
    std::optional<std::size_t> FirstLineUnreadable() const;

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
    // The shown line's manholes and data replaced in one step; a linked end keeps the other
    // line's ground level.
    void ReplaceLine(sewer::SewerLine line, const QString &what);

    // The project's lines, each change one step that shows the line it concerns.
    // A new line after the shown one, with a name no other line has and a short starter line.
    void AddLine();
    // Empty when renamed (or the name is the line's already), else why not, in Polish. Links of
    // other lines to it follow the new name.
    QString RenameLine(std::size_t line, const QString &name);
    // Not the last line; links of other lines to it are cleared in the same step.
    bool RemoveLine(std::size_t line);
    // One place up (step -1) or down (+1); false at the end of the list.
    bool MoveLine(std::size_t line, int step);
    // The shown line with its own defaults (a copy of the project's), or back to the project's.
    void SetOwnDefaults(bool own);
    // The shown line's ends at manholes of other lines; nothing where it starts or ends alone.
    // The ground level of a linked end is taken from the other line, also when the links are
    // the line's already.
    void SetLinks(std::optional<sewer::LineLink> from, std::optional<sewer::LineLink> into);
    // Swaps the whole project and every line's unreadable cells with these, and shows line
    // `shown` (the primitive of the steps above); only the lines that changed are checked again.
    void ApplyProject(sewer::SewerProject &project, std::vector<std::vector<RowUnreadable>> &bad,
                      std::size_t shown);
    // Sets a ground level in a line that may not be shown, as a linked manhole's edit does.
    void ApplyGround(const LineRow &where, double level);
    // Names the manhole line `line`'s From (else Into) link points at, as a rename there does.
    void ApplyLinkedName(std::size_t line, bool from, const std::string &manhole);
    // Where a link points: the line and the row of its manhole, or nothing.
    static std::optional<LineRow> FindManhole(const sewer::SewerProject &project,
                                              const sewer::LineLink &link);
    // The manholes that are this one in other lines, following links either way.
    std::vector<LineRow> LinkedManholes(const LineRow &start) const;

    // The primitives the undo commands call; each checks the line again and signals.
    void ApplyCells(const std::vector<std::tuple<int, int, CellState>> &cells);
    void ApplyInsert(int row, const std::vector<ManholeRow> &rows);
    std::vector<ManholeRow> ApplyRemove(int row, int count);
    const std::vector<RowUnreadable> &Unreadable() const { return State().Unreadable; }
    const std::vector<RowUnreadable> &UnreadableOf(std::size_t line) const
    {
        return m_states[line].Unreadable;
    }

signals:
    void CellsChanged(int firstRow, int lastRow);
    void RowsAboutToBeInserted(int row, int count);
    void RowsInserted();
    void RowsAboutToBeRemoved(int row, int count);
    void RowsRemoved();
    void AboutToReset();
    void ResetDone();
    void DesignChanged();
    // Reaches firstReach to lastReach of the shown line have new results (all of them when the
    // count changed).
    void ResultsChanged(int firstReach, int lastReach);
    // The lines, their names or links, the one shown, or the results of one not shown changed.
    void LinesChanged();

private:
    LineState &State() { return m_states[m_shown]; }
    const LineState &State() const { return m_states[m_shown]; }
    sewer::SewerLine &Edited() { return m_project.Lines[m_shown]; }
    // Every line's unreadable cells, by line.
    std::vector<std::vector<RowUnreadable>> AllUnreadable() const;
    // Pushes the project as a change makes it, with its unreadable cells by line and line
    // `shown` shown, as one step named `what`.
    void PushProject(sewer::SewerProject project, std::vector<std::vector<RowUnreadable>> bad,
                     std::size_t shown, const QString &what);
    // Empty when `name` may be line `line`'s, else why not, in Polish.
    QString NameRefusal(std::size_t line, const QString &name) const;
    // Renames line `line` of `project` with the links of other lines to it.
    static void RenameIn(sewer::SewerProject &project, std::size_t line, const std::string &name);
    // What an edit of `after` cells sets in other lines that share or name their manholes.
    void AddLinkedEdits(CellsCommand &command,
                        const std::vector<std::tuple<int, int, CellState>> &after) const;
    // A paste past the end moves the line's linked end to row `last`: the ground there is the
    // linked manhole's unless the paste gives one, which the other lines then take.
    void TakeLinkedEndGround(std::vector<std::tuple<int, int, CellState>> &before,
                             std::vector<std::tuple<int, int, CellState>> &after, int last) const;
    void AddMovedEndEdits(CellsCommand &command,
                          const std::vector<std::tuple<int, int, CellState>> &after,
                          int last) const;
    double GroundAt(const LineRow &place) const;
    // The cell as the line holds it, whether or not an unreadable text stands over it.
    CellState HeldCell(int row, int column) const;
    void AddBefore(std::vector<std::tuple<int, int, CellState>> &before, int row, int column) const;
    void SetCell(int row, int column, const CellState &state);
    void ClearInvertMark(std::vector<std::tuple<int, int, CellState>> &before,
                         std::vector<std::tuple<int, int, CellState>> &after, int row,
                         int column) const;
    // Checks the shown line again.
    void Recalculate();
    // Checks line `line` again, whole.
    void Check(std::size_t line);
    // Checks again only the reaches that manhole rows firstRow to lastRow of `line` feed: an
    // edit of one row leaves the rest of a long line as it was. The reaches checked, first to
    // last (empty when first > last).
    std::pair<int, int> CheckRows(std::size_t line, int firstRow, int lastRow);
    void RecalculateRows(int firstRow, int lastRow);
    void MarkUnreadable(std::size_t line, std::size_t reach);

    sewer::SewerProject m_project;
    std::vector<LineState> m_states; // parallel to m_project.Lines
    std::size_t m_shown = 0;
    QUndoStack m_undo;
};
