#include "linereport/profile_painter.h"

#include "engine/tables.h"
#include "linereport/decimal_text.h"
#include "linereport/line_colours.h"
#include "linereport/plot_clip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

using namespace sewer;

namespace
{

// Sizes of the drawing in units of the font height, so that they follow the device.
struct Metrics {
    double Line;  // font height
    double Char;  // average character width
    double Pen;   // line width
    double Thick; // ground and pipe edges
    double Tick;  // tick length
};

Metrics MeasureFont(const QFontMetricsF &fm)
{
    const double line = fm.height();
    return {line, fm.averageCharWidth(), line / 14.0, line / 8.0, line / 3.0};
}

// The smallest of 1, 2, 5 times a power of ten that is at least `least`.
double NiceStepAtLeast(double least)
{
    if (!(least > 0.0) || !std::isfinite(least))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= least * (1.0 - 1e-12))
            return factor * power;
    return 10.0 * power;
}

// The largest of 1, 2, 2.5, 5 times a power of ten that is at most `most`: the exaggerations a
// profile drawing is usually made with.
double NiceStepAtMost(double most)
{
    if (!(most > 0.0) || !std::isfinite(most))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (double factor : {5.0, 2.5, 2.0, 1.0})
        if (factor * power <= most * (1.0 + 1e-12))
            return factor * power;
    return power;
}

int DecimalsFor(double step)
{
    return step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// Calls `draw` with each multiple of `step` from `from` to `to` (a hair beyond, so the last tick
// is not lost to rounding). Ticks are counted as whole numbers: where the step is below the
// numbers' precision (a huge mistyped chainage) adding it would never pass the end. More ticks
// than a drawing can show are not drawn.
template <class Draw> void ForEachTick(double from, double to, double step, Draw draw)
{
    constexpr double kMostTicks = 10000;
    const double first = std::ceil(from / step);
    const double last = std::floor(to / step + 1e-9);
    if (!(last >= first) || last - first > kMostTicks)
        return;
    const auto count = static_cast<int>(last - first);
    for (int i = 0; i <= count; ++i)
        draw((first + i) * step);
}

bool InChainageOrder(const SewerLine &line)
{
    return std::is_sorted(
        line.Manholes.begin(), line.Manholes.end(),
        [](const Manhole &a, const Manhole &b) { return a.Chainage < b.Chainage; });
}

// Indices of the first and one past the last manhole that a chainage window needs: the ones
// inside it and one neighbour on each side, so reaches crossing the edges are drawn too. A line
// being edited may be out of chainage order; then every manhole is needed.
std::pair<std::size_t, std::size_t> VisibleManholes(const SewerLine &line, double from, double to)
{
    const auto &m = line.Manholes;
    if (!InChainageOrder(line))
        return {0, m.size()};
    auto first = std::lower_bound(m.begin(), m.end(), from,
                                  [](const Manhole &h, double c) { return h.Chainage < c; });
    auto last = std::upper_bound(m.begin(), m.end(), to,
                                 [](double c, const Manhole &h) { return c < h.Chainage; });
    std::size_t begin = static_cast<std::size_t>(first - m.begin());
    std::size_t end = static_cast<std::size_t>(last - m.begin());
    if (begin > 0)
        --begin;
    if (end < m.size())
        ++end;
    return {begin, end};
}

double ReachDiameter(const SewerLine &line, std::size_t reach)
{
    return Resolve(line.Defaults, line.Manholes[reach].Overrides).DiameterMm / 1000.0;
}

std::optional<double> ReachWater(const SewerLine &line, std::size_t reach)
{
    const ReachDesign design = Resolve(line.Defaults, line.Manholes[reach].Overrides);
    if (!design.HasWater)
        return std::nullopt;
    return design.WaterLevel;
}

enum class ReachLook { Passing, Failing, NotComputed };

ReachLook LookOf(const std::vector<ReachResult> &results, std::size_t reach)
{
    if (reach >= results.size() || !results[reach].Computed)
        return ReachLook::NotComputed;
    return results[reach].Fails() ? ReachLook::Failing : ReachLook::Passing;
}

// Keeps a point only where it lies a little to the right of the last one kept (and always the
// last): a long line seen whole has many manholes to a pixel, and filling polygons of
// thousands of sub-pixel points is what would make the repaint slow. A step at one chainage
// (two pipes meeting at different levels in a manhole) is kept, as it is what the drawing shows.
QPolygonF Thinned(const QPolygonF &points, double step)
{
    if (points.size() < 3)
        return points;
    QPolygonF kept;
    kept << points.front();
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        const QPointF &before = points[i - 1];
        const bool drop =
            points[i].x() == before.x() && std::abs(points[i].y() - before.y()) >= step;
        if (drop && kept.back() != before)
            kept << before;
        if (drop || points[i].x() - kept.back().x() >= step)
            kept << points[i];
    }
    kept << points.back();
    return kept;
}

// The levels of the pipes at manhole `i`: where the reach entering it ends and where the reach
// leaving it starts, each only where there is one.
struct PipesAt {
    std::optional<double> Entering;
    std::optional<double> Leaving;
    // Two pipes that meet at different levels: a drop, or a pipe leaving higher.
    bool Step() const { return Entering && Leaving && *Entering != *Leaving; }
};

PipesAt PipesAtManhole(const SewerLine &line, std::size_t i)
{
    PipesAt pipes;
    if (i > 0)
        pipes.Entering = ReachBottomLevels(line, i - 1).End;
    if (i + 1 < line.Manholes.size())
        pipes.Leaving = ReachBottomLevels(line, i).Start;
    return pipes;
}

