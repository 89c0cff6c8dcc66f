#pragma once
// A report document laid out on pages without QTextDocument's own layout, whose table layout
// costs far more than the text it places (a report of a few thousand rows took seconds). The
// document holds what ReportWriter writes: blocks and tables of blocks, one level deep. Blocks
// break over pages by lines; tables break between rows, their header rows repeated on every page
// they continue on; cells keep their shading, and borders thinner than one unit are not drawn
// (nor does the text document draw them). Sizes in the document's units (points of a 96 dpi
// layout) are scaled to the device's resolution, as the text document's layout does.

#include <QColor>
#include <QGlyphRun>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTextCharFormat>

#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;
class QTextObjectInterface;

class PageLayout
{
public:
    // Lays `document` out on pages of `pageSize` device pixels of `device`. `objects` draws the
    // document's object characters (an inline drawing), if it has any. The document must not be
    // changed while the layout is used.
    PageLayout(QTextDocument &document, QPaintDevice &device, QSizeF pageSize,
               QTextObjectInterface *objects = nullptr);
    ~PageLayout();
    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    int PageCount() const { return m_pages; }

    // Draws page `page` (from 0) with its top left corner at `topLeft`, text in the colours of
    // its formats, black where they set none.
    void DrawPage(QPainter &painter, int page, QPointF topLeft) const;

private:
    class Builder;

    // What goes on a page, in page coordinates. Text is kept as glyphs, not as the layouts
    // that placed them, which would take several times the memory.
    struct Glyphs {
        QGlyphRun Run;
        QColor Colour;
        QPointF Position;
    };
    struct Object {
        QRectF Rect;
        QTextCharFormat Format;
        int DocumentPosition;
    };
    struct Page {
        std::vector<QRectF> Fills; // shaded cells
        std::vector<Glyphs> Text;
        std::vector<Object> Objects; // drawings
    };

    QTextDocument &m_document;
    QTextObjectInterface *m_objects;
    std::vector<Page> m_content;
    int m_pages = 0;
};
