#include "line_monkey_texts.h"

#include "lineui/line_columns.h"

#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>

using namespace sewer;

namespace
{

int Uniform(std::mt19937 &rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool Chance(std::mt19937 &rng, double p)
{
    return std::bernoulli_distribution(p)(rng);
}

const std::array<const char16_t *, 16> kJunk{u"abc", u"1,2,3", u"--5",  u"1e",   u" ",     u"12 m",
                                             u"½",   u"NaN",   u"inf",  u"0x10", u"1.5.2", u",",
                                             u"ąę",  u"1e39",  u"=1+2", u"1 000"};

// The plausible range of a column: the manhole's own numbers about a line near 100 m above
// datum, the overrides about the line's start values.
std::pair<double, double> RangeOf(int column)
{
    switch (column) {
    case kChainageColumn:
        return {0, 1000};
    case kGroundColumn:
        return {95, 110};
    case kBottomColumn:
    case kStartBottomColumn:
    case kEndBottomColumn:
        return {88, 105};
    default:
        break;
    }
    switch (FieldOfColumn(column)) {
    case ReachField::UnitWeight1:
    case ReachField::UnitWeight2:
    case ReachField::UnitWeight3:
        return {10, 25};
    case ReachField::LayerBottom1:
    case ReachField::LayerBottom2:
        return {0.2, 8};
    case ReachField::WaterLevel:
        return {85, 110};
    case ReachField::InstallationFactor:
    case ReachField::BeddingFactor:
        return {0, 10};
    case ReachField::SafetyFactor:
        return {1, 3};
    case ReachField::DiameterMm:
        return {110, 1200};
    case ReachField::SN:
        return {0.5, 32};
    case ReachField::YoungModulus:
        return {300, 4000};
    default:
        return {0.5, 30};
    }
}

// A number in [low, high] with 0 to 3 decimals and at most seven significant digits.
TypedText Number(std::mt19937 &rng, double low, double high)
{
    const int decimals = Uniform(rng, 0, 3);
    const double scale = std::pow(10.0, decimals);
    double value = std::uniform_real_distribution<double>(low, high)(rng);
    value = std::round(value * scale) / scale;
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    double read = 0;
    std::from_chars(buffer.data(), end, read);
    if (Chance(rng, 0.6))
        text.replace(u'.', u',');
    return {text, read};
}

} // namespace

TypedText NumberFor(std::mt19937 &rng, int column)
{
    const auto [low, high] = RangeOf(column);
    // Now and then far outside: a slip of the finger, a negative value, a zero.
    if (Chance(rng, 0.1))
        return Number(rng, -2 * high, 3 * high);
    return Number(rng, low, high);
}

TypedText CellTextFor(std::mt19937 &rng, int column)
{
    const int roll = Uniform(rng, 0, 99);
    if (roll < 8)
        return {
            QString::fromUtf16(kJunk[static_cast<std::size_t>(Uniform(rng, 0, kJunk.size() - 1))]),
            std::nullopt};
    if (roll < 13)
        return {QString(), std::nullopt};
    if (column == kNameColumn)
        return {QStringLiteral(u"S%1").arg(Uniform(rng, 1, 99)), std::nullopt};
    const std::vector<Choice> &choices = ColumnChoices(column);
    if (!choices.empty()) {
        const Choice &choice = choices[static_cast<std::size_t>(
            Uniform(rng, 0, static_cast<int>(choices.size()) - 1))];
        return {Chance(rng, 0.7) ? choice.Text : QString::number(choice.Value), choice.Value};
    }
    return NumberFor(rng, column);
}

QString BlockFor(std::mt19937 &rng, int column, int rows, bool heading)
{
    const int width = Uniform(rng, 1, 6);
    QStringList lines;
    if (heading) {
        QStringList titles;
        for (int c = 0; c < width && column + c < kColumnCount; ++c)
            titles << ColumnTitle(column + c);
        lines << titles.join(u'\t');
    }
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        // A ragged row: shorter or longer than the others, as a spreadsheet's selection may give.
        const int cellsInRow = Chance(rng, 0.2) ? Uniform(rng, 1, width + 3) : width;
        for (int c = 0; c < cellsInRow; ++c)
            cells << (column + c < kColumnCount ? CellTextFor(rng, column + c).Text
                                                : QStringLiteral(u"x"));
        lines << cells.join(u'\t');
    }
    return lines.join(Chance(rng, 0.3) ? QStringLiteral(u"\r\n") : QStringLiteral(u"\n")) +
           (Chance(rng, 0.5) ? QStringLiteral(u"\n") : QString());
}

QString PanelText(std::mt19937 &rng, double low, double high)
{
    if (Chance(rng, 0.1))
        return QString::fromUtf16(
            kJunk[static_cast<std::size_t>(Uniform(rng, 0, kJunk.size() - 1))]);
    if (Chance(rng, 0.1))
        return Number(rng, low - (high - low), high * 2).Text;
    return Number(rng, low, high).Text;
}