// Round the plot, with the plot's own size to spare: geometry beyond it is cut before drawing.
QRectF Near(const ProfileFrame &f)
{
    return f.Plot.adjusted(-f.Plot.width(), -f.Plot.height(), f.Plot.width(), f.Plot.height());
}

void DrawGrid(QPainter &painter, const ProfileFrame &f, double chainageStep, double levelStep,
              const Metrics &m)
{
    painter.setPen(QPen(LineColours::Grid, m.Pen));
    ForEachTick(f.FromChainage, f.ToChainage, chainageStep, [&](double c) {
        const double x = f.Map(c, 0).x();
        painter.drawLine(QPointF(x, f.Plot.top()), QPointF(x, f.Plot.bottom()));
    });
    ForEachTick(f.LowLevel, f.HighLevel, levelStep, [&](double z) {
        const double y = f.Map(0, z).y();
        painter.drawLine(QPointF(f.Plot.left(), y), QPointF(f.Plot.right(), y));
    });
}

void DrawGround(QPainter &painter, const ProfileFrame &f, const SewerLine &line, std::size_t begin,
                std::size_t end, const Metrics &m)
{
    QPolygonF ground;
    for (std::size_t i = begin; i < end; ++i)
        ground << f.Map(line.Manholes[i].Chainage, line.Manholes[i].GroundLevel);
    if (ground.size() < 2)
        return;
    ground = Thinned(ground, m.Pen);
    QPolygonF soil = ground;
    soil << QPointF(ground.back().x(), f.Plot.bottom() + m.Line)
         << QPointF(ground.front().x(), f.Plot.bottom() + m.Line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LineColours::Soil);
    DrawNearPolygon(painter, soil, Near(f));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(LineColours::Ground, m.Thick));
    DrawNearPolyline(painter, ground, Near(f));
}

void DrawWater(QPainter &painter, const ProfileFrame &f, const SewerLine &line, std::size_t begin,
               std::size_t end, const Metrics &m)
{
    QPen pen(LineColours::Water, m.Thick, Qt::DashLine);
    painter.setPen(pen);
    for (std::size_t i = begin; i + 1 < end; ++i) {
        if (const auto level = ReachWater(line, i))
            DrawNearPolyline(painter,
                             QPolygonF{f.Map(line.Manholes[i].Chainage, *level),
                                       f.Map(line.Manholes[i + 1].Chainage, *level)},
                             Near(f));
    }
}

// One end's intervals as quadrilaterals from x0 to x1 at the end's own levels.
void AddFlatBand(std::vector<QPolygonF> &shapes, const ProfileFrame &f, double c0, double c1,
                 const DepthBand &band)
{
    for (const LevelInterval &i : band.Intervals)
        shapes.push_back(QPolygonF{f.Map(c0, LevelMetres(i.Low)), f.Map(c1, LevelMetres(i.Low)),
                                   f.Map(c1, LevelMetres(i.High)), f.Map(c0, LevelMetres(i.High))});
}

// The band of a stretch from chainage c0 to c1: the start's intervals joined to the end's where
// both ends have as many; otherwise each end's over its own half, as nothing says how intervals
// that split or merge would run between.
void AddReachBand(std::vector<QPolygonF> &shapes, const ProfileFrame &f, double c0, double c1,
                  const DepthBand &start, const DepthBand &end)
{
    const auto &s = start.Intervals;
    const auto &e = end.Intervals;
    if (s.size() == e.size()) {
        for (std::size_t k = 0; k < s.size(); ++k)
            shapes.push_back(
                QPolygonF{f.Map(c0, LevelMetres(s[k].Low)), f.Map(c1, LevelMetres(e[k].Low)),
                          f.Map(c1, LevelMetres(e[k].High)), f.Map(c0, LevelMetres(s[k].High))});
        return;
    }
    const double middle = (c0 + c1) / 2;
    AddFlatBand(shapes, f, c0, middle, start);
    AddFlatBand(shapes, f, middle, c1, end);
}

// The shaded band with its lower and upper edges. Reaches narrower than a line width are drawn
// as one stretch from the first one's start band to the last one's end band, so a long line
// seen whole asks for a few bands per pixel column, not for every reach.
void DrawBands(QPainter &painter, const ProfileFrame &f, const SewerLine &line, std::size_t begin,
               std::size_t end, const ReachBands &bands, const Metrics &m)
{
    const auto &h = line.Manholes;
    std::vector<QPolygonF> shapes;
    for (std::size_t first = begin; first + 1 < end;) {
        std::size_t last = first;
        const double x0 = f.Map(h[first].Chainage, 0).x();
        while (last + 2 < end && f.Map(h[last + 1].Chainage, 0).x() - x0 < m.Pen)
            ++last;
        AddReachBand(shapes, f, h[first].Chainage, h[last + 1].Chainage, bands(first)[0],
                     bands(last)[1]);
        first = last + 1;
    }
    painter.setBrush(LineColours::BandFill);
    painter.setPen(Qt::NoPen);
    for (const QPolygonF &shape : shapes)
        DrawNearPolygon(painter, shape, Near(f));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(LineColours::BandEdge, m.Pen));
    for (const QPolygonF &shape : shapes) {
        DrawNearPolyline(painter, QPolygonF{shape[0], shape[1]}, Near(f));
        DrawNearPolyline(painter, QPolygonF{shape[3], shape[2]}, Near(f));
    }
}

