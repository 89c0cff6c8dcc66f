#pragma once
// The colours of the printed reports: black text and rules, a light shade behind header rows,
// and the red that marks a failing result.

#include <QColor>

namespace ReportColours
{
inline constexpr QColor Text{0, 0, 0};
inline constexpr QColor Shade{225, 225, 225};
inline constexpr QColor Failing{255, 0, 0}; // pure red, as the single-section window marks results
} // namespace ReportColours
