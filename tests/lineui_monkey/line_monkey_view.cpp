// What the window shows against what the document holds: every cell of the manhole table, the
// defaults panel's numbers, and the profile's red reaches, read from the drawing's pixels.
#include "line_monkey.h"
#include "line_monkey_numbers.h"

#include "lineui/field_spin_box.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>

using namespace sewer;

namespace
{

bool HoldsFloat(int column)
{
    // The order matters: FieldOfColumn is asked only once the column is known to hold an override.
    return IsOverrideColumn(column) && HeldAsFloat(FieldOfColumn(column));
}

// Red, or red under the selected reach's translucent band.
bool IsRed(QRgb pixel)
{
    // The limits leave room for blending: (220, 60, 90) still counts as red, (255, 120, 120) does
    // not.
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

} // namespace

// What an empty cell of a reach's row shows in its place: the level its reach takes from the
// manholes, the line's default of an override; nothing for a manhole's own cells.
std::optional<double> LineMonkey::ShownInstead(int row, int column) const
{
    const auto reach = static_cast<std::size_t>(row);
    if (column == kStartBottomColumn)
        return ReachBottomLevels(Doc().Line(), reach).Start;
    if (column == kEndBottomColumn)
        return ReachBottomLevels(Doc().Line(), reach).End;
    if (IsOverrideColumn(column))
        return FieldValue(Doc().Line().Defaults, FieldOfColumn(column));
    return std::nullopt;
}

// Each cell shows what the document holds: a name or an unreadable text as it is, a number that
// reads back to the value (the line's default in an empty override), with no float noise.
void LineMonkey::CheckCells()
{
    const QAbstractItemModel *model = SourceModel("manholes");
    if (model->rowCount() != Rows()) {
        Fault("manhole table", std::to_string(model->rowCount()) + " rows for " +
                                   std::to_string(Rows()) + " manholes");
        return;
    }
    for (int row = 0; row < Rows(); ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            const CellState state = Doc().Cell(row, column);
            const QString text = model->index(row, column).data().toString();
            const std::string where = "row " + std::to_string(row + 1) + " " +
                                      ColumnTitle(column).toStdString() + " \"" +
                                      text.toStdString() + "\"";
            if (column == kNameColumn || state.Unreadable) {
                if (text != state.Text)
                    Fault("manhole table", where + " for \"" + state.Text.toStdString() + "\"");
                continue;
            }
            std::optional<double> value = state.Value;
            if (!value && row + 1 < Rows())
                value = ShownInstead(row, column);
            if (!value)
                continue;
            if (IsNoise(text, *value, HoldsFloat(column)))
                Fault("float noise", where);
            bool shows = false;
            for (const Choice &choice : ColumnChoices(column))
                shows = shows || (choice.Value == *value && choice.Text == text);
            if (const std::optional<double> read = ShownNumber(text))
                shows = shows || (HoldsFloat(column)
                                      ? static_cast<float>(*read) == static_cast<float>(*value)
                                      : *read == *value);
            if (!shows)
                Fault("manhole table", where + " for " + std::to_string(*value));
        }
    }
}