QBrush BrushOf(ReachLook look)
{
    switch (look) {
    case ReachLook::Failing:
        return LineColours::Failing;
    case ReachLook::NotComputed:
        return QBrush(LineColours::NotComputed, Qt::BDiagPattern);
    case ReachLook::Passing:
        break;
    }
    return LineColours::Pipe;
}

// The pipe as a band from bottom to crown, one polygon per run of reaches that look alike, so a
// long line stays a handful of drawing calls.
void DrawPipe(QPainter &painter, const ProfileFrame &f, const SewerLine &line,
              const std::vector<ReachResult> &results, std::size_t begin, std::size_t end,
              const Metrics &m)
{
    const auto &h = line.Manholes;
    std::size_t run = begin;
    while (run + 1 < end) {
        const ReachLook look = LookOf(results, run);
        std::size_t stop = run;
        QPolygonF bottom, crown;
        while (stop + 1 < end && LookOf(results, stop) == look) {
            const auto [c0, c1] = CrownLevels(line, stop);
            const ReachBottoms levels = ReachBottomLevels(line, stop);
            bottom << f.Map(h[stop].Chainage, levels.Start)
                   << f.Map(h[stop + 1].Chainage, levels.End);
            crown << f.Map(h[stop].Chainage, c0) << f.Map(h[stop + 1].Chainage, c1);
            ++stop;
        }
        bottom = Thinned(bottom, m.Pen);
        crown = Thinned(crown, m.Pen);
        QPolygonF band = bottom;
        std::reverse(crown.begin(), crown.end());
        band << crown;
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrushOf(look));
        DrawNearPolygon(painter, band, Near(f));
        std::reverse(crown.begin(), crown.end());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(look == ReachLook::Failing ? LineColours::Failing : LineColours::PipeEdge,
                 m.Pen * 1.5));
        DrawNearPolyline(painter, bottom, Near(f));
        DrawNearPolyline(painter, crown, Near(f));
        run = stop;
    }
}

// Inside a manhole where two pipes meet at different levels: the entering pipe's bottom from the
// left wall to the middle, down (or up) to the leaving pipe's, and on to the right wall.
void DrawStep(QPainter &painter, const ProfileFrame &f, double chainage, const PipesAt &pipes,
              double width, const Metrics &m)
{
    if (!pipes.Step())
        return;
    const double x = f.Map(chainage, 0).x();
    const double in = f.Map(chainage, *pipes.Entering).y();
    const double out = f.Map(chainage, *pipes.Leaving).y();
    const QPen pen = painter.pen();
    painter.setPen(QPen(LineColours::PipeEdge, m.Pen * 1.5));
    painter.drawPolyline(QPolygonF{QPointF(x - width / 2, in), QPointF(x, in), QPointF(x, out),
                                   QPointF(x + width / 2, out)});
    painter.setPen(pen);
}

