/*
 * Puts the outcome of two searches into words: "brak" when nothing passes, an empty text when
 * nothing was computed.
 */
#include "linereport/remedy_text.h"

#include "linereport/decimal_text.h"

using namespace sewer;

QString SnChoiceText(const SnChoice &choice)
{
    switch (choice.Outcome) {
    case SnOutcome::Found:
        // A whole class prints without decimals, another with one: 8 gives "8", 12.5 gives "12,5".
        return DecimalText(choice.Lightest,
                           choice.Lightest == static_cast<int>(choice.Lightest) ? 0 : 1);
    case SnOutcome::None:
        return QStringLiteral(u"brak");
    case SnOutcome::NotMonotone:
        return QStringLiteral(u"niemonotoniczne");
    case SnOutcome::NotComputed:
        break;
    }
    return {};
}

QString DepthBandText(const DepthBand &band)
{
    // Tested before the intervals, so that a band not searched does not read as "brak".
    if (!band.Computed)
        return {};
    if (band.Intervals.empty())
        return QStringLiteral(u"brak");
    QString text;
    for (const LevelInterval &interval : band.Intervals) {
        if (!text.isEmpty())
            text += QStringLiteral(u"; ");
        text += DecimalText(LevelMetres(interval.Low), 3) + u'–' +
                DecimalText(LevelMetres(interval.High), 3);
    }
    return text;
}
