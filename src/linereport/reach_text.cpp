/*
 * Turns the computed result of one reach into Polish text for display. CheckOf picks one of the
 * four checks out of a result, and the value, limit and line texts go through it, so they read the
 * same record. ReachSummary stacks those lines under the reach's name, or stops early with the
 * reason when nothing was computed.
 */
#include "linereport/reach_text.h"

#include "linereport/decimal_text.h"

using namespace sewer;

namespace
{

bool IsDeflection(CheckKind kind)
{
    return kind == CheckKind::InitialDeflection || kind == CheckKind::LongTermDeflection;
}

// Utilisation is a fraction, so 0.87 prints as 87%. The suffix follows the Exceeded flag and not
// the printed number: 1.004 can read 100% and still say "przekroczenie". One arg call fills all
// six places at once, so a % inside an inserted text is not taken for a placeholder.
QString CheckLine(const QString &label, const ReachResult &result, CheckKind kind,
                  const QString &unit)
{
    const Check &check = CheckOf(result, kind);
    return QStringLiteral(u"%1: %2 / %3 %4 (%5%6)")
        .arg(label, CheckValueText(result, kind), CheckLimitText(result, kind), unit,
             DecimalText(check.Utilisation * 100.0, 0),
             check.Exceeded ? QStringLiteral(u"%, przekroczenie") : QStringLiteral(u"%"));
}

} // namespace

// The reference points into result and must not outlive it.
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
        break;
    }
    return result.Loose;
}

QString CheckValueText(const ReachResult &result, CheckKind kind)
{
    return ResultValueText(IsDeflection(kind) ? ResultQuantity::Deflection : ResultQuantity::Load,
                           CheckOf(result, kind).Value);
}

QString CheckLimitText(const ReachResult &result, CheckKind kind)
{
    return ResultValueText(IsDeflection(kind) ? ResultQuantity::Deflection
                                              : ResultQuantity::AdmissibleLoad,
                           CheckOf(result, kind).Limit);
}

QString ReachIssueText(const ReachResult &result)
{
    return QString::fromStdString(DescribePl(result));
}

QString ReachName(const SewerLine &line, std::size_t reach)
{
    // The last manhole starts no reach: with three manholes, 0 and 1 have names and 2 gives an
    // empty text.
    if (reach + 1 >= line.Manholes.size())
        return {};
    return QString::fromStdString(line.Manholes[reach].Name) + QStringLiteral(u" – ") +
           QString::fromStdString(line.Manholes[reach + 1].Name);
}

QString ReachSummary(const SewerLine &line, const ReachResult &result)
{
    // result.Index selects the manholes, so line must be the one the result was computed from.
    QString text = QStringLiteral(u"Odcinek %1, L = %2 m")
                       .arg(ReachName(line, result.Index), DecimalText(result.Length, 2));
    if (!result.Computed)
        return text + QStringLiteral(u"\nNie obliczono: ") + ReachIssueText(result);
    text += QStringLiteral(u"\nPrzykrycie: %1 m / %2 m")
                .arg(DecimalText(result.Ends[0].Cover, 2), DecimalText(result.Ends[1].Cover, 2));
    text += u'\n' + CheckLine(QStringLiteral(u"Ugięcie początkowe"), result,
                              CheckKind::InitialDeflection, QStringLiteral(u"%"));
    text += u'\n' + CheckLine(QStringLiteral(u"Ugięcie długotrwałe"), result,
                              CheckKind::LongTermDeflection, QStringLiteral(u"%"));
    text += u'\n' + CheckLine(QStringLiteral(u"Obciążenie / Pmax zwięzłe"), result,
                              CheckKind::Cohesive, QStringLiteral(u"kPa"));
    text += u'\n' + CheckLine(QStringLiteral(u"Obciążenie / Pmax luźne"), result, CheckKind::Loose,
                              QStringLiteral(u"kPa"));
    if (!result.Notes.empty())
        text += QStringLiteral(u"\nUwagi: ") + QString::fromStdString(DescribePl(result));
    return text;
}