void DrawManholes(QPainter &painter, const ProfileFrame &f, const SewerLine &line,
                  std::size_t begin, std::size_t end, const Metrics &m)
{
    const double width = m.Char * 0.8;
    // Where manholes crowd closer than their own width, they become plain lines.
    const double spacing = f.Plot.width() / std::max<double>(1.0, static_cast<double>(end - begin));
    painter.setPen(QPen(LineColours::PipeEdge, m.Pen));
    painter.setBrush(LineColours::Manhole);
    double last = -INFINITY;
    for (std::size_t i = begin; i < end; ++i) {
        const Manhole &hole = line.Manholes[i];
        const QPointF top = f.Map(hole.Chainage, hole.GroundLevel);
        const QPointF bottom = f.Map(hole.Chainage, hole.BottomLevel);
        // Manholes closer than two line widths would only blacken the same spot again.
        if (top.x() - last < 2 * m.Pen)
            continue;
        last = top.x();
        if (spacing > 2.0 * width) {
            painter.drawRect(QRectF(top.x() - width / 2, top.y(), width, bottom.y() - top.y()));
            DrawStep(painter, f, hole.Chainage, PipesAtManhole(line, i), width, m);
        } else {
            painter.drawLine(top, bottom);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// A label over a manhole: the manhole's x, the label's left edge and width. Labels are centred
// on their manhole where room allows; those that must be shown slide aside, still touching it.
struct Placed {
    std::size_t Manhole;
    double X;
    double Left;
    double Width;
};

// The manholes at the ends of failing reaches among `begin` to `end`.
std::vector<bool> FailingEnds(const std::vector<ReachResult> &results, std::size_t begin,
                              std::size_t end)
{
    std::vector<bool> ends(end - begin, false);
    for (std::size_t i = begin; i + 1 < end; ++i)
        if (i < results.size() && results[i].Fails())
            ends[i - begin] = ends[i + 1 - begin] = true;
    return ends;
}

bool InPlot(const ProfileFrame &f, double x)
{
    return x >= f.Plot.left() - 1 && x <= f.Plot.right() + 1;
}

// Labels that must be shown, left to right, `gap` apart (closer than the others may be, so that
// both ends of a short reach fit): each centred, or pushed right off the
// one before it; where that would leave its manhole, the one before slides left as far as it
// may (its right edge on its own manhole, clear of the one before it).
template <class Width>
std::vector<Placed> PlaceWanted(const ProfileFrame &f, const SewerLine &line, std::size_t begin,
                                std::size_t end, double gap, const Width &widthOf,
                                const std::vector<bool> &wanted)
{
    std::vector<Placed> placed;
    std::vector<double> floors; // the free room left of each placed label
    double free = -INFINITY;
    for (std::size_t i = begin; i < end; ++i) {
        const double x = f.Map(line.Manholes[i].Chainage, 0).x();
        if (!wanted[i - begin] || !InPlot(f, x))
            continue;
        const double w = widthOf(i);
        double left = std::max(x - w / 2, free);
        if (left > x && !placed.empty()) {
            Placed &before = placed.back();
            const double lowest = std::max(floors.back(), before.X - before.Width);
            const double shift = std::min(before.Left - lowest, left - x);
            if (shift > 0) {
                before.Left -= shift;
                left -= shift;
            }
        }
        if (left > x)
            continue;
        placed.push_back({i, x, left, w});
        floors.push_back(free);
        free = left + w + gap;
    }
    return placed;
}

// The other labels, centred, left to right where they fit clear of each other and of `taken`.
// Of the manholes in one pixel column only the first is tried: a line seen whole has hundreds of
// labels to each that fits, and measuring them all would make its repaint slow.
template <class Width>
std::vector<Placed> PlaceRest(const ProfileFrame &f, const SewerLine &line, std::size_t begin,
                              std::size_t end, double gap, const Width &widthOf,
                              const std::vector<bool> &wanted, const std::vector<Placed> &taken)
{
    std::vector<Placed> placed;
    double free = f.Plot.left() - 1e9;
    double tried = -INFINITY;
    std::size_t next = 0; // the first of `taken` not wholly left of the label tried
    for (std::size_t i = begin; i < end; ++i) {
        if (wanted[i - begin])
            continue;
        const double x = f.Map(line.Manholes[i].Chainage, 0).x();
        // A label centred left of the free room overlaps whatever its width.
        if (!InPlot(f, x) || x < free || std::floor(x) == tried)
            continue;
        tried = std::floor(x);
        const double w = widthOf(i);
        const double left = x - w / 2;
        while (next < taken.size() && taken[next].Left + taken[next].Width + gap <= left)
            ++next;
        const bool clear = next == taken.size() || left + w + gap <= taken[next].Left;
        if (left < free || !clear)
            continue;
        placed.push_back({i, x, left, w});
        free = left + w + gap;
    }
    return placed;
}

// The manholes whose labels fit without overlapping, in flow order: the ends of failing reaches
// first, so the reaches a designer looks for are always named, then the rest where room is left.
template <class Width>
std::vector<Placed> PlaceLabels(const ProfileFrame &f, const SewerLine &line,
                                const std::vector<ReachResult> &results, std::size_t begin,
                                std::size_t end, double gap, const Width &widthOf)
{
    const std::vector<bool> ends = FailingEnds(results, begin, end);
    std::vector<Placed> first = PlaceWanted(f, line, begin, end, gap / 3, widthOf, ends);
    std::vector<Placed> rest = PlaceRest(f, line, begin, end, gap, widthOf, ends, first);
    std::vector<Placed> all;
    all.reserve(first.size() + rest.size());
    std::merge(first.begin(), first.end(), rest.begin(), rest.end(), std::back_inserter(all),
               [](const Placed &a, const Placed &b) { return a.Manhole < b.Manhole; });
    return all;
}

QString ManholeName(const SewerLine &line, std::size_t i)
{
    return QString::fromStdString(line.Manholes[i].Name);
}

// Names in a row above the plot; a name that would overlap another is left out.
void DrawNames(QPainter &painter, const ProfileFrame &f, const SewerLine &line,
               const std::vector<ReachResult> &results, std::size_t begin, std::size_t end,
               const Metrics &m)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    painter.setPen(LineColours::Text);
    const auto width = [&](std::size_t i) { return fm.horizontalAdvance(ManholeName(line, i)); };
    for (const Placed &label : PlaceLabels(f, line, results, begin, end, m.Char, width))
        painter.drawText(QPointF(label.Left, f.Plot.top() - m.Line * 0.4),
                         ManholeName(line, label.Manhole));
}

QString LevelCaption(const ProfileFrame &f)
{
    return QStringLiteral(u"Rzędne [m n.p.m.], przewyższenie %1:1")
        .arg(DecimalText(f.Exaggeration, f.Exaggeration < 1.0 ? 1 : 0));
}

QString ChainageCaption()
{
    return QStringLiteral(u"Pikietaż [m]");
}

bool CaptionsSideBySide(const QFontMetricsF &fm, const ProfileFrame &f)
{
    return fm.horizontalAdvance(LevelCaption(f)) + 2 * fm.averageCharWidth() +
               fm.horizontalAdvance(ChainageCaption()) <=
           f.Plot.width();
}

void DrawAxes(QPainter &painter, const ProfileFrame &f, double chainageStep, double levelStep,
              const Metrics &m)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    painter.setPen(QPen(LineColours::Axis, m.Pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.Plot);
    const int cDecimals = DecimalsFor(chainageStep);
    ForEachTick(f.FromChainage, f.ToChainage, chainageStep, [&](double c) {
        const double x = f.Map(c, 0).x();
        painter.drawLine(QPointF(x, f.Plot.bottom()), QPointF(x, f.Plot.bottom() + m.Tick));
        const QString text = DecimalText(c, cDecimals);
        painter.drawText(
            QPointF(x - fm.horizontalAdvance(text) / 2, f.Plot.bottom() + m.Tick + fm.ascent()),
            text);
    });
    const int zDecimals = DecimalsFor(levelStep);
    ForEachTick(f.LowLevel, f.HighLevel, levelStep, [&](double z) {
        const double y = f.Map(0, z).y();
        painter.drawLine(QPointF(f.Plot.left() - m.Tick, y), QPointF(f.Plot.left(), y));
        const QString text = DecimalText(z, zDecimals);
        painter.drawText(QPointF(f.Plot.left() - m.Tick - m.Char * 0.5 - fm.horizontalAdvance(text),
                                 y + fm.ascent() / 2 - fm.descent() / 2),
                         text);
    });
    painter.setPen(LineColours::Text);
    for (const ProfileCaption &caption : PlaceCaptions(fm, f))
        painter.drawText(caption.Place.left(), caption.Place.top() + fm.ascent(), caption.Text);
}

// Levels the chainage window needs: grounds, bottoms, crowns and water of its manholes.
std::pair<double, double> LevelRange(const SewerLine &line, std::size_t begin, std::size_t end)
{
    double low = INFINITY, high = -INFINITY;
    for (std::size_t i = begin; i < end; ++i) {
        const Manhole &h = line.Manholes[i];
        low = std::min({low, h.BottomLevel, h.GroundLevel});
        high = std::max({high, h.GroundLevel, h.BottomLevel});
        if (i + 1 < end) {
            const auto [c0, c1] = CrownLevels(line, i);
            const ReachBottoms levels = ReachBottomLevels(line, i);
            low = std::min({low, levels.Start, levels.End});
            high = std::max({high, c0, c1});
            if (const auto water = ReachWater(line, i)) {
                low = std::min(low, *water);
                high = std::max(high, *water);
            }
        }
    }
    if (!std::isfinite(low) || !std::isfinite(high))
        return {0.0, 1.0};
    return {low, high};
}

// The frame with room for `captionLines` lines of captions under the chainage labels.
ProfileFrame FitFrame(const QFontMetricsF &font, const QRectF &area, const SewerLine &line,
                      double fromChainage, double toChainage, int captionLines)
{
    const Metrics m = MeasureFont(font);
    ProfileFrame f;
    f.CaptionLines = captionLines;
    // Room for the level labels on the left, names on top, chainage labels and captions below.
    f.Plot = area.adjusted(m.Char * 9 + m.Tick, m.Line * 1.6, -m.Char * 2,
                           -(m.Tick + m.Line * (1.3 + captionLines)));
    if (f.Plot.width() < 1 || f.Plot.height() < 1)
        f.Plot = QRectF(area.topLeft(),
                        QSizeF(std::max(1.0, area.width()), std::max(1.0, area.height())));
    if (!(toChainage > fromChainage))
        toChainage = fromChainage + 1.0;
    f.FromChainage = fromChainage;
    f.ToChainage = toChainage;
    const auto [begin, end] = VisibleManholes(line, fromChainage, toChainage);
    auto [low, high] = LevelRange(line, begin, end);
    const double span = std::max(high - low, 0.5) * 1.15;
    const double horizontal = f.Plot.width() / (toChainage - fromChainage); // units per metre
    const double vertical = f.Plot.height() / span;
    f.Exaggeration = NiceStepAtMost(vertical / horizontal);
    const double shown = f.Plot.height() / (horizontal * f.Exaggeration);
    const double middle = (low + high) / 2;
    f.LowLevel = middle - shown / 2;
    f.HighLevel = middle + shown / 2;
    return f;
}

// The rows of the data band: first the manholes', then the reaches'.
// Titles short enough for the level labels' margin; levels and lengths in metres.
constexpr std::array<const char16_t *, 9> kDataRows{u"Studnia",  u"Pikietaż", u"Teren",
                                                    u"Dno",      u"Zagłęb.",  u"Długość",
                                                    u"Spadek ‰", u"Średnica", u"Rura"};
constexpr std::size_t kManholeRows = 5;
constexpr std::size_t kReachRows = kDataRows.size() - kManholeRows;
constexpr std::size_t kOwnReachRows = 2; // length and slope; diameter and material go by runs
constexpr double kDataRowLines = 1.3;    // a row's height in font heights

// A figure of the pipes' bottoms at a manhole: the one level where the pipes meet at it, or the
// entering pipe's and the leaving one's, "98,40/97,90", where they differ.
template <class Figure> QString PipesValue(const PipesAt &pipes, double manhole, Figure figure)
{
    if (pipes.Step())
        return DecimalText(figure(*pipes.Entering), 2) + u'/' +
               DecimalText(figure(*pipes.Leaving), 2);
    return DecimalText(figure(pipes.Leaving.value_or(pipes.Entering.value_or(manhole))), 2);
}

QString ManholeValue(const SewerLine &line, std::size_t i, std::size_t row)
{
    const Manhole &hole = line.Manholes[i];
    switch (row) {
    case 1:
        return DecimalText(hole.Chainage, 2);
    case 2:
        return DecimalText(hole.GroundLevel, 2);
    case 3:
        return PipesValue(PipesAtManhole(line, i), hole.BottomLevel,
                          [](double level) { return level; });
    default:
        return PipesValue(PipesAtManhole(line, i), hole.BottomLevel,
                          [&](double level) { return hole.GroundLevel - level; });
    }
}

std::array<QString, 4> ReachValues(const SewerLine &line, std::size_t reach)
{
    const Manhole &a = line.Manholes[reach];
    const Manhole &b = line.Manholes[reach + 1];
    const ReachDesign design = Resolve(line.Defaults, a.Overrides);
    const double length = b.Chainage - a.Chainage;
    const ReachBottoms levels = ReachBottomLevels(line, reach);
    const QString slope =
        length > 0.0 ? DecimalText((levels.Start - levels.End) / length * 1000.0, 2) : QString();
    const bool known =
        design.PipeType >= 0 && static_cast<std::size_t>(design.PipeType) < PipeTypes.size();
    return {
        DecimalText(length, 2), slope,
        QStringLiteral(u"DN %1").arg(DecimalText(design.DiameterMm, 0)),
        known
            ? QString::fromUtf8(PipeTypes[static_cast<std::size_t>(design.PipeType)].Name).trimmed()
            : QString()};
}

void DrawDataGrid(QPainter &painter, const QRectF &band, const ProfileFrame &f, double row,
                  const Metrics &m)
{
    painter.setPen(QPen(LineColours::Axis, m.Pen));
    painter.setBrush(Qt::NoBrush);
    const QRectF table(band.left(), band.top(), f.Plot.right() - band.left(), band.height());
    painter.drawRect(table);
    for (std::size_t r = 1; r < kDataRows.size(); ++r) {
        const double y = band.top() + static_cast<double>(r) * row;
        painter.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
    }
    painter.drawLine(QPointF(f.Plot.left(), table.top()), QPointF(f.Plot.left(), table.bottom()));
    const QFontMetricsF fm(painter.font(), painter.device());
    painter.setPen(LineColours::Text);
    for (std::size_t r = 0; r < kDataRows.size(); ++r) {
        const QString title = fm.elidedText(QString::fromUtf16(kDataRows[r]), Qt::ElideRight,
                                            f.Plot.left() - band.left() - m.Char);
        painter.drawText(
            QPointF(band.left() + m.Char * 0.5,
                    band.top() + static_cast<double>(r) * row + fm.ascent() + (row - m.Line) / 2),
            title);
    }
}

// Text centred on x in row `r` of the band.
void DrawCell(QPainter &painter, const QFontMetricsF &fm, const QRectF &band, double row,
              std::size_t r, double x, const QString &text)
{
    painter.drawText(
        QPointF(x - fm.horizontalAdvance(text) / 2,
                band.top() + static_cast<double>(r) * row + fm.ascent() + (row - fm.height()) / 2),
        text);
}

void DrawManholeCells(QPainter &painter, const ProfileFrame &f, const QRectF &band, double row,
                      const SewerLine &line, const std::vector<ReachResult> &results,
                      std::size_t begin, std::size_t end, const Metrics &m)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    const auto width = [&](std::size_t i) {
        double w = fm.horizontalAdvance(ManholeName(line, i));
        for (std::size_t r = 1; r < kManholeRows; ++r)
            w = std::max(w, fm.horizontalAdvance(ManholeValue(line, i, r)));
        return w;
    };
    const double bottom = band.top() + static_cast<double>(kManholeRows) * row;
    for (const Placed &label : PlaceLabels(f, line, results, begin, end, m.Char, width)) {
        painter.setPen(QPen(LineColours::Grid, m.Pen));
        painter.drawLine(QPointF(label.X, bottom), QPointF(label.X, bottom + row * 0.3));
        painter.setPen(LineColours::Text);
        // A manhole at the drawing's edge keeps its figures whole inside the band.
        const double low = f.Plot.left() + label.Width / 2;
        const double middle = std::clamp(label.Left + label.Width / 2, low,
                                         std::max(low, f.Plot.right() - label.Width / 2));
        DrawCell(painter, fm, band, row, 0, middle, ManholeName(line, label.Manhole));
        for (std::size_t r = 1; r < kManholeRows; ++r)
            DrawCell(painter, fm, band, row, r, middle, ManholeValue(line, label.Manhole, r));
    }
}

// Diameter and material once over each run of reaches that share them, as profiles write them:
// one reach between two manholes is rarely wide enough for "DN 400". A failing reach is a run of
// its own, written in bold red.
void DrawPipeRuns(QPainter &painter, const ProfileFrame &f, const QRectF &band, double row,
                  const SewerLine &line, const std::vector<ReachResult> &results, std::size_t begin,
                  std::size_t end, const Metrics &m)
{
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont plain = painter.font();
    const auto failing = [&](std::size_t i) { return i < results.size() && results[i].Fails(); };
    // Each reach's pipe texts once per paint: the runs of both rows compare them.
    std::vector<std::array<QString, 4>> values;
    for (std::size_t i = begin; i + 1 < end; ++i)
        values.push_back(ReachValues(line, i));
    const auto value = [&](std::size_t i, std::size_t r) -> const QString & {
        return values[i - begin][r];
    };
    for (std::size_t r = kOwnReachRows; r < kReachRows; ++r) {
        std::size_t first = begin;
        while (first + 1 < end) {
            const QString &text = value(first, r);
            std::size_t last = first;
            while (last + 2 < end && !failing(first) && !failing(last + 1) &&
                   value(last + 1, r) == text)
                ++last;
            const double x0 = std::max(f.Map(line.Manholes[first].Chainage, 0).x(), f.Plot.left());
            const double x1 =
                std::min(f.Map(line.Manholes[last + 1].Chainage, 0).x(), f.Plot.right());
            painter.setFont(failing(first) ? bold : plain);
            painter.setPen(failing(first) ? LineColours::Failing : LineColours::Text);
            const QFontMetricsF cell(painter.font(), painter.device());
            if (x1 > x0 && cell.horizontalAdvance(text) + m.Char <= x1 - x0)
                DrawCell(painter, cell, band, row, kManholeRows + r, (x0 + x1) / 2, text);
            first = last + 1;
        }
    }
    painter.setFont(plain);
}

// A reach's values where they fit between its manholes; a failing reach's cells shaded red
// whatever its width, so it shows on a line seen whole.
void DrawReachCells(QPainter &painter, const ProfileFrame &f, const QRectF &band, double row,
                    const SewerLine &line, const std::vector<ReachResult> &results,
                    std::size_t begin, std::size_t end, const Metrics &m)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    const double top = band.top() + static_cast<double>(kManholeRows) * row;
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont plain = painter.font();
    QColor shade = LineColours::Failing;
    shade.setAlpha(50);
    double separator = -INFINITY; // the last reach boundary drawn
    for (std::size_t i = begin; i + 1 < end; ++i) {
        const double x0 = std::max(f.Map(line.Manholes[i].Chainage, 0).x(), f.Plot.left());
        const double x1 = std::min(f.Map(line.Manholes[i + 1].Chainage, 0).x(), f.Plot.right());
        if (x1 <= x0)
            continue;
        const bool failing = i < results.size() && results[i].Fails();
        if (failing)
            painter.fillRect(QRectF(x0, top, std::max(x1 - x0, m.Pen * 2),
                                    static_cast<double>(kReachRows) * row),
                             shade);
        // Boundaries closer than two line widths would only blacken the same spot again.
        if (x0 - separator >= 2 * m.Pen) {
            painter.setPen(QPen(LineColours::Grid, m.Pen));
            painter.drawLine(QPointF(x0, top), QPointF(x0, band.bottom()));
            separator = x0;
        }
        // Too narrow for the shortest value: no need to build them.
        if (x1 - x0 < m.Char * 5)
            continue;
        painter.setFont(failing ? bold : plain);
        const QFontMetricsF cell(painter.font(), painter.device());
        painter.setPen(failing ? LineColours::Failing : LineColours::Text);
        const std::array<QString, 4> values = ReachValues(line, i);
        for (std::size_t r = 0; r < kOwnReachRows; ++r)
            if (cell.horizontalAdvance(values[r]) + m.Char <= x1 - x0)
                DrawCell(painter, cell, band, row, kManholeRows + r, (x0 + x1) / 2, values[r]);
    }
    painter.setFont(plain);
    DrawPipeRuns(painter, f, band, row, line, results, begin, end, m);
}

} // namespace

