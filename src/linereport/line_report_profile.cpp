#include "linereport/line_report_profile.h"

#include "linereport/profile_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <utility>

using namespace sewer;

namespace
{

// Without a page size (a document only read, never laid out for paper) the width of an A4 text
// column at screen resolution.
constexpr qreal kFallbackWidth = 680;
constexpr qreal kHeightToWidth = 0.5;

} // namespace

ReportProfileObject::ReportProfileObject(QTextDocument &document, SewerLine line,
                                         std::vector<ReachResult> results)
    : QObject(&document), m_line(std::move(line)), m_results(std::move(results))
{
}

ReportProfileObject::ReportProfileObject(SewerLine line, std::vector<ReachResult> results)
    : m_line(std::move(line)), m_results(std::move(results))
{
}

void ReportProfileObject::Register(QTextDocument &document, const SewerLine &line,
                                   const std::vector<ReachResult> &results)
{
    delete document.findChild<ReportProfileObject *>(QString(), Qt::FindDirectChildrenOnly);
    document.documentLayout()->registerHandler(kType,
                                               new ReportProfileObject(document, line, results));
}

QSizeF ReportProfileObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    qreal width = document->pageSize().width() - 2 * document->documentMargin();
    if (width <= 0)
        width = kFallbackWidth;
    // A hair narrower than the column, so rounding never pushes it onto a line of its own.
    width *= 0.995;
    return {width, width * kHeightToWidth};
}

void ReportProfileObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                                     int, const QTextFormat &)
{
    painter->save();
    // The report's own font, a point smaller, and not the painter's, which is the desktop's:
    // the labels then fall the same on every system.
    QFont font = document->defaultFont();
    font.setPointSizeF(font.pointSizeF() - 1);
    painter->setFont(font);
    PaintProfileWithDataBand(*painter, rect, m_line, m_results);
    painter->restore();
}
