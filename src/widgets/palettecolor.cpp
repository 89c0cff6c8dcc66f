/*
 * Copies the widget's palette, changes one role and sets it back.
 */
#include "widgets/palettecolor.h"

#include <QWidget>

void SetPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
}