double DataBandHeight(const QFontMetricsF &font)
{
    return font.height() * kDataRowLines * static_cast<double>(kDataRows.size());
}

std::pair<QRectF, QRectF> SplitForDataBand(const QFontMetricsF &font, const QRectF &area)
{
    const double height = DataBandHeight(font);
    // Squeezed, its rows would overwrite each other: the drawing keeps the room.
    if (height > area.height() / 2)
        return {area, QRectF()};
    return {area.adjusted(0, 0, 0, -height),
            QRectF(area.left(), area.bottom() - height, area.width(), height)};
}

void PaintDataBand(QPainter &painter, const ProfileFrame &frame, const QRectF &band,
                   const SewerLine &line, const std::vector<ReachResult> &results)
{
    if (band.isEmpty())
        return;
    const QFontMetricsF fm(painter.font(), painter.device());
    const Metrics m = MeasureFont(fm);
    const double row = band.height() / static_cast<double>(kDataRows.size());
    const auto [begin, end] = VisibleManholes(line, frame.FromChainage, frame.ToChainage);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(band);
    DrawDataGrid(painter, band, frame, row, m);
    painter.setClipRect(QRectF(frame.Plot.left(), band.top(), frame.Plot.width(), band.height()));
    DrawReachCells(painter, frame, band, row, line, results, begin, end, m);
    DrawManholeCells(painter, frame, band, row, line, results, begin, end, m);
    painter.restore();
}

