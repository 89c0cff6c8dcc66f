#pragma once
// The colours of the line program, kept in one place: the profile drawing, the results and the
// window's cell marks. Text, grid and failing red are the printed reports' own.

#include "report/reportcolours.h"

#include <QColor>

namespace LineColours
{
inline constexpr QColor Text = ReportColours::Text;
inline constexpr QColor Axis{80, 80, 80};
inline constexpr QColor Grid = ReportColours::Shade;
inline constexpr QColor Ground{120, 84, 48};
inline constexpr QColor Soil{245, 236, 214};
inline constexpr QColor Water{30, 110, 220};
inline constexpr QColor Pipe{150, 170, 190};
inline constexpr QColor PipeEdge{40, 50, 60};
inline constexpr QColor Failing = ReportColours::Failing;
inline constexpr QColor NotComputed{160, 160, 160};
inline constexpr QColor Manhole{255, 255, 255};
// The band of pipe-bottom levels that pass: a light translucent green-grey that leaves the ground
// and the pipe readable through it, with a darker edge that survives a grey print.
inline constexpr QColor BandFill{70, 140, 90, 60};
inline constexpr QColor BandEdge{40, 100, 60};
inline constexpr QColor Selection{255, 200, 0, 90};
inline constexpr QColor BadCell{255, 215, 215};
inline constexpr QColor OutsideRange{255, 236, 170}; // a value the window's fields would not take
} // namespace LineColours
