#pragma once
// The colours of the line program: a fixed light Fusion palette for the window, and the few
// colours of the profile drawing and the results, kept in one place.

#include <QColor>
#include <QPalette>

// The light palette the window uses whatever the desktop theme says, so that the drawing's
// colours and the red marks always read on it.
QPalette LinePalette();

namespace LineColours
{
inline const QColor Text{0, 0, 0};
inline const QColor Axis{80, 80, 80};
inline const QColor Grid{225, 225, 225};
inline const QColor Ground{120, 84, 48};
inline const QColor Soil{245, 236, 214};
inline const QColor Water{30, 110, 220};
inline const QColor Pipe{150, 170, 190};
inline const QColor PipeEdge{40, 50, 60};
inline const QColor Failing{255, 0, 0}; // pure red, as the single-section window marks results
inline const QColor NotComputed{160, 160, 160};
inline const QColor Manhole{255, 255, 255};
inline const QColor Selection{255, 200, 0, 90};
inline const QColor BadCell{255, 215, 215};
inline const QColor OutsideRange{255, 236, 170}; // a value the window's fields would not take
} // namespace LineColours