std::vector<ProfileCaption> PlaceCaptions(const QFontMetricsF &fm, const ProfileFrame &f)
{
    const Metrics m = MeasureFont(fm);
    const double first = f.Plot.bottom() + m.Tick + m.Line;
    const QString levels = fm.elidedText(LevelCaption(f), Qt::ElideRight, f.Plot.width());
    std::vector<ProfileCaption> captions{
        {levels, QRectF(f.Plot.left(), first, fm.horizontalAdvance(levels), m.Line)}};
    const QString chainage = ChainageCaption();
    const double width = fm.horizontalAdvance(chainage);
    if (CaptionsSideBySide(fm, f))
        captions.push_back({chainage, QRectF(f.Plot.right() - width, first, width, m.Line)});
    else if (f.CaptionLines == 2)
        captions.push_back({chainage, QRectF(std::max(f.Plot.right() - width, f.Plot.left()),
                                             first + m.Line, width, m.Line)});
    return captions;
}

QPointF ProfileFrame::Map(double chainage, double level) const
{
    const double x =
        Plot.left() + (chainage - FromChainage) / (ToChainage - FromChainage) * Plot.width();
    const double y = Plot.bottom() - (level - LowLevel) / (HighLevel - LowLevel) * Plot.height();
    return {x, y};
}

