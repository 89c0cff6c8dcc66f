#pragma once
// Sample lines for the report and drawing tests, and readers of the report document's tables.

#include "line/evaluate.h"
#include "line/line.h"

#include <QString>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <string>
#include <vector>

// `count` manholes S1, S2, ... 40 m apart on falling ground, the pipe bottom 3,2 m below it.
inline sewer::SewerLine SampleLine(int count)
{
    sewer::SewerLine line;
    line.Project = {"Osiedle Zielone", "Kanał K1", "Jan Kowalski", "2026-12-16", ""};
    for (int i = 0; i < count; ++i) {
        sewer::Manhole m;
        m.Name = "S" + std::to_string(i + 1);
        m.Chainage = 40.0 * i;
        m.GroundLevel = 120.0 - 0.1 * i;
        m.BottomLevel = m.GroundLevel - 3.2;
        line.Manholes.push_back(m);
    }
    return line;
}

inline void Override(sewer::SewerLine &line, std::size_t reach, sewer::ReachField field,
                     double value)
{
    line.Manholes[reach].Overrides[static_cast<std::size_t>(field)] = value;
}

// The sample line with reach S2 – S3 held to a long-term limit it cannot meet.
inline sewer::SewerLine FailingLine(int count)
{
    sewer::SewerLine line = SampleLine(count);
    Override(line, 1, sewer::ReachField::LongLimit, 4.0);
    return line;
}

inline std::vector<QTextTable *> Tables(QTextDocument &document)
{
    std::vector<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.push_back(table);
    return tables;
}

// The text of a cell, its lines joined by '\n'.
inline QString CellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The first table whose header row starts with `firstHeader` and ends with `lastHeader`.
inline QTextTable *TableHeaded(QTextDocument &document, const QString &firstHeader,
                               const QString &lastHeader)
{
    for (QTextTable *table : Tables(document))
        if (CellText(table, 0, 0) == firstHeader &&
            CellText(table, 0, table->columns() - 1) == lastHeader)
            return table;
    return nullptr;
}
