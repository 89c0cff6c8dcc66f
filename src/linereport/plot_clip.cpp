/*
 * Draws polylines and polygons after cutting them to a given rectangle, but only when some point
 * lies outside it. Polylines are cut segment by segment through Inside, polygons as a whole by
 * Qt's intersection.
 */
#include "linereport/plot_clip.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

namespace
{

bool ReachesFar(const QPolygonF &points, const QRectF &near)
{
    return std::any_of(points.begin(), points.end(),
                       [&near](const QPointF &p) { return !near.contains(p); });
}

// The part of the segment a-b inside `r` (Liang-Barsky); nothing when it misses it.
std::optional<QLineF> Inside(const QPointF &a, const QPointF &b, const QRectF &r)
{
    const QPointF d = b - a;
    const std::array<std::pair<double, double>, 4> edges{{{-d.x(), a.x() - r.left()},
                                                          {d.x(), r.right() - a.x()},
                                                          {-d.y(), a.y() - r.top()},
                                                          {d.y(), r.bottom() - a.y()}}};
    // The kept part runs from a + t0 * d to a + t1 * d. Edges being entered (p < 0) raise t0,
    // edges being left lower t1: from x = -10 to 30 with edges at 0 and 20, t0 = 0.25 and t1 =
    // 0.75.
    double t0 = 0.0, t1 = 1.0;
    for (const auto &[p, q] : edges) {
        // The segment runs parallel to this edge: the sign of q alone decides, and a division by
        // zero is avoided.
        if (p == 0.0) {
            if (q < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(a + t0 * d, a + t1 * d);
}

} // namespace

void DrawNearPolyline(QPainter &painter, const QPolygonF &points, const QRectF &near)
{
    if (!ReachesFar(points, near)) {
        painter.drawPolyline(points);
        return;
    }
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        if (const std::optional<QLineF> part = Inside(points[i], points[i + 1], near))
            painter.drawLine(*part);
}

void DrawNearPolygon(QPainter &painter, const QPolygonF &polygon, const QRectF &near)
{
    painter.drawPolygon(ReachesFar(polygon, near) ? polygon.intersected(QPolygonF(near)) : polygon);
}