double ProfileFrame::ChainageAt(double x) const
{
    return FromChainage + (x - Plot.left()) / Plot.width() * (ToChainage - FromChainage);
}

double ProfileFrame::LevelAt(double y) const
{
    return LowLevel + (Plot.bottom() - y) / Plot.height() * (HighLevel - LowLevel);
}

std::pair<double, double> LineChainageRange(const SewerLine &line)
{
    if (line.Manholes.empty())
        return {0.0, 100.0};
    const double first = line.Manholes.front().Chainage;
    const double last = line.Manholes.back().Chainage;
    const double margin = std::max(1.0, (last - first) * 0.02);
    return {first - margin, last + margin};
}

std::optional<std::size_t> ReachAtChainage(const SewerLine &line, double chainage)
{
    const auto &m = line.Manholes;
    if (!InChainageOrder(line)) {
        for (std::size_t i = 0; i + 1 < m.size(); ++i)
            if (std::min(m[i].Chainage, m[i + 1].Chainage) <= chainage &&
                chainage < std::max(m[i].Chainage, m[i + 1].Chainage))
                return i;
        return std::nullopt;
    }
    auto after = std::upper_bound(m.begin(), m.end(), chainage,
                                  [](double c, const Manhole &h) { return c < h.Chainage; });
    if (after == m.begin() || after == m.end())
        return std::nullopt;
    return static_cast<std::size_t>(after - m.begin()) - 1;
}

