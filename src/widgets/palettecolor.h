#pragma once
// One colour role of one widget.

#include <QColor>
#include <QPalette>

class QWidget;

// Sets role to color in every colour group of widget's own palette, so a disabled widget keeps it.
void SetPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);
