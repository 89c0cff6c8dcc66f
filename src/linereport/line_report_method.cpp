// The method section: the formulas in words and symbols, and the catalogue values the line
// actually uses, so a checker can redo any reach by hand.

#include "engine/design.h"
#include "engine/tables.h"
#include "linereport/line_report_sections.h"
#include "linereport/line_report_text.h"
#include "report/reportwriter.h"

#include <set>
#include <utility>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

constexpr int kAboveTenMetres = static_cast<int>(TrafficFactors.size());

struct UsedValues {
    std::set<int> Compactions;
    std::set<int> TrafficClasses; // with traffic only
    std::set<int> TrafficRows;    // kAboveTenMetres for a cover above 10 m
    std::set<std::pair<int, float>> Installations, Beddings; // catalogue row, factor used
    std::set<float> SafetyFactors;
};

void AddDesign(UsedValues &used, const ReachDesign &d)
{
    used.Compactions.insert(d.Compaction);
    if (d.TrafficClass > 0)
        used.TrafficClasses.insert(d.TrafficClass);
    used.Installations.insert({d.InstallationType, d.InstallationFactor});
    used.Beddings.insert({d.BeddingType, d.BeddingFactor});
    used.SafetyFactors.insert(d.SafetyFactor);
}

UsedValues Collect(const SewerLine &line, const std::vector<ReachResult> &results)
{
    UsedValues used;
    for (std::size_t i = 0; i + 1 < line.Manholes.size(); ++i)
        AddDesign(used, Resolve(line.Defaults, line.Manholes[i].Overrides));
    if (line.Manholes.size() < 2)
        AddDesign(used, line.Defaults);
    for (const ReachResult &r : results)
        if (r.Computed)
            for (const EndCase &end : r.Ends)
                if (end.Input.TrafficClass > 0 && end.Cover > 0)
                    used.TrafficRows.insert(static_cast<int>(TrafficFactorRow(end.Cover)));
    return used;
}

QString Num(double value)
{
    return ReportNumber(value, 3, true);
}

void WriteSoilModulus(ReportWriter &w, const UsedValues &used)
{
    w.Paragraph(u"1. Moduł odkształcenia gruntu wokół rury E' = a·Z + b [kPa], gdzie Z [m] to "
                u"zagłębienie dna rury pod terenem. Współczynniki a i b zależą od zagęszczenia "
                u"gruntu wokół rury (wg ZMP) i od wody gruntowej: gdy jej zwierciadło leży "
                u"powyżej osi rury, obowiązuje para dla gruntu nawodnionego, w przeciwnym razie "
                u"para dla gruntu suchego. Wartości dla zagęszczeń użytych w linii:"_s);
    std::vector<ReportRow> rows;
    for (const CompactionModulus &m : CompactionModuli)
        if (used.Compactions.count(m.Compaction))
            rows.push_back({{QString::number(m.Compaction)},
                            {Num(m.DryA)},
                            {Num(m.DryB)},
                            {Num(m.WetA)},
                            {Num(m.WetB)}});
    w.Table({{u"Zagęszczenie [%]"_s, 20, Qt::AlignHCenter},
             {u"a, grunt suchy\n[kPa/m]"_s, 20, Qt::AlignRight},
             {u"b, grunt suchy\n[kPa]"_s, 20, Qt::AlignRight},
             {u"a, grunt nawodniony\n[kPa/m]"_s, 20, Qt::AlignRight},
             {u"b, grunt nawodniony\n[kPa]"_s, 20, Qt::AlignRight}},
            rows);
}

QString CoverRange(int row)
{
    if (row == kAboveTenMetres)
        return u"H > 10"_s;
    if (row == kAboveTenMetres - 1)
        return u"H = 10"_s;
    return u"%1 ≤ H < %2"_s.arg(Num(0.5 * row), Num(0.5 * (row + 1)));
}

void WriteTraffic(ReportWriter &w, const UsedValues &used)
{
    w.Paragraph(u"2. Nacisk od ruchu kołowego na wierzch rury p = k·P / H² [kPa], gdzie H [m] "
                u"to przykrycie rury (od terenu do wierzchu rury), P [kN] obciążenie od koła "
                u"pojazdu danej klasy ruchu, a k współczynnik wpływu, stopniowany co 0,5 m "
                u"przykrycia (dla H > 10 m k = 4,5)."_s);
    if (used.TrafficClasses.empty()) {
        w.Paragraph(u"Żaden odcinek linii nie jest obciążony ruchem kołowym: p = 0."_s);
        return;
    }
    std::vector<ReportRow> rows;
    for (const int c : used.TrafficClasses)
        if (c >= 0 && c < static_cast<int>(WheelLoads.size()))
            rows.push_back({{FieldValueText(ReachField::TrafficClass, c)}, {Num(WheelLoads[c])}});
    w.Table({{u"Ruch kołowy"_s, 50}, {u"P [kN]"_s, 50, Qt::AlignRight}}, rows);
    rows.clear();
    for (const int row : used.TrafficRows)
        if (row >= 0 && row <= kAboveTenMetres)
            rows.push_back(
                {{CoverRange(row)}, {Num(TrafficFactorOfRow(static_cast<std::size_t>(row)))}});
    if (!rows.empty()) {
        w.Paragraph(u"Współczynniki k dla przykryć na końcach odcinków z ruchem kołowym:"_s);
        w.Table({{u"Przykrycie H [m]"_s, 50}, {u"k"_s, 50, Qt::AlignRight}}, rows);
    }
}

