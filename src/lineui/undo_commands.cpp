#include "lineui/undo_commands.h"

using namespace sewer;

// Commands are undone and redone in stack order, so the project has the same lines in the same
// places each time: the index names the line.
LineStep::LineStep(LineDocument &doc, const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), m_doc(doc), m_line(doc.ShownLine())
{
}

CellsCommand::CellsCommand(LineDocument &doc, Cells before, Cells after, const QString &text,
                           QUndoCommand *parent)
    : LineStep(doc, text, parent), m_before(std::move(before)), m_after(std::move(after))
{
}

void CellsCommand::redo()
{
    ShowItsLine();
    m_doc.ApplyCells(m_after);
    for (const LinkedGround &linked : m_linked)
        m_doc.ApplyGround(linked.Where, linked.After);
    for (const LinkedName &renamed : m_renamed)
        m_doc.ApplyLinkedName(renamed.Line, renamed.From, renamed.After);
}

void CellsCommand::undo()
{
    ShowItsLine();
    m_doc.ApplyCells(m_before);
    for (const LinkedGround &linked : m_linked)
        m_doc.ApplyGround(linked.Where, linked.Before);
    for (const LinkedName &renamed : m_renamed)
        m_doc.ApplyLinkedName(renamed.Line, renamed.From, renamed.Before);
}

InsertRowsCommand::InsertRowsCommand(LineDocument &doc, int row, std::vector<ManholeRow> rows,
                                     const QString &text, QUndoCommand *parent)
    : LineStep(doc, text, parent), m_row(row), m_rows(std::move(rows))
{
}

void InsertRowsCommand::redo()
{
    ShowItsLine();
    m_doc.ApplyInsert(m_row, m_rows);
}

void InsertRowsCommand::undo()
{
    ShowItsLine();
    m_doc.ApplyRemove(m_row, static_cast<int>(m_rows.size()));
}

RemoveRowsCommand::RemoveRowsCommand(LineDocument &doc, int row, int count, const QString &text)
    : LineStep(doc, text, nullptr), m_row(row), m_count(count)
{
}

void RemoveRowsCommand::redo()
{
    ShowItsLine();
    m_removed = m_doc.ApplyRemove(m_row, m_count);
}

void RemoveRowsCommand::undo()
{
    ShowItsLine();
    m_doc.ApplyInsert(m_row, m_removed);
}

ProjectCommand::ProjectCommand(LineDocument &doc, SewerProject project,
                               std::vector<std::vector<RowUnreadable>> unreadable,
                               std::size_t shown, const QString &text)
    : QUndoCommand(text), m_doc(doc), m_project(std::move(project)),
      m_unreadable(std::move(unreadable)), m_before(doc.ShownLine()), m_after(shown)
{
}

// Applying the held state keeps the current one: both ways are the same swap.
void ProjectCommand::redo()
{
    m_doc.ApplyProject(m_project, m_unreadable, m_after);
}

void ProjectCommand::undo()
{
    m_doc.ApplyProject(m_project, m_unreadable, m_before);
}
