// The results table: per reach its length, the covers at both ends and the four checks with
// value, limit, utilisation and the governing end.

#include "linereport/line_report_sections.h"
#include "linereport/line_report_text.h"
#include "linereport/reach_text.h"
#include "report/reportwriter.h"

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

QString ShortEnd(ReachEnd end)
{
    return end == ReachEnd::Start ? u"pocz."_s : u"kon."_s;
}

ReportCell CheckCell(const ReachResult &r, CheckKind kind)
{
    const Check &check = CheckOf(r, kind);
    return {u"%1 / %2\n%3 % (%4)"_s.arg(CheckValueText(r, kind), CheckLimitText(r, kind),
                                        ReportNumber(100.0 * check.Utilisation, 1),
                                        ShortEnd(check.Governing)),
            check.Exceeded};
}

ReportRow ResultRow(const SewerLine &line, const ReachResult &r)
{
    ReportRow row{{ReachName(line, r.Index)}, {ReportNumber(r.Length, 2)}};
    if (!r.Computed) {
        row.push_back({u"—"_s});
        row.push_back({u"nie obliczono: "_s + ReachIssueText(r), true, 4, Qt::AlignLeft});
        row.push_back({u"nie obliczono"_s, true});
        return row;
    }
    row.push_back({ReportNumber(r.Ends[0].Cover, 2) + u" / "_s + ReportNumber(r.Ends[1].Cover, 2)});
    for (const CheckKind kind : kCheckKinds)
        row.push_back(CheckCell(r, kind));
    const bool fails = r.Fails();
    row.push_back({fails ? u"przekroczenie"_s : u"OK"_s, fails});
    return row;
}

} // namespace

void WriteResults(ReportWriter &w, const SewerLine &line, const std::vector<ReachResult> &results)
{
    w.Paragraph(u"W kolumnach warunków: wartość / wartość dopuszczalna, pod nimi wykorzystanie i "
                u"koniec odcinka, który decyduje (pocz. — studnia górna, kon. — studnia dolna). "
                u"Przekroczenia są pogrubione i czerwone. Przykrycie: od terenu do wierzchu rury "
                u"na początku i na końcu odcinka."_s);
    std::vector<ReportRow> rows;
    rows.reserve(results.size());
    for (const ReachResult &r : results)
        rows.push_back(ResultRow(line, r));
    w.Table({{u"Odcinek"_s, 16},
             {u"L\n[m]"_s, 7, Qt::AlignRight},
             {u"Przykrycie\n[m]"_s, 11, Qt::AlignHCenter},
             {u"Ugięcie początk.\nδ1 / dop. [%]"_s, 13, Qt::AlignHCenter},
             {u"Ugięcie długotrw.\nδ2 / dop. [%]"_s, 13, Qt::AlignHCenter},
             {u"Grunty zwięzłe\nq / Pmax [kPa]"_s, 14, Qt::AlignHCenter},
             {u"Grunty luźne\nq / Pmax [kPa]"_s, 14, Qt::AlignHCenter},
             {u"Stan"_s, 12, Qt::AlignHCenter}},
            rows);

    bool first = true;
    for (const ReachResult &r : results)
        if (r.Computed && !r.Notes.empty()) {
            if (first)
                w.Paragraph(u"Uwagi do obliczonych odcinków:"_s);
            first = false;
            w.Paragraph(ReachName(line, r.Index) + u": "_s + ReachIssueText(r) + u'.');
        }
}
