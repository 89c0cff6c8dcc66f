/*
 * Appends paragraphs, tables and inline objects to a QTextDocument through one cursor that is sent
 * back to the end before each part. The constructor opens an edit block and the destructor closes
 * it, so the writer's lifetime brackets the whole edit. Title, Heading, Paragraph and Object go
 * through NewBlock, which fills an empty last block before it adds another; Line has its own rule
 * so that empty lines survive the next line. Table creates the grid first and then fills the cells
 * through cursors of their own.
 */
#include "report/reportwriter.h"

#include "report/reportcolours.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

constexpr qreal kTableFontPt = 8;

QTextCharFormat Bold(qreal pointSize)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(pointSize);
    return format;
}

QTextCharFormat CellFormat(bool failing)
{
    QTextCharFormat format;
    format.setFontPointSize(kTableFontPt);
    if (failing) {
        format.setFontWeight(QFont::Bold);
        format.setForeground(ReportColours::Failing);
    }
    return format;
}

// Writes `text` into the empty cell at `cursor`, one paragraph per line.
void FillCell(QTextCursor cursor, const QString &text, const QTextCharFormat &format,
              Qt::Alignment align)
{
    QTextBlockFormat block;
    block.setAlignment(align);
    // No block char format here: a cell's first block keeps the cell's own format (its span,
    // its fill) in that place.
    cursor.setBlockFormat(block);
    // split() yields one empty string for an empty text, so there is a first line in either case;
    // "a\nb" gives two paragraphs, the first in the block the cell already has.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, format);
        cursor.insertText(lines[i], format);
    }
}

QTextTableFormat TableFormat(const std::vector<ReportColumn> &columns)
{
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(ReportColours::Text);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setTopMargin(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (const ReportColumn &column : columns)
        widths << QTextLength(QTextLength::PercentageLength, column.Percent);
    format.setColumnWidthConstraints(widths);
    return format;
}

} // namespace

ReportWriter::ReportWriter(QTextDocument &document) : m_cursor(&document)
{
    m_cursor.movePosition(QTextCursor::End);
    // One edit block: the layout follows once at the end instead of after every cell, which
    // made a report of a few hundred rows take minutes.
    m_cursor.beginEditBlock();
}

ReportWriter::~ReportWriter()
{
    m_cursor.endEditBlock();
}

void ReportWriter::NewBlock(const QTextBlockFormat &format)
{
    m_cursor.movePosition(QTextCursor::End);
    // A block's length counts its separator, so an empty block has length 1 and "abc" has length
    // 4.
    if (m_cursor.block().length() > 1)
        m_cursor.insertBlock(format);
    else
        m_cursor.setBlockFormat(format);
    m_written = true;
}

void ReportWriter::Line(const QString &text, const QTextCharFormat &format)
{
    m_cursor.movePosition(QTextCursor::End);
    // m_written tells an empty line written on purpose from the untouched first block; without it
    // the second of two empty lines would land in the block of the first. The default block format
    // given to the new block keeps it from inheriting a heading's margins or alignment.
    if (m_written || m_cursor.block().length() > 1)
        m_cursor.insertBlock(QTextBlockFormat(), format);
    else
        m_cursor.setBlockCharFormat(format);
    m_written = true;
    m_cursor.insertText(text, format);
}

void ReportWriter::Title(const QString &text)
{
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setBottomMargin(4);
    NewBlock(block);
    m_cursor.setBlockCharFormat(Bold(14));
    m_cursor.insertText(text, Bold(14));
}

void ReportWriter::Heading(const QString &text, bool newPage)
{
    QTextBlockFormat block;
    if (newPage)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    block.setTopMargin(14);
    block.setBottomMargin(4);
    NewBlock(block);
    m_cursor.setBlockCharFormat(Bold(12));
    m_cursor.insertText(text, Bold(12));
}

void ReportWriter::Paragraph(const QString &text, const QTextCharFormat &format)
{
    QTextBlockFormat block;
    block.setTopMargin(3);
    block.setAlignment(Qt::AlignJustify);
    NewBlock(block);
    m_cursor.setBlockCharFormat(format);
    m_cursor.insertText(text, format);
}

void ReportWriter::Object(const QTextCharFormat &format)
{
    QTextBlockFormat block;
    block.setTopMargin(6);
    block.setAlignment(Qt::AlignHCenter);
    NewBlock(block);
    // Qt chooses what to draw for this character from the object type in its format.
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

void ReportWriter::Table(const std::vector<ReportColumn> &columns,
                         const std::vector<ReportRow> &rows)
{
    m_cursor.movePosition(QTextCursor::End);
    // One row more than the data, for the header. With no columns insertTable returns null, and
    // the loops below then never reach the pointer.
    QTextTable *table = m_cursor.insertTable(
        static_cast<int>(rows.size()) + 1, static_cast<int>(columns.size()), TableFormat(columns));
    QTextCharFormat headerFormat = Bold(kTableFontPt);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        // Starts from the cell's existing format, so that only the background changes.
        QTextTableCellFormat fill = cell.format().toTableCellFormat();
        fill.setBackground(ReportColours::Shade);
        cell.setFormat(fill);
        FillCell(cell.firstCursorPosition(), columns[c].Header, headerFormat, Qt::AlignHCenter);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        int c = 0;
        for (const ReportCell &cell : rows[r]) {
            // c counts columns, not cells. Cells that would start past the last column are
            // dropped, and a short row leaves its remaining cells empty.
            if (c >= static_cast<int>(columns.size()))
                break;
            if (cell.Span > 1)
                table->mergeCells(r + 1, c, 1, cell.Span);
            FillCell(table->cellAt(r + 1, c).firstCursorPosition(), cell.Text,
                     CellFormat(cell.Failing), cell.Align ? cell.Align : columns[c].Align);
            // With four columns and spans of 2, 1 and 1 the cells start at columns 0, 2 and 3. A
            // span of 0 still moves on by one, so the next cell does not write into the same
            // place.
            c += std::max(cell.Span, 1);
        }
    }
    m_cursor.movePosition(QTextCursor::End);
}