std::pair<double, double> CrownLevels(const SewerLine &line, std::size_t reach)
{
    const double d = ReachDiameter(line, reach);
    const ReachBottoms levels = ReachBottomLevels(line, reach);
    return {levels.Start + d, levels.End + d};
}

ProfileFrame FitProfile(QPainter &painter, const QRectF &area, const SewerLine &line,
                        double fromChainage, double toChainage)
{
    return FitProfile(QFontMetricsF(painter.font(), painter.device()), area, line, fromChainage,
                      toChainage);
}

ProfileFrame FitProfile(const QFontMetricsF &font, const QRectF &area, const SewerLine &line,
                        double fromChainage, double toChainage)
{
    ProfileFrame f = FitFrame(font, area, line, fromChainage, toChainage, 1);
    if (CaptionsSideBySide(font, f))
        return f;
    // The chainage caption takes a line of its own where the drawing can spare one.
    const ProfileFrame lower = FitFrame(font, area, line, fromChainage, toChainage, 2);
    return lower.Plot.height() >= MeasureFont(font).Line * 4 ? lower : f;
}

void PaintProfile(QPainter &painter, const ProfileFrame &frame, const SewerLine &line,
                  const std::vector<ReachResult> &results, std::optional<std::size_t> selected,
                  const ReachBands &bands)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    const Metrics m = MeasureFont(fm);
    const double chainageStep =
        NiceStepAtLeast((fm.horizontalAdvance(QStringLiteral(u"00000,0")) + m.Char * 2) *
                        (frame.ToChainage - frame.FromChainage) / frame.Plot.width());
    const double levelStep =
        NiceStepAtLeast(m.Line * 2 * (frame.HighLevel - frame.LowLevel) / frame.Plot.height());
    const auto [begin, end] = VisibleManholes(line, frame.FromChainage, frame.ToChainage);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(frame.Plot);
    DrawGrid(painter, frame, chainageStep, levelStep, m);
    if (selected && *selected + 1 < line.Manholes.size()) {
        const double x0 = frame.Map(line.Manholes[*selected].Chainage, 0).x();
        const double x1 = frame.Map(line.Manholes[*selected + 1].Chainage, 0).x();
        painter.fillRect(QRectF(x0, frame.Plot.top(), x1 - x0, frame.Plot.height()),
                         LineColours::Selection);
    }
    DrawGround(painter, frame, line, begin, end, m);
    if (bands && results.size() + 1 == line.Manholes.size())
        DrawBands(painter, frame, line, begin, end, bands, m);
    DrawWater(painter, frame, line, begin, end, m);
    DrawPipe(painter, frame, line, results, begin, end, m);
    DrawManholes(painter, frame, line, begin, end, m);
    painter.setClipping(false);
    DrawAxes(painter, frame, chainageStep, levelStep, m);
    DrawNames(painter, frame, line, results, begin, end, m);
    painter.restore();
}

void PaintProfileWithDataBand(QPainter &painter, const QRectF &area, const SewerLine &line,
                              const std::vector<ReachResult> &results)
{
    const auto [profile, band] =
        SplitForDataBand(QFontMetricsF(painter.font(), painter.device()), area);
    PaintProfile(painter, profile, line, results);
    const auto [from, to] = LineChainageRange(line);
    PaintDataBand(painter, FitProfile(painter, profile, line, from, to), band, line, results);
}

void PaintProfile(QPainter &painter, const QRectF &area, const SewerLine &line,
                  const std::vector<ReachResult> &results)
{
    const auto [from, to] = LineChainageRange(line);
    // Searched as the drawing asks: a long line seen whole needs a few reaches per pixel column.
    std::vector<std::optional<std::array<DepthBand, 2>>> searched(results.size());
    PaintProfile(painter, FitProfile(painter, area, line, from, to), line, results, std::nullopt,
                 [&](std::size_t reach) -> const std::array<DepthBand, 2> & {
                     if (!searched[reach])
                         searched[reach] = ReachDepthBands(line, results[reach]);
                     return *searched[reach];
                 });
}
