#pragma once
// The longitudinal profile of a sewer line drawn with QPainter: ground line, pipe bottom and
// crown, ground water, manholes with their names, chainage and level axes and the vertical
// exaggeration; reaches that fail a check in red; the band of pipe-bottom levels at which each
// reach's pipe would pass, shaded. Every size follows the painter's font as the
// painter's device measures it, so the same drawing is crisp on a screen at any scale and on a
// printer.

#include "line/depth_band.h"
#include "line/evaluate.h"
#include "line/line.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

// Where the line lies in the drawing: the plot rectangle inside the area and the chainage and
// level ranges it shows. Chainage grows to the right, level upwards.
struct ProfileFrame {
    QRectF Plot;
    double FromChainage = 0.0; // m, at Plot.left()
    double ToChainage = 1.0;   // m, at Plot.right()
    double LowLevel = 0.0;     // m above datum, at Plot.bottom()
    double HighLevel = 1.0;    // m above datum, at Plot.top()
    double Exaggeration = 1.0; // vertical scale over horizontal scale
    // Lines of captions below the chainage labels: the level caption with the chainage caption
    // beside it, or below it when they do not fit side by side; 1 with no room for a second
    // line, when the chainage caption is left out.
    int CaptionLines = 1;

    QPointF Map(double chainage, double level) const;
    double ChainageAt(double x) const;
    double LevelAt(double y) const;
};

// The frame that fits the chainage range [fromChainage, toChainage] of the line into `area`,
// room for the axes and their captions included (the captions never overlap), with a round
// exaggeration. The level range covers the manholes
// and the water of that range. Sizes come from the painter's font and device.
ProfileFrame FitProfile(QPainter &painter, const QRectF &area, const sewer::SewerLine &line,
                        double fromChainage, double toChainage);
// The same with the font as measured on the device the drawing will go to.
ProfileFrame FitProfile(const QFontMetricsF &font, const QRectF &area, const sewer::SewerLine &line,
                        double fromChainage, double toChainage);

// A caption under the chainage labels and where it goes (its text's box).
struct ProfileCaption {
    QString Text;
    QRectF Place;
};
// The level caption, and the chainage caption beside it, on a line of its own below it, or left
// out where `f` has no room for it (see ProfileFrame::CaptionLines).
std::vector<ProfileCaption> PlaceCaptions(const QFontMetricsF &fm, const ProfileFrame &f);

// The chainage range of the whole line, with a small margin at both ends.
std::pair<double, double> LineChainageRange(const sewer::SewerLine &line);

// Reach whose chainage span holds `chainage`, if any.
std::optional<std::size_t> ReachAtChainage(const sewer::SewerLine &line, double chainage);

// The crown level of reach `reach` at its start and end (its own bottom levels, ReachBottomLevels,
// plus the outside diameter).
std::pair<double, double> CrownLevels(const sewer::SewerLine &line, std::size_t reach);

// The bands of pipe-bottom levels at both ends of a reach (ReachDepthBands), by reach index. The
// drawing asks only for the reaches it shows, about two per pixel column of a line seen whole, so
// a caller may search them on demand and keep them.
using ReachBands = std::function<const std::array<sewer::DepthBand, 2> &(std::size_t reach)>;

// Draws the profile in `frame` (see FitProfile). `selected` reach, if any, gets a highlight;
// with `bands` the passing pipe-bottom levels are shaded, per reach from its start band to its
// end band.
void PaintProfile(QPainter &painter, const ProfileFrame &frame, const sewer::SewerLine &line,
                  const std::vector<sewer::ReachResult> &results,
                  std::optional<std::size_t> selected = std::nullopt, const ReachBands &bands = {});

// The data band that Polish longitudinal profiles carry under the drawing: per manhole its name,
// chainage, ground level, pipe-bottom level and depth (ground less bottom), both the entering and
// the leaving pipe's ("98,40/97,90") where they differ; per reach its length,
// slope, diameter and material, a failing reach's cells shaded and written red. Its columns line
// up with `frame`'s chainage: draw the profile with a frame fitted to the area above the band,
// then the band in a rectangle DataBandHeight tall and as wide as that area right below it (see
// PaintProfileWithDataBand). Where manholes crowd, values that would overlap are left out, but
// the ends of failing reaches always keep theirs.
double DataBandHeight(const QFontMetricsF &font);
void PaintDataBand(QPainter &painter, const ProfileFrame &frame, const QRectF &band,
                   const sewer::SewerLine &line, const std::vector<sewer::ReachResult> &results);
// The area of `area` left to the profile above the data band, and the band's own: empty, and
// drawn as nothing, where the band would take more than half of `area`.
std::pair<QRectF, QRectF> SplitForDataBand(const QFontMetricsF &font, const QRectF &area);

// Draws the whole line fitted to `area`, the bands searched for the reaches drawn.
void PaintProfile(QPainter &painter, const QRectF &area, const sewer::SewerLine &line,
                  const std::vector<sewer::ReachResult> &results);
// The same with the data band under the drawing, the whole fitted to `area`.
void PaintProfileWithDataBand(QPainter &painter, const QRectF &area, const sewer::SewerLine &line,
                              const std::vector<sewer::ReachResult> &results);
