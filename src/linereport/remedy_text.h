#pragma once
// What would make a reach pass, in the words the window and the report use: the lightest
// sufficient SN class and the band of pipe-bottom levels at an end, decimal comma, no locale.

#include "line/depth_band.h"
#include "line/sn_choice.h"

#include <QString>

// The class in kPa ("8"), "brak" when even the stiffest fails, "niemonotoniczne" when the
// results do not grow with the class; empty for a reach not computed.
QString SnChoiceText(const sewer::SnChoice &choice);

// The passing pipe-bottom levels to the millimetre, "101,230–103,450", several intervals joined
// by "; "; "brak" when no depth passes, empty when the band could not be searched.
QString DepthBandText(const sewer::DepthBand &band);
