#pragma once
// The look of the program's windows: their font and the named colours of the design. Each colour
// is applied once, where the control that carries it is built or coloured.

#include <QColor>
#include <QFont>

namespace Colors
{

inline const QColor WindowBlue(0, 76, 186);      // main window background, the logo's ink
inline const QColor DepthPanel(247, 201, 172);   // depth panels, the scale strip, the logo's soil
inline const QColor Pipe(238, 155, 106);         // the pipe circle
inline const QColor ProfileLabel(255, 253, 232); // the profile grid and its labels
inline const QColor DialogBackground(250, 225, 170); // the stiffness dialog once shown
inline const QColor Aqua(0, 255, 255);
inline const QColor Teal(0, 128, 128);
inline const QColor Blue(0, 0, 255);
inline const QColor Red(255, 0, 0);
inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);

} // namespace Colors

// The window font of both windows: a sans serif 11 pixels high.
QFont WindowFont();
// The light edge colour of 3-D elements: background of the panels and the result labels.
QColor Color3DLight();
// The pale yellow of the heading strips.
QColor InfoBackground();

// The program's own style and light palette for the whole application: the design's colours and
// its texts stay readable whatever the desktop's theme (a dark one would whiten the texts).
void UseProgramLook();
