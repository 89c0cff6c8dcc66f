// Printing the line report: the document laid out for the printer below a header that names
// the project and counts the pages, drawn page by page.

#include "linereport/line_report.h"
#include "linereport/line_report_profile.h"
#include "linereport/line_report_sections.h"
#include "report/pagelayout.h"
#include "report/printdocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <stdexcept>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

QFont HeaderFont()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSize(8);
    return font;
}

// The header's two lines, a gap of half a line and a rule, then the body.
struct HeaderGeometry {
    qreal Width;
    qreal LineHeight;
    qreal RuleY() const { return 2.25 * LineHeight; }
    qreal Height() const { return 2.75 * LineHeight; }
};

void DrawHeader(QPainter &painter, const HeaderGeometry &g, const PageHeader &header)
{
    painter.save();
    painter.setFont(HeaderFont());
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const auto row = [&](int line, const QString &left, const QString &right) {
        const QRectF rect(0, line * g.LineHeight, g.Width, g.LineHeight);
        const qreal rightWidth = metrics.horizontalAdvance(right);
        const QString shown =
            metrics.elidedText(left, Qt::ElideRight, g.Width - rightWidth - g.LineHeight);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, right);
    };
    row(0, header.Left1, header.Right1);
    row(1, header.Left2, header.Right2);
    painter.setPen(QPen(Qt::black, g.LineHeight / 20));
    painter.drawLine(QPointF(0, g.RuleY()), QPointF(g.Width, g.RuleY()));
    painter.restore();
}

} // namespace

PageHeader LineReportHeader(const ProjectData &project, int page, int pages)
{
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    QString people = u"Linia: %1 · Autor: %2"_s.arg(text(project.LineName), text(project.Author));
    if (!project.Checker.empty())
        people += u" · Sprawdził: "_s + text(project.Checker);
    return {u"Projekt: "_s + text(project.Project), u"Data: "_s + text(project.Date), people,
            u"Strona %1 z %2"_s.arg(page).arg(pages)};
}

std::optional<QString> PrintLineReport(QPrinter &printer, const SewerLine &line,
                                       const std::vector<ReachResult> &results)
{
    if (printer.docName().isEmpty())
        printer.setDocName(u"Obliczenia – kanał"_s);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    const HeaderGeometry header{area.width(), QFontMetricsF(HeaderFont(), &printer).height()};

    // The document never gets a layout of its own: its tables would take seconds to lay out.
    const QSizeF body(area.width(), area.height() - header.Height());
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setPageSize(body);
    WriteLineReport(document, line, results);
    ReportProfileObject profile(line, results);
    const PageLayout layout(document, printer, body, &profile);
    const int pages = layout.PageCount();
    try {
        PrintPages(printer, pages, [&](QPainter &painter, int page) {
            DrawHeader(painter, header, LineReportHeader(line.Project, page + 1, pages));
            layout.DrawPage(painter, page, QPointF(0, header.Height()));
        });
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what()) + u'.';
    }
    return std::nullopt;
}

// For now the first chosen line only.
std::optional<QString> PrintProjectReport(QPrinter &printer, const SewerProject &project,
                                          const std::vector<std::size_t> &lines,
                                          const std::vector<std::vector<ReachResult>> &results)
{
    if (lines.empty())
        return PrintLineReport(printer, SewerLine{}, {});
    return PrintLineReport(printer, project.Lines[lines.front()], results.front());
}
