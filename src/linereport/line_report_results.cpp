// The results table: per reach its length and slope, the covers at both ends, the four checks
// with value, limit, utilisation and the governing end, and the lightest SN class that passes;
// then the band of pipe-bottom levels that pass at each end.

#include "line/depth_band.h"
#include "line/sn_choice.h"
#include "linereport/line_report_sections.h"
#include "linereport/line_report_text.h"
#include "linereport/reach_text.h"
#include "report/reportwriter.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The lightest sufficient class; one above the reach's own is the remedy, so it is marked.
ReportCell SnCell(const SewerLine &line, const ReachResult &r)
{
    const SnChoice choice = ChooseSn(line, r);
    switch (choice.Outcome) {
    case SnOutcome::Found: {
        const float designed = Resolve(line.Defaults, line.Manholes[r.Index].Overrides).SN;
        return {ReportNumber(choice.Lightest, 3, true), choice.Lightest > designed};
    }
    case SnOutcome::None:
        return {u"brak"_s, true};
    case SnOutcome::NotMonotone:
        return {u"niemonotoniczne"_s, true};
    case SnOutcome::NotComputed:
        break;
    }
    return {u"—"_s};
}

ReportRow ResultRow(const SewerLine &line, const ReachResult &r)
{
    ReportRow row{{ReachName(line, r.Index)},
                  {ReportNumber(r.Length, 2)},
                  {r.Length > 0 ? ReportNumber(r.Slope, 2) : u"—"_s}};
    if (!r.Computed) {
        row.push_back({u"—"_s});
        row.push_back({u"nie obliczono: "_s + ReachIssueText(r), true, 4, Qt::AlignLeft});
        row.push_back({u"—"_s});
        row.push_back({u"nie obliczono"_s, true});
        return row;
    }
    row.push_back({ReportNumber(r.Ends[0].Cover, 2) + u" / "_s + ReportNumber(r.Ends[1].Cover, 2)});
    for (const CheckKind kind : kCheckKinds)
        row.push_back(CheckCell(r, kind));
    row.push_back(SnCell(line, r));
    const bool fails = r.Fails();
    row.push_back({fails ? u"przekroczenie"_s : u"OK"_s, fails});
    return row;
}

} // namespace

void WriteResults(ReportWriter &w, const SewerLine &line, const std::vector<ReachResult> &results)
{
    w.Paragraph(
        u"W kolumnach warunków: wartość / wartość dopuszczalna, pod nimi wykorzystanie i "
        u"koniec odcinka, który decyduje (pocz. — studnia górna, kon. — studnia dolna). "
        u"Przekroczenia są pogrubione i czerwone. Przykrycie: od terenu do wierzchu rury "
        u"na początku i na końcu odcinka. Spadek: spadek dna rury na długości odcinka. "
        u"SN wystarczające: najmniejsza klasa sztywności obwodowej, z którą odcinek "
        u"spełnia wszystkie cztery warunki na obu końcach przy pozostałych danych bez "
        u"zmian (pogrubiona, gdy większa od przyjętej; „brak”, gdy nie wystarcza żadna)."_s);
    std::vector<ReportRow> rows;
    rows.reserve(results.size());
    for (const ReachResult &r : results)
        rows.push_back(ResultRow(line, r));
    w.Table({{u"Odcinek"_s, 12},
             {u"L\n[m]"_s, 6, Qt::AlignRight},
             {u"Spadek\n[‰]"_s, 6, Qt::AlignRight},
             {u"Przykrycie\n[m]"_s, 9, Qt::AlignHCenter},
             {u"Ugięcie początk.\nδ1 / dop. [%]"_s, 12, Qt::AlignHCenter},
             {u"Ugięcie długotrw.\nδ2 / dop. [%]"_s, 12, Qt::AlignHCenter},
             {u"Grunty zwięzłe\nq / Pmax [kPa]"_s, 12, Qt::AlignHCenter},
             {u"Grunty luźne\nq / Pmax [kPa]"_s, 12, Qt::AlignHCenter},
             {u"SN wystarcz.\n[kPa]"_s, 8, Qt::AlignHCenter},
             {u"Stan"_s, 11, Qt::AlignHCenter}},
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

namespace
{

// "96,001 – 96,404", every interval of the band on a line of its own.
ReportCell BandCell(const DepthBand &band)
{
    if (!band.Computed)
        return {u"—"_s};
    if (band.Intervals.empty())
        return {u"brak"_s, true};
    QStringList intervals;
    for (const LevelInterval &i : band.Intervals)
        intervals << ReportNumber(LevelMetres(i.Low), 3) + u" – "_s +
                         ReportNumber(LevelMetres(i.High), 3);
    return {intervals.join(u'\n')};
}

// The designed level beside its band, marked when it lies outside.
ReportCell DesignedCell(const DepthBand &band, double bottomLevel)
{
    const auto inside = [&](const LevelInterval &i) {
        const double mm = std::round(bottomLevel * 1000.0);
        return mm >= static_cast<double>(i.Low) && mm <= static_cast<double>(i.High);
    };
    const bool outside = band.Computed && std::ranges::none_of(band.Intervals, inside);
    return {ReportNumber(bottomLevel, 3), outside};
}

} // namespace

void WriteDepthBands(ReportWriter &w, const SewerLine &line,
                     const std::vector<ReachResult> &results)
{
    w.Paragraph(u"Rzędne dna rury [m n.p.m.], przy których rura odcinka, przy pozostałych danych "
                u"bez zmian, spełnia wszystkie cztery warunki na danym końcu (przykrycia od "
                u"najmniejszego dopuszczalnego w obliczeniu do 10 m, z dokładnością do 1 mm). "
                u"Gdy skok współczynnika ruchu dzieli zakres, podano każdy przedział. Rzędna "
                u"projektowana poza zakresem jest pogrubiona i czerwona."_s);
    std::vector<ReportRow> rows;
    rows.reserve(results.size());
    for (const ReachResult &r : results) {
        const std::array<DepthBand, 2> bands = ReachDepthBands(line, r);
        const ReachBottoms designed = ReachBottomLevels(line, r.Index);
        rows.push_back({{ReachName(line, r.Index)},
                        DesignedCell(bands[0], designed.Start),
                        BandCell(bands[0]),
                        DesignedCell(bands[1], designed.End),
                        BandCell(bands[1])});
    }
    w.Table({{u"Odcinek"_s, 20},
             {u"Początek: dno\n[m n.p.m.]"_s, 15, Qt::AlignRight},
             {u"Początek: zakres dna\n[m n.p.m.]"_s, 25, Qt::AlignHCenter},
             {u"Koniec: dno\n[m n.p.m.]"_s, 15, Qt::AlignRight},
             {u"Koniec: zakres dna\n[m n.p.m.]"_s, 25, Qt::AlignHCenter}},
            rows);
}