// A field of the defaults panel that is not being typed in shows the line's default.
void LineMonkey::CheckPanel()
{
    // Pairs a spin box's object name with the default it edits. The loop uses the found widget at
    // once, so each name must match a FieldSpinBox in the window.
    static const std::array<std::pair<const char *, ReachField>, 11> kFields{{
        {"unitWeight1", ReachField::UnitWeight1},
        {"unitWeight2", ReachField::UnitWeight2},
        {"unitWeight3", ReachField::UnitWeight3},
        {"bottom1", ReachField::LayerBottom1},
        {"bottom2", ReachField::LayerBottom2},
        {"waterLevel", ReachField::WaterLevel},
        {"diameter", ReachField::DiameterMm},
        {"sn", ReachField::SN},
        {"youngModulus", ReachField::YoungModulus},
        {"shortLimit", ReachField::ShortLimit},
        {"longLimit", ReachField::LongLimit},
    }};
    for (const auto &[name, field] : kFields) {
        auto *spin = m_window->findChild<FieldSpinBox *>(QString::fromLatin1(name));
        if (spin->hasFocus())
            continue;
        const double value = FieldValue(Doc().Line().Defaults, field);
        const QString text = spin->text();
        const std::optional<double> read = ShownNumber(text);
        // Fields held as double may differ by half a unit of the second decimal: 12.344 may show
        // as 12.34 (0.004 off) but not as 12.35 (0.006 off). The small relative term absorbs
        // rounding in the subtraction.
        const bool same =
            read &&
            (HeldAsFloat(field) ? static_cast<float>(*read) == static_cast<float>(value)
                                : std::abs(*read - value) <= 0.005 + std::abs(value) * 1e-12);
        const std::string where = std::string(name) + " \"" + text.toStdString() + "\"";
        if (!same)
            Fault("panel", where + " for " + std::to_string(value));
        if (IsNoise(text, value, HeldAsFloat(field)))
            Fault("float noise", where);
    }
}

// In the profile as drawn now, a reach shown wide enough and clear of the others is red exactly
// when it fails a check.
void LineMonkey::CheckProfile()
{
    const SewerLine &line = Doc().Line();
    const std::vector<ReachResult> &results = Doc().Results();
    // Result i belongs to the reach between manholes i and i + 1, so there must be one result
    // fewer than manholes; otherwise the indices below would not line up.
    if (line.Manholes.size() < 2 || results.size() + 1 != line.Manholes.size())
        return;
    // RGB32 stores each pixel as one 32-bit word, which lets the scan lines be read as QRgb below.
    const QImage image = m_profile->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto [from, to] = m_profile->ShownRange();
    // The frame is worked out again from the widget's font, rectangle and shown range. The pixel
    // columns below are right only while it matches the frame used for the drawing.
    const ProfileFrame frame = FitProfile(QFontMetricsF(m_profile->font(), m_profile),
                                          QRectF(m_profile->rect()), line, from, to);
    const auto spanOf = [&](std::size_t i) {
        const double a = frame.Map(line.Manholes[i].Chainage, 0).x();
        const double b = frame.Map(line.Manholes[i + 1].Chainage, 0).x();
        // Chainages need not rise from one manhole to the next, so the ends are put in order here.
        return std::pair(std::min(a, b), std::max(a, b));
    };
    const int top = static_cast<int>(frame.Plot.top()) + 1;
    const int bottom = static_cast<int>(frame.Plot.bottom()) - 1;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto [lo, hi] = spanOf(i);
        // Only the middle half of the reach is looked at, away from its ends and kept 2 pixels
        // inside the plot: a span from 100 to 180 gives 120 to 160. A reach outside the plot comes
        // out with a negative width and is skipped with the narrow ones.
        const double x0 = std::max(lo + 0.25 * (hi - lo), frame.Plot.left() + 2);
        const double x1 = std::min(hi - 0.25 * (hi - lo), frame.Plot.right() - 2);
        if (x1 - x0 < 3)
            continue;
        bool clear = true;
        for (std::size_t j = 0; j < results.size() && clear; ++j) {
            const auto [lo2, hi2] = spanOf(j);
            // Another reach's red inside the strip would be taken for this one's. For a strip from
            // 120 to 160, every other reach must end by 118 or start at 162 or later.
            clear = j == i || hi2 <= x0 - 2 || lo2 >= x1 + 2;
        }
        if (!clear)
            continue;
        int red = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
            const auto *scan = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1) && x < image.width(); ++x)
                red += IsRed(scan[x]) ? 1 : 0;
        }
        // A single red pixel makes the reach count as red, and a mismatch is a fault in both
        // directions.
        if ((red > 0) != results[i].Fails())
            Fault("profile",
                  "reach " + std::to_string(i + 1) +
                      (red > 0 ? " drawn red, and it passes" : " not red, and it fails"));
    }
}
