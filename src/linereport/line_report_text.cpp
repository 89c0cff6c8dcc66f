/*
 * Turns the inputs, check results and outcome of a sewer line into the Polish texts of the report.
 * Numbers pass through ReportNumber, and inputs that are catalogue rows become names. A failed
 * check is worded by CheckFailureText, those wordings are joined into one paragraph per failing
 * reach, and ConclusionParagraphs puts these after a sentence on the whole line. The functions
 * keep no state between calls.
 */
#include "linereport/line_report_text.h"

#include "engine/tables.h"
#include "linereport/decimal_text.h"
#include "linereport/reach_text.h"

#include <cmath>

using namespace sewer;

using namespace Qt::StringLiterals;

namespace
{

// Catalogue names begin with a blank, as the pickers list them; the report writes them plain.
template <typename Table> QString RowName(const Table &table, double row)
{
    // The range and whole-number tests come before the cast, which is undefined for a double that
    // does not fit. A negative row, a fraction or NaN fails them and is named as missing: 1.5
    // gives "wiersz 1,5 (brak w katalogu)".
    if (row >= 0 && row < static_cast<double>(table.size()) && row == std::floor(row))
        return QString::fromUtf8(table[static_cast<std::size_t>(row)].Name).trimmed();
    return u"wiersz %1 (brak w katalogu)"_s.arg(ReportNumber(row, 3, true));
}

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

// The unit brings its own leading blank, because CheckFailureText sets it directly behind the
// number.
QString CheckUnit(CheckKind kind)
{
    return kind == CheckKind::Cohesive || kind == CheckKind::Loose ? u" kPa"_s : u" %"_s;
}

// Expects a reach with at least one exceeded check; otherwise the sentence would end in an empty
// list.
QString FailureParagraph(const SewerLine &line, const ReachResult &result)
{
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
    QString text = DecimalText(value, decimals);
    // Only zeros behind a comma may go, or 500 would shrink to 5. "2,000" becomes "2," and then
    // "2"; a tiny negative value leaves "-0", which loses its sign.
    if (trim && text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
        if (text == u"-0"_s)
            return u"0"_s;
    }
    return text;
}

QString FieldLabel(ReachField field)
{
    return QString::fromUtf8(Info(field).NamePl);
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
    default:
        return ReportNumber(value, 3, true);
    }
}

QString EndName(ReachEnd end)
{
    return end == ReachEnd::Start ? u"początek"_s : u"koniec"_s;
}

QString CheckFailureText(const ReachResult &result, CheckKind kind)
{
    const Check &check = CheckOf(result, kind);
    const QString unit = CheckUnit(kind);
    return u"%1 %2%3 > %4%3 (%5)"_s.arg(CheckName(kind), CheckValueText(result, kind), unit,
                                        CheckLimitText(result, kind), EndName(check.Governing));
}

QStringList ConclusionParagraphs(const SewerLine &line, const std::vector<ReachResult> &results)
{
    QStringList failing, notComputed;
    for (const ReachResult &r : results) {
        // Tested before Fails(), so an uncomputed reach is listed as such and never among the
        // failing ones.
        if (!r.Computed)
            notComputed << u"Odcinka %1 nie obliczono: %2."_s.arg(ReachName(line, r.Index),
                                                                  ReachIssueText(r));
        else if (r.Fails())
            failing << FailureParagraph(line, r);
    }
    // Without this return both lists would be empty and the line would be reported as passing with
    // 0 reaches.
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
    // The sentence on the whole line comes first, then the failing reaches, then the uncomputed
    // ones, each group in the order of `results`.
    return out + failing + notComputed;
}
