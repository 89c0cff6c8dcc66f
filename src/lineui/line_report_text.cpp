/*
 * Turns reaches, their input fields and their check results into the Polish wording of the report.
 * ConclusionParagraphs() is the widest entry: it sorts the results into failing and not computed,
 * and builds a paragraph for each from the reach name, the exceeded checks or the reason for the
 * missing result. Numbers from the inputs and checks go through ReportNumber(), which gives them
 * the decimal comma. The functions keep no state, so they can be called in any order.
 */
#include "lineui/line_report_text.h"

#include "engine/tables.h"
#include "numtext/numtext.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

// Catalogue names begin with a blank, as the pickers list them; the report writes them plain.
template <typename Table> QString RowName(const Table &table, double row)
{
    // The row is a double from the input data, so it is used as an index only when it is whole and
    // inside the table. Row 2 gives the third name, while -1, 2.5 or NaN fail a comparison and
    // fall through to the text that quotes the number.
    if (row >= 0 && row < static_cast<double>(table.size()) && row == std::floor(row))
        return QString::fromUtf8(table[static_cast<std::size_t>(row)].Name).trimmed();
    return u"wiersz %1 (brak w katalogu)"_s.arg(ReportNumber(row, 3, true));
}

// Works as RowName() does, but the array holds the names themselves and not rows with a Name
// member.
QString TrafficName(double row)
{
    if (row >= 0 && row < static_cast<double>(TrafficClassNames.size()) && row == std::floor(row))
        return QString::fromUtf8(TrafficClassNames[static_cast<std::size_t>(row)]).trimmed();
    return u"klasa %1 (brak w katalogu)"_s.arg(ReportNumber(row, 3, true));
}

QString CheckName(CheckKind kind)
{
    switch (kind) {
    case CheckKind::InitialDeflection:
        return u"ugięcie początkowe"_s;
    case CheckKind::LongTermDeflection:
        return u"ugięcie długotrwałe"_s;
    case CheckKind::Cohesive:
        return u"obciążenie q ponad Pmax dla gruntów zwięzłych"_s;
    case CheckKind::Loose:
        return u"obciążenie q ponad Pmax dla gruntów luźnych"_s;
    }
    return {};
}

// The unit starts with a blank because CheckFailureText() puts it straight after the number.
QString CheckUnit(CheckKind kind)
{
    return kind == CheckKind::Cohesive || kind == CheckKind::Loose ? u" kPa"_s : u" %"_s;
}

QString FailureParagraph(const SewerLine &line, const ReachResult &result)
{
    // Names just the checks that are exceeded, in the order of kCheckKinds. Call it for a computed
    // reach that fails, or the sentence ends with an empty list.
    QStringList why;
    for (const CheckKind kind : kCheckKinds)
        if (CheckOf(result, kind).Exceeded)
            why << CheckFailureText(result, kind);
    return u"Odcinek %1 nie spełnia warunków: %2."_s.arg(ReachName(line, result.Index),
                                                         why.join(u"; "_s));
}

} // namespace

