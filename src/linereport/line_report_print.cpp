// Printing the line report: the document laid out for the printer below a header that names
// the project and counts the pages, drawn page by page; a project's report as its summary and
// then each line's report, each from a new page.

#include "linereport/line_report.h"
#include "linereport/line_report_profile.h"
#include "linereport/line_report_sections.h"
#include "report/pagelayout.h"
#include "report/printdocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

// Used both to measure the header and to draw it; the two must agree, or the lines would not fit
// the height reserved for them.
QFont HeaderFont()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    font.setPointSize(8);
    return font;
}

// The header's two lines, a gap of half a line and a rule, then the body.
struct HeaderGeometry {
    // Both lengths are in the printer's device pixels. A line height of 40 puts the two text lines
    // at 0 to 80, the rule at 90 and the start of the body at 110.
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
    // Measured for the painter's own device, so the widths are in the same pixels as the page.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const auto row = [&](int line, const QString &left, const QString &right) {
        const QRectF rect(0, line * g.LineHeight, g.Width, g.LineHeight);
        const qreal rightWidth = metrics.horizontalAdvance(right);
        // The right text keeps its full width and the left one is cut with an ellipsis, one line
        // height short of it: a width of 1000, a right text of 200 and a line height of 40 leave
        // 760.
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

// One part of a job: a document on pages of its own below the header, which names what the
// part shows.
struct ReportPart {
    ProjectData Project;
    QString Lines; // "Linia: K1", or the lines of a project's summary
    QTextDocument Document;
    std::unique_ptr<ReportProfileObject> Profile; // the line's, drawn in its document
    std::unique_ptr<PageLayout> Layout;
};
using ReportParts = std::vector<std::unique_ptr<ReportPart>>;

PageHeader Header(const ReportPart &part, int page, int pages)
{
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    QString people = u"%1 · Autor: %2"_s.arg(part.Lines, text(part.Project.Author));
    if (!part.Project.Checker.empty())
        people += u" · Sprawdził: "_s + text(part.Project.Checker);
    return {u"Projekt: "_s + text(part.Project.Project), u"Data: "_s + text(part.Project.Date),
            people, u"Strona %1 z %2"_s.arg(page).arg(pages)};
}

QString LineLabel(const ProjectData &project)
{
    return u"Linia: "_s + QString::fromStdString(project.LineName);
}

// The printer's area less the header's.
QSizeF BodySize(const QPrinter &printer, const HeaderGeometry &header)
{
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    return QSizeF(area.width(), area.height() - header.Height());
}

HeaderGeometry HeaderOf(QPrinter &printer)
{
    return {printer.pageRect(QPrinter::DevicePixel).width(),
            QFontMetricsF(HeaderFont(), &printer).height()};
}

// The part's document, as `write` fills it, laid out on pages of `body`. The document never
// gets a layout of its own: its tables would take seconds to lay out.
template <class Write>
std::unique_ptr<ReportPart> Part(QPrinter &printer, QSizeF body, ProjectData project, QString lines,
                                 const SewerLine *profiled, const std::vector<ReachResult> *results,
                                 Write write)
{
    auto part = std::make_unique<ReportPart>();
    part->Project = std::move(project);
    part->Lines = std::move(lines);
    part->Document.setDocumentMargin(0);
    part->Document.setPageSize(body);
    write(part->Document);
    if (profiled)
        part->Profile = std::make_unique<ReportProfileObject>(*profiled, *results);
    part->Layout = std::make_unique<PageLayout>(part->Document, printer, body, part->Profile.get());
    return part;
}

std::unique_ptr<ReportPart> LinePart(QPrinter &printer, QSizeF body, const SewerLine &line,
                                     const std::vector<ReachResult> &results)
{
    return Part(printer, body, line.Project, LineLabel(line.Project), &line, &results,
                [&](QTextDocument &document) { WriteLineReport(document, line, results); });
}

// The parts one after the other, each from a new page, numbered through the whole job.
std::optional<QString> PrintParts(QPrinter &printer, const HeaderGeometry &header,
                                  const ReportParts &parts)
{
    int pages = 0;
    for (const auto &part : parts)
        pages += part->Layout->PageCount();
    try {
        PrintPages(printer, pages, [&](QPainter &painter, int page) {
            int first = 0;
            for (const auto &part : parts) {
                const int count = part->Layout->PageCount();
                if (page < first + count) {
                    DrawHeader(painter, header, Header(*part, page + 1, pages));
                    part->Layout->DrawPage(painter, page - first, QPointF(0, header.Height()));
                    return;
                }
                first += count;
            }
        });
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what()) + u'.';
    }
    return std::nullopt;
}

} // namespace

PageHeader LineReportHeader(const ProjectData &project, int page, int pages)
{
    ReportPart part;
    part.Project = project;
    part.Lines = LineLabel(project);
    return Header(part, page, pages);
}

std::optional<QString> PrintLineReport(QPrinter &printer, const SewerLine &line,
                                       const std::vector<ReachResult> &results)
{
    if (printer.docName().isEmpty())
        printer.setDocName(u"Obliczenia – kanał"_s);
    const HeaderGeometry header = HeaderOf(printer);
    ReportParts parts;
    parts.push_back(LinePart(printer, BodySize(printer, header), line, results));
    return PrintParts(printer, header, parts);
}

std::optional<QString> PrintProjectReport(QPrinter &printer, const SewerProject &project,
                                          const std::vector<std::size_t> &lines,
                                          const std::vector<std::vector<ReachResult>> &results)
{
    if (printer.docName().isEmpty())
        printer.setDocName(u"Obliczenia – kanały projektu"_s);
    const HeaderGeometry header = HeaderOf(printer);
    const QSizeF body = BodySize(printer, header);
    QStringList names;
    for (const std::size_t index : lines)
        names << QString::fromStdString(project.Lines[index].Project.LineName);
    ReportParts parts;
    parts.push_back(Part(
        printer, body, project.Project, u"Linie: "_s + names.join(u", "_s), nullptr, nullptr,
        [&](QTextDocument &document) { WriteProjectSummary(document, project, lines, results); }));
    for (std::size_t k = 0; k < lines.size(); ++k)
        parts.push_back(LinePart(printer, body, project.Lines[lines[k]], results[k]));
    return PrintParts(printer, header, parts);
}
