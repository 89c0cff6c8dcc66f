#include "report/pagelayout.h"

#include "report/reportcolours.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// Page positions are absolute, pages stacked one below the other: page p spans
// [p * height, (p + 1) * height), as in the text document's own layout, whose rules for
// margins, line breaks and table rows this follows.
class PageLayout::Builder
{
public:
    Builder(PageLayout &layout, QPaintDevice &device, QSizeF pageSize)
        : m_layout(layout), m_device(device), m_width(pageSize.width()),
          m_height(pageSize.height()), m_scale(device.logicalDpiY() / 96.0)
    {
        m_font = layout.m_document.defaultFont();
    }

    void Flow()
    {
        QTextFrame *root = m_layout.m_document.rootFrame();
        bool afterTable = false;
        for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                Table(*table);
                afterTable = true;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            QTextFrame::iterator next = it;
            ++next;
            // The empty block a table needs before or after itself takes no room.
            const bool beforeTable = !next.atEnd() && next.currentFrame();
            if (block.isValid() && !(block.length() == 1 && (beforeTable || afterTable)))
                Block(block);
            afterTable = false;
        }
        m_layout.m_pages = std::max(1, Page(m_y - 1) + 1);
    }

private:
    struct Column {
        qreal X, Width;
    };
    struct CellLines {
        CellLines() = default;
        CellLines(CellLines &&) noexcept = default; // moved, never copied
        CellLines &operator=(CellLines &&) noexcept = default;
        std::vector<std::unique_ptr<QTextLayout>> Layouts;      // one per block
        std::vector<std::pair<const QTextLayout *, int>> Lines; // layout, line
    };

    int Page(qreal y) const
    {
        return static_cast<int>(std::floor(std::max<qreal>(y, 0) / m_height));
    }
    qreal PageStart(qreal y) const { return Page(y) * m_height; }

    PageLayout::Page &At(int page)
    {
        if (page >= static_cast<int>(m_layout.m_content.size()))
            m_layout.m_content.resize(page + 1);
        return m_layout.m_content[page];
    }

    // `block` laid out in lines of `width`, leading included as in the document's layout.
    std::unique_ptr<QTextLayout> Lay(const QTextBlock &block, qreal width)
    {
        auto layout = std::make_unique<QTextLayout>(
            block.text(), block.charFormat().font().resolve(m_font), &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(block.blockFormat().alignment());
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (QTextBlock::iterator f = block.begin(); !f.atEnd(); ++f)
            formats.append({f.fragment().position() - block.position(), f.fragment().length(),
                            f.fragment().charFormat()});
        layout->setFormats(formats);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
        }
        layout->endLayout();
        return layout;
    }

    // Line `index` of `layout` on `page` at `position`, as glyphs in the colours of its text.
    void AddLine(int page, const QTextLayout &layout, int index, QPointF position)
    {
        const QTextLine line = layout.lineAt(index);
        const int lineEnd = line.textStart() + line.textLength();
        for (const QTextLayout::FormatRange &range : layout.formats()) {
            const int from = std::max(range.start, line.textStart());
            const int to = std::min(range.start + range.length, lineEnd);
            if (from >= to)
                continue;
            const QColor colour = range.format.hasProperty(QTextFormat::ForegroundBrush)
                                      ? range.format.foreground().color()
                                      : ReportColours::Text;
            for (const QGlyphRun &run : line.glyphRuns(from, to - from))
                At(page).Text.push_back({run, colour, position});
        }
    }

    static qreal Advance(const QTextLine &line)
    {
        return std::ceil(line.ascent() + line.descent() + line.leading());
    }

    void Margin(const QTextBlockFormat &format)
    {
        if (m_previous)
            m_y += std::max(format.topMargin(), m_previous->bottomMargin()) * m_scale;
        m_previous = format;
    }

    void Block(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if ((format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && m_y > 0)
            m_y = PageStart(m_y) + m_height;
        Margin(format);
        if (block.text() == QString(QChar::ObjectReplacementCharacter) && m_layout.m_objects) {
            ObjectBlock(block);
            return;
        }
        const std::unique_ptr<QTextLayout> layout = Lay(block, m_width);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (m_y + line.height() > PageStart(m_y) + m_height && m_y > PageStart(m_y))
                m_y = PageStart(m_y) + m_height;
            AddLine(Page(m_y), *layout, i, {0, m_y - PageStart(m_y)});
            m_y += Advance(line);
        }
    }

    // A drawing on a line of its own, as tall as the drawing, moved to the next page whole when
    // it would cross the page's end.
    void ObjectBlock(const QTextBlock &block)
    {
        const QTextCharFormat format = block.begin().fragment().charFormat();
        const QSizeF size =
            m_layout.m_objects->intrinsicSize(&m_layout.m_document, block.position(), format);
        const qreal height = size.height();
        if (m_y + height > PageStart(m_y) + m_height && m_y > PageStart(m_y))
            m_y = PageStart(m_y) + m_height;
        const qreal x = (m_width - size.width()) / 2;
        At(Page(m_y)).Objects.push_back(
            {QRectF(QPointF(x, m_y - PageStart(m_y)), size), format, block.position()});
        m_y += std::ceil(height);
    }

    std::vector<Column> Columns(const QTextTable &table, qreal border, qreal outer) const
    {
        const QList<QTextLength> constraints = table.format().columnWidthConstraints();
        const qreal available = m_width - 2 * border - 2 * outer;
        std::vector<Column> columns;
        qreal x = outer + border, error = 0;
        for (int c = 0; c < table.columns(); ++c) {
            const qreal wanted =
                c < constraints.size() ? available * constraints[c].rawValue() / 100 : 0;
            const qreal width = std::round(wanted - error);
            error = width - wanted;
            columns.push_back({x, width});
            x += width;
        }
        return columns;
    }

    // The lines of a cell, each block in its own layout of the cell's width.
    CellLines LayCell(const QTextTableCell &cell, qreal width)
    {
        CellLines lines;
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
            if (const QTextBlock block = it.currentBlock(); block.isValid()) {
                lines.Layouts.push_back(Lay(block, width));
                for (int i = 0; i < lines.Layouts.back()->lineCount(); ++i)
                    lines.Lines.push_back({lines.Layouts.back().get(), i});
            }
        return lines;
    }

    struct Row {
        std::vector<std::pair<QTextTableCell, CellLines>> Cells;
        std::vector<std::vector<qreal>> LineTops; // per cell and line, once placed
        qreal Top = 0, Bottom = 0;
        bool Laid = false, Placed = false;
    };

    // Where a table's rows go near a page's ends: a row starting within `RowEnd` of a page's
    // end, and a line ending within `LineEnd` of it, go to the next page, `Continued` below its
    // start and below the repeated header's `Header`.
    struct Edges {
        qreal RowEnd, LineEnd, Continued, Header = 0;
    };

    qreal ContinuedTop(qreal y, const Edges &e) const
    {
        return PageStart(y) + m_height + e.Continued + e.Header;
    }

    // The lines of `row` placed from `top` on. False when every cell's first line went to the
    // next page: the row itself belongs there.
    bool PlaceLines(Row &row, qreal top, qreal padding, const Edges &e)
    {
        row.Top = row.Bottom = top;
        row.LineTops.clear();
        bool startsHere = row.Cells.empty();
        for (const auto &[cell, lines] : row.Cells) {
            qreal y = top + padding;
            std::vector<qreal> &tops = row.LineTops.emplace_back();
            for (const auto &[layout, index] : lines.Lines) {
                const QTextLine line = layout->lineAt(index);
                if (y + line.height() > PageStart(y) + m_height - e.LineEnd)
                    y = ContinuedTop(y, e) + padding;
                tops.push_back(y);
                y += Advance(line);
            }
            startsHere = startsHere || tops.empty() || Page(tops.front()) == Page(top);
            row.Bottom = std::max(row.Bottom, std::round(y + padding));
        }
        return startsHere;
    }

    void Table(const QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        // Collapsed borders: half the border's width at the table's edges and its rows' frame.
        const qreal border = std::round(format.border() * m_scale / 2);
        const qreal padding = m_padding = format.cellPadding() * m_scale;
        const qreal topMargin = std::round(format.topMargin() * m_scale);
        const std::vector<Column> columns = Columns(table, border, border);
        const int headerRows = std::min(format.headerRowCount(), table.rows() - 1);
        Edges edges{topMargin + 2 * border, topMargin + padding, topMargin + 4 * border};

        // Rows are laid out as they are reached and let go once placed on their pages, all but
        // the header, which repeats, and the rows a table moved whole to the next page places
        // again.
        std::vector<Row> rows(table.rows());
        const auto lay = [&](int r) {
            if (rows[r].Laid)
                return;
            rows[r].Laid = true;
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                qreal width = 0;
                for (int s = 0; s < cell.columnSpan(); ++s)
                    width += columns[c + s].Width;
                rows[r].Cells.emplace_back(cell, LayCell(cell, width - 2 * padding));
            }
        };
        const auto place = [&](std::size_t r) {
            PlaceRow(rows[r], columns, 0);
            if (r > static_cast<std::size_t>(headerRows))
                rows[r].Cells.clear();
            rows[r].Placed = true;
        };

        m_previous.reset(); // no margin between a table and the block after it
        const int tablePage = Page(m_y);
        qreal top = m_y + topMargin + 2 * border;
        bool dropped = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            lay(static_cast<int>(r));
            const qreal pageBottom = PageStart(top) + m_height - edges.RowEnd;
            if (top > pageBottom)
                top = ContinuedTop(top, edges);
            else if (Page(top) > tablePage && top < ContinuedTop(top, edges) - m_height)
                top = ContinuedTop(top, edges) - m_height;
            if (!PlaceLines(rows[r], top, padding, edges)) {
                // The row above reaches down to the page's end.
                if (r > static_cast<std::size_t>(headerRows))
                    rows[r - 1].Bottom = pageBottom;
                top = ContinuedTop(top, edges);
                PlaceLines(rows[r], top, padding, edges);
            }
            // The header, or the first row under it, starts on a later page than the table:
            // the whole table goes there.
            if (r <= static_cast<std::size_t>(headerRows) && Page(top) > tablePage && !dropped) {
                dropped = true;
                edges.Header = 0;
                top = PageStart(top) + edges.Continued;
                r = static_cast<std::size_t>(-1);
                continue;
            }
            if (static_cast<int>(r) == headerRows - 1)
                edges.Header = rows[r].Bottom - rows[0].Top;
            top = rows[r].Bottom;
            // The row above can no longer move.
            if (r > static_cast<std::size_t>(headerRows) + 1)
                place(r - 1);
        }
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].Placed)
                place(r);
        // The header again on every further page the table's rows reach.
        if (headerRows > 0 && !rows.empty())
            for (int page = Page(rows[headerRows - 1].Top) + 1; page <= Page(top - 1); ++page)
                for (int r = 0; r < headerRows; ++r)
                    PlaceRow(rows[r], columns, page * m_height + edges.Continued - rows[0].Top);
        m_y = top + 2 * border;
    }

    // Places a row's cells (fill and lines) on the pages they reach, `shift` lower than where
    // it was laid out. A border below one unit draws no rules, as in the text document.
    void PlaceRow(const Row &row, const std::vector<Column> &columns, qreal shift)
    {
        const qreal top = row.Top + shift, bottom = row.Bottom + shift;
        for (std::size_t i = 0; i < row.Cells.size(); ++i) {
            const auto &[cell, lines] = row.Cells[i];
            const Column &first = columns[cell.column()];
            const Column &last = columns[cell.column() + cell.columnSpan() - 1];
            const QRectF rect(QPointF(first.X, top), QPointF(last.X + last.Width, bottom));
            if (cell.format().hasProperty(QTextFormat::BackgroundBrush))
                for (int page = Page(top); page <= Page(bottom - 1); ++page)
                    At(page).Fills.push_back(rect.translated(0, -page * m_height));
            for (std::size_t l = 0; l < lines.Lines.size(); ++l) {
                const qreal y = row.LineTops[i][l] + shift;
                AddLine(Page(y), *lines.Lines[l].first, lines.Lines[l].second,
                        {first.X + m_padding, y - PageStart(y)});
            }
        }
    }

    PageLayout &m_layout;
    QPaintDevice &m_device;
    QFont m_font;
    qreal m_width, m_height, m_scale;
    qreal m_y = 0;
    qreal m_padding = 0;                        // of the table being placed
    std::optional<QTextBlockFormat> m_previous; // the block before, for the margin between
};

PageLayout::PageLayout(QTextDocument &document, QPaintDevice &device, QSizeF pageSize,
                       QTextObjectInterface *objects)
    : m_document(document), m_objects(objects)
{
    Builder(*this, device, pageSize).Flow();
    m_content.resize(m_pages);
}

PageLayout::~PageLayout() = default;

void PageLayout::DrawPage(QPainter &painter, int page, QPointF topLeft) const
{
    if (page < 0 || page >= static_cast<int>(m_content.size()))
        return;
    const Page &content = m_content[page];
    painter.save();
    painter.translate(topLeft);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ReportColours::Shade);
    for (const QRectF &fill : content.Fills)
        painter.drawRect(fill);
    painter.setPen(ReportColours::Text);
    for (const Glyphs &glyphs : content.Text) {
        painter.setPen(glyphs.Colour);
        painter.drawGlyphRun(glyphs.Position, glyphs.Run);
    }
    for (const Object &object : content.Objects)
        m_objects->drawObject(&painter, object.Rect, &m_document, object.DocumentPosition,
                              object.Format);
    painter.restore();
}