QString ReportNumber(double value, int decimals, bool trim)
{
    // The last argument is the decimal comma that the trimming below looks for.
    QString text = QString::fromStdString(FormatFixed(value, 18, decimals, ','));
    // Without the comma test a whole number would lose its own zeros, so 100 would become 1. With
    // it, 2,500 becomes 2,5, and 2,000 loses its zeros and then the bare comma to become 2.
    if (trim && text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    // A tiny negative value rounds to a signed zero: -0.0001 with three decimals is trimmed from
    // -0,000 to -0, which is printed as 0.
    if (text == u"-0"_s)
        return u"0"_s;
    return text;
}

QString FieldLabel(ReachField field)
{
    switch (field) {
    case ReachField::Layers:
        return u"Liczba warstw gruntu"_s;
    case ReachField::SoilType1:
    case ReachField::SoilType2:
    case ReachField::SoilType3:
        // The layer number is the distance from the first enumerator plus one, so SoilType2 gives
        // 1 + 1 = 2. This needs the numbered enumerators of each group to stay consecutive and in
        // order; the two groups below count the same way.
        return u"Grunt warstwy %1"_s.arg(static_cast<int>(field) -
                                         static_cast<int>(ReachField::SoilType1) + 1);
    case ReachField::UnitWeight1:
    case ReachField::UnitWeight2:
    case ReachField::UnitWeight3:
        return u"Ciężar właściwy warstwy %1 [kN/m3]"_s.arg(
            static_cast<int>(field) - static_cast<int>(ReachField::UnitWeight1) + 1);
    case ReachField::LayerBottom1:
    case ReachField::LayerBottom2:
        return u"Spód warstwy %1, głębokość pod terenem [m]"_s.arg(
            static_cast<int>(field) - static_cast<int>(ReachField::LayerBottom1) + 1);
    case ReachField::HasWater:
        return u"Woda gruntowa"_s;
    case ReachField::WaterLevel:
        return u"Rzędna zwierciadła wody gruntowej [m]"_s;
    case ReachField::InstallationType:
        return u"Instalacja"_s;
    case ReachField::InstallationFactor:
        return u"Współczynnik instalacji If [%]"_s;
    case ReachField::BeddingType:
        return u"Podłoże"_s;
    case ReachField::BeddingFactor:
        return u"Współczynnik podłoża Bf [%]"_s;
    case ReachField::Compaction:
        return u"Zagęszczenie gruntu wokół rury wg ZMP [%]"_s;
    case ReachField::TrafficClass:
        return u"Ruch kołowy"_s;
    case ReachField::SafetyFactor:
        return u"Współczynnik bezpieczeństwa F"_s;
    case ReachField::PipeType:
        return u"Typ rury"_s;
    case ReachField::DiameterMm:
        return u"Średnica zewnętrzna rury [mm]"_s;
    case ReachField::SN:
        return u"Sztywność obwodowa SN [kPa]"_s;
    case ReachField::YoungModulus:
        return u"Moduł Younga rury [MPa]"_s;
    case ReachField::ShortLimit:
        return u"Limit ugięcia krótkotrwałego [%]"_s;
    case ReachField::LongLimit:
        return u"Limit ugięcia długotrwałego [%]"_s;
    }
    // The switch has no default, so a compiler can warn when a new field has no label; until it
    // gets one, its label is empty.
    return {};
}

QString FieldValueText(ReachField field, double value)
{
    switch (field) {
    case ReachField::SoilType1:
    case ReachField::SoilType2:
    case ReachField::SoilType3:
        return RowName(SoilTypes, value);
    case ReachField::InstallationType:
        return RowName(InstallationTypes, value);
    case ReachField::BeddingType:
        return RowName(BeddingTypes, value);
    case ReachField::PipeType:
        return RowName(PipeTypes, value);
    case ReachField::TrafficClass:
        return TrafficName(value);
    case ReachField::HasWater:
        return value != 0 ? u"tak"_s : u"nie"_s;
    // Plain quantities end here with up to three decimals and no trailing zeros. A new field that
    // holds a catalogue row needs its own case above, or the report prints the row number instead
    // of the name.
    default:
        return ReportNumber(value, 3, true);
    }
}

QString ReachName(const SewerLine &line, std::size_t reach)
{
    // Reach i runs from manhole i to manhole i + 1, so reach 0 of the starter line is "S1 – S2".
    // An index past the last manhole gives "?" instead of reading outside the vector.
    const auto name = [&](std::size_t i) {
        return i < line.Manholes.size() ? QString::fromStdString(line.Manholes[i].Name) : u"?"_s;
    };
    return name(reach) + u" – "_s + name(reach + 1);
}

QString EndName(ReachEnd end)
{
    return end == ReachEnd::Start ? u"początek"_s : u"koniec"_s;
}

// The reference points into `result` and is valid only as long as that object lives.
const Check &CheckOf(const ReachResult &result, CheckKind kind)
{
    switch (kind) {
    case CheckKind::InitialDeflection:
        return result.InitialDeflection;
    case CheckKind::LongTermDeflection:
        return result.LongTermDeflection;
    case CheckKind::Cohesive:
        return result.Cohesive;
    case CheckKind::Loose:
        // Loose leaves the switch for the return at the end, so there is a check to refer to on
        // every path.
        break;
    }
    return result.Loose;
}

// Writes "value > limit" without testing Exceeded, so the caller must have done so, as
// FailureParagraph() does.
QString CheckFailureText(const ReachResult &result, CheckKind kind)
{
    const Check &check = CheckOf(result, kind);
    const QString unit = CheckUnit(kind);
    // One arg() call with all the texts fills the places in a single pass, so the percent sign
    // inside the unit is not taken for another place marker.
    return u"%1 %2%3 > %4%3 (%5)"_s.arg(CheckName(kind), ReportNumber(check.Value, 2), unit,
                                        ReportNumber(check.Limit, 2), EndName(check.Governing));
}

QString NotComputedText(const ReachResult &result)
{
    switch (result.Issue) {
    case ReachIssue::CoverNotPositive:
        return u"wierzch rury na poziomie terenu lub ponad nim"_s;
    case ReachIssue::ChainageNotIncreasing:
        return u"pikietaż nie rośnie od studni do studni"_s;
    case ReachIssue::InvalidInput:
        return u"niedopuszczalna wartość danych (%1)"_s.arg(QString::fromStdString(result.Field));
    case ReachIssue::CalculationError:
        return u"błąd obliczeń zmiennoprzecinkowych (%1)"_s.arg(
            QString::fromStdString(result.Field));
    default: // the remarks of computed reaches never come here
        break;
    }
    // Issues without a Polish text of their own fall back to the reason carried by the result.
    return QString::fromStdString(result.Reason);
}

QStringList ConclusionParagraphs(const SewerLine &line, const std::vector<ReachResult> &results)
{
    QStringList failing, notComputed;
    for (const ReachResult &r : results) {
        // Computed is tested first, so a reach without a result is listed with its reason and
        // never counted as failing.
        if (!r.Computed)
            notComputed << u"Odcinka %1 nie obliczono: %2."_s.arg(ReachName(line, r.Index),
                                                                  NotComputedText(r));
        else if (r.Fails())
            failing << FailureParagraph(line, r);
    }
    // This must come before the summary: with no results both lists are empty, and the text would
    // claim that all 0 reaches meet the conditions.
    if (results.empty())
        return {u"Linia nie ma żadnego odcinka: potrzeba co najmniej dwóch studni."_s};
    QStringList out;
    if (failing.isEmpty() && notComputed.isEmpty())
        out << u"Wszystkie odcinki linii (%1) spełniają warunki ugięcia i nośności ze względu "
               u"na wyboczenie."_s.arg(results.size());
    else if (failing.isEmpty())
        out << u"Wszystkie obliczone odcinki spełniają warunki ugięcia i nośności ze względu "
               u"na wyboczenie; %1 z %2 odcinków nie obliczono."_s.arg(notComputed.size())
                   .arg(results.size());
    else
        out << u"Warunków nie spełnia %1 z %2 odcinków linii:"_s.arg(failing.size())
                   .arg(results.size());
    // The summary sentence comes first, then the failing reaches, then those not computed. With 2
    // failing and 1 not computed out of 10, it says 2 of 10 and three paragraphs follow.
    return out + failing + notComputed;
}
