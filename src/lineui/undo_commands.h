#pragma once
// The undoable edits of the line window. Each keeps what it needs to go both ways and applies
// itself through the document's primitives, showing again the line it was made in.

#include "lineui/line_document.h"

#include <QUndoCommand>
#include <tuple>
#include <vector>

// A step made in one line of the project: undone or redone, that line is shown first.
class LineStep : public QUndoCommand
{
public:
    LineStep(LineDocument &doc, const QString &text, QUndoCommand *parent);

protected:
    void ShowItsLine() { m_doc.ShowLine(m_line); }
    LineDocument &m_doc;

private:
    std::size_t m_line;
};

// Cells set to new states (a typed cell, a pasted block).
class CellsCommand : public LineStep
{
public:
    using Cells = std::vector<std::tuple<int, int, CellState>>;
    // A ground level the edit sets in another line, where that line shares the manhole.
    struct LinkedGround {
        LineRow Where;
        double Before, After; // m above datum
    };
    // A link of another line to a manhole the edit renames.
    struct LinkedName {
        std::size_t Line;
        bool From; // the other line's From, else its Into
        std::string Before, After;
    };
    CellsCommand(LineDocument &doc, Cells before, Cells after, const QString &text,
                 QUndoCommand *parent = nullptr);
    void SetLinked(std::vector<LinkedGround> linked) { m_linked = std::move(linked); }
    void SetRenamed(std::vector<LinkedName> renamed) { m_renamed = std::move(renamed); }
    void redo() override;
    void undo() override;

private:
    Cells m_before, m_after;
    std::vector<LinkedGround> m_linked;
    std::vector<LinkedName> m_renamed;
};

// Manhole rows inserted at a position.
class InsertRowsCommand : public LineStep
{
public:
    InsertRowsCommand(LineDocument &doc, int row, std::vector<ManholeRow> rows, const QString &text,
                      QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    int m_row;
    std::vector<ManholeRow> m_rows;
};

// Manhole rows removed from a position.
class RemoveRowsCommand : public LineStep
{
public:
    RemoveRowsCommand(LineDocument &doc, int row, int count, const QString &text);
    void redo() override;
    void undo() override;

private:
    int m_row;
    int m_count;
    std::vector<ManholeRow> m_removed;
};

// The whole project at once: its data and defaults, a line added, renamed, removed or moved,
// a table imported into a line. Holds the other state; shows the line shown before or after.
class ProjectCommand : public QUndoCommand
{
public:
    ProjectCommand(LineDocument &doc, sewer::SewerProject project,
                   std::vector<std::vector<RowUnreadable>> unreadable, std::size_t shown,
                   const QString &text);
    void redo() override;
    void undo() override;

private:
    LineDocument &m_doc;
    sewer::SewerProject m_project;
    std::vector<std::vector<RowUnreadable>> m_unreadable;
    std::size_t m_before, m_after; // the line shown before the step and after it
};
