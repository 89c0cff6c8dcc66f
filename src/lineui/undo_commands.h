#pragma once
// The undoable edits of the line window. Each keeps what it needs to go both ways and applies
// itself through the document's primitives.

#include "lineui/line_document.h"

#include <QUndoCommand>
#include <tuple>
#include <vector>

// Cells set to new states (a typed cell, a pasted block).
class CellsCommand : public QUndoCommand
{
public:
    using Cells = std::vector<std::tuple<int, int, CellState>>;
    CellsCommand(LineDocument &doc, Cells before, Cells after, const QString &text,
                 QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    LineDocument &m_doc;
    Cells m_before, m_after;
};

// Manhole rows inserted at a position.
class InsertRowsCommand : public QUndoCommand
{
public:
    InsertRowsCommand(LineDocument &doc, int row, std::vector<ManholeRow> rows, const QString &text,
                      QUndoCommand *parent = nullptr);
    void redo() override;
    void undo() override;

private:
    LineDocument &m_doc;
    int m_row;
    std::vector<ManholeRow> m_rows;
};

// Manhole rows removed from a position.
class RemoveRowsCommand : public QUndoCommand
{
public:
    RemoveRowsCommand(LineDocument &doc, int row, int count, const QString &text);
    void redo() override;
    void undo() override;

private:
    LineDocument &m_doc;
    int m_row;
    int m_count;
    std::vector<ManholeRow> m_removed;
};

// The project data and the line's defaults.
class DesignCommand : public QUndoCommand
{
public:
    DesignCommand(LineDocument &doc, sewer::ProjectData project, sewer::ReachDesign defaults,
                  const QString &text);
    void redo() override;
    void undo() override;

private:
    void Swap();
    LineDocument &m_doc;
    sewer::ProjectData m_project;
    sewer::ReachDesign m_defaults;
};

// The whole line at once (a table import).
class LineCommand : public QUndoCommand
{
public:
    LineCommand(LineDocument &doc, sewer::SewerLine line, const QString &text);
    void redo() override;
    void undo() override;

private:
    void Swap();
    LineDocument &m_doc;
    sewer::SewerLine m_line;
    std::vector<RowUnreadable> m_unreadable;
};
