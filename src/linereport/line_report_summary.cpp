// The summary that opens a project's report: per chosen line its reaches, how many fail and how
// many could not be computed, and its worst utilisation, with the totals below.

#include "linereport/line_report_sections.h"
#include "linereport/line_report_text.h"
#include "report/reportwriter.h"

#include <QFont>
#include <QTextDocument>

#include <algorithm>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

struct LineCounts {
    std::size_t Reaches = 0;
    std::size_t Failing = 0;
    std::size_t NotComputed = 0;
    float Worst = 0.0f;    // of the computed reaches
    bool Computed = false; // some reach was

    void Add(const LineCounts &other)
    {
        Reaches += other.Reaches;
        Failing += other.Failing;
        NotComputed += other.NotComputed;
        Worst = std::max(Worst, other.Worst);
        Computed = Computed || other.Computed;
    }
};

LineCounts Count(const std::vector<ReachResult> &results)
{
    const ReachTally tally = Tally(results);
    return {tally.Reaches, tally.Failing, tally.NotComputed, tally.Worst,
            tally.WorstReach.has_value()};
}

// Where the line leaves or joins another: "od K1 (K1-3)", "do K1 (K1-11)".
QString Links(const SewerLine &line)
{
    QStringList links;
    if (line.From)
        links << u"od %1 (%2)"_s.arg(Text(line.From->Line), Text(line.From->Manhole));
    if (line.Into)
        links << u"do %1 (%2)"_s.arg(Text(line.Into->Line), Text(line.Into->Manhole));
    return links.isEmpty() ? u"–"_s : links.join(u", "_s);
}

ReportRow CountsRow(const QString &name, const QString &links, const LineCounts &c)
{
    return {{name},
            {links},
            {QString::number(c.Reaches)},
            {QString::number(c.Failing), c.Failing > 0},
            {QString::number(c.NotComputed), c.NotComputed > 0},
            {c.Computed ? ReportNumber(100.0 * c.Worst, 1) : u"–"_s, c.Failing > 0}};
}

void WriteCounts(ReportWriter &w, const SewerProject &project,
                 const std::vector<std::size_t> &lines,
                 const std::vector<std::vector<ReachResult>> &results)
{
    std::vector<ReportRow> rows;
    LineCounts total;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SewerLine &line = project.Lines[lines[k]];
        const LineCounts counts = Count(results[k]);
        rows.push_back(CountsRow(Text(line.Project.LineName), Links(line), counts));
        total.Add(counts);
    }
    rows.push_back(CountsRow(u"Razem"_s, {}, total));
    w.Table({{u"Linia"_s, 22},
             {u"Połączenie"_s, 26},
             {u"Odcinki"_s, 12, Qt::AlignRight},
             {u"Przekroczone"_s, 14, Qt::AlignRight},
             {u"Nieobliczone"_s, 13, Qt::AlignRight},
             {u"Największe\nwykorzystanie [%]"_s, 13, Qt::AlignRight}},
            rows);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    if (total.Failing == 0 && total.NotComputed == 0)
        w.Paragraph(u"Wszystkie odcinki linii w raporcie spełniają warunki sprawdzenia."_s, bold);
    else
        w.Paragraph(u"Odcinki, które nie spełniają warunków sprawdzenia: %1; nieobliczone: %2. "
                    u"Szczegóły w raportach linii."_s.arg(total.Failing)
                        .arg(total.NotComputed),
                    bold);
}

} // namespace

void WriteProjectSummary(QTextDocument &document, const SewerProject &project,
                         const std::vector<std::size_t> &lines,
                         const std::vector<std::vector<ReachResult>> &results)
{
    document.setUndoRedoEnabled(false);
    document.clear();
    document.setDefaultFont(ReportFont());
    ReportWriter w(document);
    w.Title(u"Morvanit Polska S.A."_s);
    w.Title(u"Obliczenia statyczno-wytrzymałościowe kanałów – zestawienie projektu"_s);
    const ProjectData &p = project.Project;
    w.Paragraph(u"Projekt: %1\nAutor: %2\nSprawdził: %3\nData: %4"_s
                    .arg(Text(p.Project), Text(p.Author), Text(p.Checker), Text(p.Date))
                    .replace(u'\n', QChar::LineSeparator));
    w.Paragraph(u"Linie w raporcie: %1 (w projekcie: %2). Raport każdej linii zaczyna się od "
                u"nowej strony."_s.arg(lines.size())
                    .arg(project.Lines.size()));
    w.Heading(u"Zestawienie linii"_s);
    WriteCounts(w, project, lines, results);
}
