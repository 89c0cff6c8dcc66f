#pragma once
// The palette of the line window: a fixed light Fusion palette whatever the desktop theme says,
// so that the drawing's colours and the red marks always read on it.

#include "linereport/line_colours.h"

#include <QPalette>

QPalette LinePalette();
