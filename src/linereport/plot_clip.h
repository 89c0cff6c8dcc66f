#pragma once
// Drawing of lines and areas that may reach far beyond the plot: a zoomed-in view of a long line
// or a mistyped level puts points millions of pixels away, and Qt's raster engine then takes
// seconds per repaint. What lies beyond `near` (a rectangle round the clipped plot) is cut off
// first, which changes no pixel inside the plot; anything closer is drawn as it is.

#include <QPolygonF>
#include <QRectF>

class QPainter;

void DrawNearPolyline(QPainter &painter, const QPolygonF &points, const QRectF &near);
void DrawNearPolygon(QPainter &painter, const QPolygonF &polygon, const QRectF &near);
