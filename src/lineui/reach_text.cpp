/*
 * Builds the Polish texts about one reach from its evaluated result. ReachSummary joins the
 * reach's name, covers and four check lines, or stops at the reason when nothing was computed.
 */
#include "lineui/reach_text.h"

#include "lineui/number_text.h"

QString ReachIssueText(const ReachResult &result)
{
    return QString::fromStdString(DescribePl(result));
}

QString ReachName(const SewerLine &line, std::size_t reach)
{
    // The last manhole starts no reach: with three manholes, reaches 0 and 1 have names and 2
    // gives an empty text.
    if (reach + 1 >= line.Manholes.size())
        return {};
    return QString::fromStdString(line.Manholes[reach].Name) + QStringLiteral(u" – ") +
           QString::fromStdString(line.Manholes[reach + 1].Name);
}

namespace
{

QString CheckLine(const QString &label, const Check &check, int decimals, const QString &unit)
{
    // One arg call fills all places in a single pass, so a percent sign or digit in the inserted
    // texts is not taken for a place marker. A utilisation of 0.85 is shown as 85%.
    return QStringLiteral(u"%1: %2 / %3 %4 (%5%6)")
        .arg(label, DecimalText(check.Value, decimals), DecimalText(check.Limit, decimals), unit,
             DecimalText(check.Utilisation * 100.0, 0),
             check.Exceeded ? QStringLiteral(u"%, przekroczenie") : QStringLiteral(u"%"));
}

} // namespace

QString ReachSummary(const SewerLine &line, const ReachResult &result)
{
    QString text = QStringLiteral(u"Odcinek %1, L = %2 m")
                       .arg(ReachName(line, result.Index), DecimalText(result.Length, 2));
    // Covers and checks are read only for a computed reach.
    if (!result.Computed)
        return text + QStringLiteral(u"\nNie obliczono: ") + ReachIssueText(result);
    text += QStringLiteral(u"\nPrzykrycie: %1 m / %2 m")
                .arg(DecimalText(result.Ends[0].Cover, 2), DecimalText(result.Ends[1].Cover, 2));
    text += u'\n' + CheckLine(QStringLiteral(u"Ugięcie początkowe"), result.InitialDeflection, 2,
                              QStringLiteral(u"%"));
    text += u'\n' + CheckLine(QStringLiteral(u"Ugięcie długotrwałe"), result.LongTermDeflection, 2,
                              QStringLiteral(u"%"));
    text += u'\n' + CheckLine(QStringLiteral(u"Obciążenie / Pmax zwięzłe"), result.Cohesive, 1,
                              QStringLiteral(u"kPa"));
    text += u'\n' + CheckLine(QStringLiteral(u"Obciążenie / Pmax luźne"), result.Loose, 1,
                              QStringLiteral(u"kPa"));
    if (!result.Notes.empty())
        text += QStringLiteral(u"\nUwagi: ") + QString::fromStdString(DescribePl(result));
    return text;
}
