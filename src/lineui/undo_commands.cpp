#include "lineui/undo_commands.h"

using namespace sewer;

CellsCommand::CellsCommand(LineDocument &doc, Cells before, Cells after, const QString &text,
                           QUndoCommand *parent)
    : QUndoCommand(text, parent), m_doc(doc), m_before(std::move(before)), m_after(std::move(after))
{
}

void CellsCommand::redo()
{
    m_doc.ApplyCells(m_after);
}

void CellsCommand::undo()
{
    m_doc.ApplyCells(m_before);
}

InsertRowsCommand::InsertRowsCommand(LineDocument &doc, int row, std::vector<ManholeRow> rows,
                                     const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), m_doc(doc), m_row(row), m_rows(std::move(rows))
{
}

void InsertRowsCommand::redo()
{
    m_doc.ApplyInsert(m_row, m_rows);
}

void InsertRowsCommand::undo()
{
    m_doc.ApplyRemove(m_row, static_cast<int>(m_rows.size()));
}

RemoveRowsCommand::RemoveRowsCommand(LineDocument &doc, int row, int count, const QString &text)
    : QUndoCommand(text), m_doc(doc), m_row(row), m_count(count)
{
}

void RemoveRowsCommand::redo()
{
    m_removed = m_doc.ApplyRemove(m_row, m_count);
}

void RemoveRowsCommand::undo()
{
    m_doc.ApplyInsert(m_row, m_removed);
}

DesignCommand::DesignCommand(LineDocument &doc, ProjectData project, ReachDesign defaults,
                             const QString &text)
    : QUndoCommand(text), m_doc(doc), m_project(std::move(project)), m_defaults(defaults)
{
}

// The command holds the other state: applying it and keeping the current one is both ways.
void DesignCommand::Swap()
{
    ProjectData project = m_doc.Line().Project;
    ReachDesign defaults = m_doc.Line().Defaults;
    m_doc.ApplyDesign(m_project, m_defaults);
    m_project = std::move(project);
    m_defaults = defaults;
}

void DesignCommand::redo()
{
    Swap();
}

void DesignCommand::undo()
{
    Swap();
}

LineCommand::LineCommand(LineDocument &doc, SewerLine line, const QString &text)
    : QUndoCommand(text), m_doc(doc), m_line(std::move(line)), m_unreadable(m_line.Manholes.size())
{
}

void LineCommand::Swap()
{
    SewerLine line = m_doc.Line();
    std::vector<RowUnreadable> unreadable = m_doc.Unreadable();
    m_doc.ApplyLine(m_line, m_unreadable);
    m_line = std::move(line);
    m_unreadable = std::move(unreadable);
}

void LineCommand::redo()
{
    Swap();
}

void LineCommand::undo()
{
    Swap();
}