void WriteLoad(ReportWriter &w)
{
    w.Paragraph(u"3. Obciążenie całkowite rury q = (t − hw)·γ + 21·hw + p [kPa], gdzie t [m] "
                u"to wysokość gruntu nad wierzchem rury, γ [kN/m3] średni ciężar właściwy "
                u"warstw gruntu nad rurą ważony ich grubością, hw [m] wysokość zwierciadła wody "
                u"gruntowej ponad osią rury, a 21 kN/m3 ciężar gruntu poniżej zwierciadła wody. "
                u"Warstwa, której strop leży poniżej wierzchu rury, nie obciąża rury."_s);
}

void WriteDeflection(ReportWriter &w, const UsedValues &used)
{
    w.Paragraph(u"4. Ugięcie obwodowe rury, przy N = 0,122·E' + 16·SN: ugięcie początkowe "
                u"δ1 = 8,3·q / N + Bf + If, ugięcie długotrwałe δ2 = 16,6·q / N + Bf + If [%], "
                u"gdzie SN [kPa] to sztywność obwodowa rury, Bf dodatek na jakość podłoża, a If "
                u"dodatek na sposób instalacji. Wartości użyte w linii:"_s);
    std::vector<ReportRow> rows;
    for (const auto &[row, factor] : used.Beddings)
        rows.push_back({{u"Podłoże"_s},
                        {FieldValueText(ReachField::BeddingType, row)},
                        {u"Bf = "_s + Num(factor)}});
    for (const auto &[row, factor] : used.Installations)
        rows.push_back({{u"Instalacja"_s},
                        {FieldValueText(ReachField::InstallationType, row)},
                        {u"If = "_s + Num(factor)}});
    w.Table({{u"Dodatek"_s, 20}, {u"Rodzaj"_s, 60}, {u"Wartość [%]"_s, 20, Qt::AlignRight}}, rows);
}

void WriteBuckling(ReportWriter &w, const UsedValues &used)
{
    QStringList factors;
    for (const float f : used.SafetyFactors)
        factors << Num(f);
    w.Paragraph(u"5. Obciążenie dopuszczalne ze względu na wyboczenie, ze współczynnikiem "
                u"bezpieczeństwa F: dla gruntów zwięzłych Pmax = √(2·SN·E')·5,63 / F, dla "
                u"gruntów luźnych Pmax = 4·E' / (3·F) + 24·SN / F [kPa]. Współczynnik "
                u"bezpieczeństwa użyty w linii: F = %1."_s.arg(factors.join(u"; "_s)));
}

void WriteConditions(ReportWriter &w)
{
    w.Paragraph(u"6. Warunki: δ1 nie większe od limitu ugięcia krótkotrwałego, δ2 nie większe "
                u"od limitu ugięcia długotrwałego, q nie większe od żadnego z obciążeń "
                u"dopuszczalnych Pmax. Dla każdego warunku miarodajny jest gorszy koniec odcinka "
                u"(większe ugięcie, mniejszy zapas obciążenia); wykorzystanie to wartość "
                u"podzielona przez wartość dopuszczalną, a warunek jest przekroczony, gdy "
                u"wykorzystanie przewyższa 100 %."_s);
}

} // namespace

void WriteMethod(ReportWriter &w, const SewerLine &line, const std::vector<ReachResult> &results)
{
    w.Paragraph(u"Każdy odcinek linii (rura między dwiema kolejnymi studniami) sprawdzono na obu "
                u"końcach. Zagłębienie dna rury na końcu odcinka to różnica rzędnych terenu i dna "
                u"rury w studni (albo własnej rzędnej dna odcinka, gdy ją podano, np. w studni "
                u"kaskadowej), granice warstw gruntu leżą na podanych głębokościach pod terenem, "
                u"a rzędna wody gruntowej przechodzi w jej głębokość na danym końcu. Na każdym "
                u"końcu obliczenie przebiega jak dla pojedynczego przekroju:"_s);
    const UsedValues used = Collect(line, results);
    WriteSoilModulus(w, used);
    WriteTraffic(w, used);
    WriteLoad(w);
    WriteDeflection(w, used);
    WriteBuckling(w, used);
    WriteConditions(w);
}
