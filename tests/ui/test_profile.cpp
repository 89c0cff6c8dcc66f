// The soil profile picture: grid and scale pixels, the shapes' geometry and colours, their
// stacking, the pipe circle's size, the track bars' ticks and bands.
#include "fixture.h"

#include "widgets/bevelpanel.h"
#include "widgets/imageview.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QImage>
#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

// Checks the soil profile in two ways: by grabbing widgets into images and reading single pixels,
// and by asking the widgets for geometry, colour, stacking and track bar state. The expected
// numbers share one scale of 475 / 11.5, about 41.3 pixels per metre. Positions inside Panel6 are
// 2 more than in its grid image, which lies inset by that much. Tests that move a bar, enter a
// diameter or pick a layer count then check how the shapes follow.
const QColor kGridBackground(255, 253, 232);
const QColor kScaleBackground(247, 201, 172);

// The grid rows of the ground surface and of every metre down to 10 m, in the grid image.
const int kGridRows[] = {41, 82, 123, 165, 206, 247, 289, 330, 371, 413, 454};
// The scale's ticks of 1 m above ground down to -10 m, in the scale image.
const int kScaleTicks[] = {11, 52, 93, 134, 176, 217, 258, 300, 341, 382, 424, 465};

QColor Pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Lightness runs from 0 to 255. The scale background has (247 + 172) / 2, about 209, so it counts
// as light, while ticks and digits fall below 128.
bool IsDark(const QColor &color)
{
    return color.lightness() < 128;
}

// Whether any dark pixel lies in the rectangle (both ends included).
bool AnyDark(const QImage &image, int left, int top, int right, int bottom)
{
    // Only rows are clamped, for bands that start above the image, such as 11 - 20 = -9 at the
    // first tick. Columns must lie inside the image.
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = left; x <= right; ++x)
            if (IsDark(Pixel(image, x, y)))
                return true;
    return false;
}

} // namespace

class ProfileTest : public WindowTest
{
protected:
    TrackBar *Bar(const char *name) const { return Find<TrackBar>(name); }
    Shape *ShapeNamed(const char *name) const { return Find<Shape>(name); }
    // Relative to the parent widget, so for shapes and labels it counts from the top of Panel6,
    // not of the grid image.
    int Top(const char *name) const { return Find(name)->y(); }

    // Types a diameter and confirms it with Enter.
    void EnterDiameter(const char *text)
    {
        Type("Esred", QString::fromUtf8(text));
        Press(Qt::Key_Return);
    }

    // Qt keeps child widgets in stacking order, the lowest first, and raising one moves it to the
    // end. Hidden children are listed too.
    QStringList PanelStacking() const
    {
        QStringList names;
        for (const QObject *child : Find("Panel6")->children())
            if (child->isWidgetType())
                names << child->objectName();
        return names;
    }
};

TEST_F(ProfileTest, GridRowsAndColumnsLieInsetInTheProfilePanel)
{
    // Only the grid image: the shapes and labels would cover parts of it.
    for (QObject *child : Find("Panel6")->children())
        if (child->isWidgetType() && child->objectName() != u"Image1")
            static_cast<QWidget *>(child)->hide();
    const QImage panel = Find("Panel6")->grab().toImage();
    const QColor line = Color3DLight();
    constexpr int inset = 2;
    // A row is the whole part of the metres below the image top times the scale: the ground lies
    // one metre down at 41, the next metre at 82.6, so 82. The pixels above and below must be
    // background, which makes the line exactly one pixel thick.
    for (const int row : kGridRows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Pixel(panel, inset + 10, inset + row), line);
        EXPECT_EQ(Pixel(panel, inset + 85, inset + row), line);
        EXPECT_EQ(Pixel(panel, inset + 10, inset + row - 1), kGridBackground);
        EXPECT_EQ(Pixel(panel, inset + 10, inset + row + 1), kGridBackground);
    }
    for (const int column : {22, 44, 66}) {
        SCOPED_TRACE(column);
        // None of these rows is a horizontal grid line, so the colour can only come from the
        // column. 0 and 470 show that it runs beyond the first and last grid row.
        for (const int row : {0, 100, 470}) {
            EXPECT_EQ(Pixel(panel, inset + column, inset + row), line);
        }
        EXPECT_EQ(Pixel(panel, inset + column + 1, inset + 100), kGridBackground);
    }
    // The fourth column at 88 falls outside the image: nothing but background at its right edge.
    EXPECT_EQ(Pixel(panel, inset + 85, inset + 100), kGridBackground);
    EXPECT_EQ(Pixel(panel, inset + 1, inset + 100), kGridBackground);
}

TEST_F(ProfileTest, ScaleTicksAndNumbersStandAtTheirAnchors)
{
    const QImage scale = Find("Image2")->grab().toImage();
    // Each tick from the second on lies 11 rows lower than the grid row of the same depth: ground
    // is 52 here and 41 in the grid.
    for (std::size_t i = 0; i < std::size(kScaleTicks); ++i) {
        const int row = kScaleTicks[i];
        SCOPED_TRACE(row);
        EXPECT_TRUE(IsDark(Pixel(scale, 20, row)));
        EXPECT_TRUE(IsDark(Pixel(scale, 26, row)));
        EXPECT_EQ(Pixel(scale, 27, row), kScaleBackground) << "the tick stops 3 pixels short";
        EXPECT_EQ(Pixel(scale, 23, row - 1), kScaleBackground);
        EXPECT_EQ(Pixel(scale, 23, row + 1), kScaleBackground);
        // The number's top-left corner lies 6 rows above the tick, at 7 (at 2 for -10).
        const bool last = i + 1 == std::size(kScaleTicks);
        EXPECT_TRUE(AnyDark(scale, 2, row - 6, 19, row + 7));
        // Only the number of the last tick, -10, starts far enough left to put dark pixels into
        // columns 0 to 6, so the result must equal the flag.
        EXPECT_EQ(AnyDark(scale, 0, row - 6, 6, row + 7), last);
        // The band above the number must be empty. For the tick at 52 it covers rows 32 to 45,
        // clear of the previous number, which ends by row 18.
        EXPECT_FALSE(AnyDark(scale, 0, row - 20, 19, row - 7));
    }
    EXPECT_EQ(Pixel(scale, 100, 200), kScaleBackground);
}

TEST_F(ProfileTest, ShapesAndLabelsStandWhereTheStartPutsThem)
{
    // The layer lines are 3 high and centred on their grid row: Sh_w1 at 2 m has its middle at 124
    // + 1 = 125, which is row 123 plus the inset of 2. The circle ends at 270 + 20 = 290, the top
    // of Sh_w3.
    const struct {
        const char *name;
        QRect geometry; // width and height 0: a label, which sizes to its text
    } cases[] = {
        {"Shape1", {0, 38, 90, 6}},      {"Sh_w1", {0, 124, 90, 3}},
        {"Sh_w2", {0, 207, 90, 3}},      {"Sh_w3", {0, 290, 90, 3}},
        {"Sh_woda", {0, 372, 90, 3}},    {"Sh_rura", {36, 270, 20, 20}},
        {"Grunt_label", {57, 24, 0, 0}}, {"L_w1", {5, 77, 0, 0}},
        {"L_w2", {5, 161, 0, 0}},        {"L_w3", {5, 244, 0, 0}},
        {"L_podl", {5, 294, 0, 0}},      {"L_woda", {57, 376, 0, 0}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QWidget *widget = Find(row.name);
        EXPECT_EQ(widget->pos(), row.geometry.topLeft());
        if (row.geometry.width() > 0) {
            EXPECT_EQ(widget->size(), row.geometry.size());
        }
    }
    const struct {
        const char *name;
        QColor color;
        Qt::BrushStyle style;
    } fills[] = {
        {"Shape1", QColor(0, 128, 128), Qt::BDiagPattern},
        {"Sh_w1", QColor(0, 0, 255), Qt::SolidPattern},
        {"Sh_w2", QColor(0, 0, 255), Qt::SolidPattern},
        {"Sh_w3", QColor(255, 0, 0), Qt::SolidPattern},
        {"Sh_woda", QColor(0, 255, 255), Qt::SolidPattern},
        {"Sh_rura", QColor(238, 155, 106), Qt::SolidPattern},
    };
    for (const auto &row : fills) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShapeNamed(row.name)->BrushColor(), row.color);
        EXPECT_EQ(ShapeNamed(row.name)->BrushStyle(), row.style);
    }
    for (const char *label : {"Grunt_label", "L_w1", "L_w2", "L_w3", "L_podl", "L_woda"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(Label(label)->palette().color(QPalette::Window), kGridBackground);
        // Without the fill a label would not paint its Window colour, and the grid lines would run
        // through its text.
        EXPECT_TRUE(Label(label)->autoFillBackground());
    }
    EXPECT_FLOAT_EQ(form1->ScaleStep, 475 / 11.5f);
}

TEST_F(ProfileTest, WaterLineCentresOnTheGridRowOfEveryMetre)
{
    const int tops[] = {42, 83, 124, 166, 207, 248, 290, 331, 372, 414, 455};
    // The order matters: the loop must end at 0, because the stacking check below is about the
    // water line lying on the ground line.
    for (int metre = 10; metre >= 0; --metre) {
        SCOPED_TRACE(metre);
        Bar("TBWoda")->SetPosition(metre * 100);
        EXPECT_EQ(Top("Sh_woda"), tops[metre]);
        EXPECT_EQ(Top("Sh_woda") + 1, kGridRows[metre] + 2) << "middle row on the grid row";
        // Directly under the 3 pixel line. Moving the bar to 8 m gives 375, one less than the 376
        // at which the label stands at the start.
        EXPECT_EQ(Top("L_woda"), tops[metre] + 3);
    }
    // At 0 the water line lies over the ground line's lowest rows; the ground line stays above.
    const QStringList stacking = PanelStacking();
    EXPECT_LT(stacking.indexOf(u"Sh_woda"), stacking.indexOf(u"Shape1"));
}

TEST_F(ProfileTest, PipeCircleSizeFollowsTheDiameter)
{
    // The size is the whole part of the diameter in metres times the scale, but at least 4: 500
    // gives 20.65, so 20, while 32 would give 1. The left edge is 46 less half the size in whole
    // pixels: 46 - 41 / 2 = 26.
    const struct {
        const char *diameter;
        int size;
        int left;
    } cases[] = {
        {"32", 4, 44},   {"110", 4, 44},   {"160", 6, 43},
        {"500", 20, 36}, {"1000", 41, 26}, {"1900", 78, 7},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.diameter);
        EnterDiameter(row.diameter);
        EXPECT_EQ(form1->PipeSizePx, row.size);
        // The circle stands on the top edge of the Sh_w3 line, so it grows upwards when the
        // diameter does.
        EXPECT_EQ(Find("Sh_rura")->geometry(),
                  QRect(row.left, Top("Sh_w3") - row.size, row.size, row.size));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProfileTest, StackingPutsTheCircleAndTrenchLabelOnTop)
{
    EXPECT_EQ(PanelStacking(),
              QStringList({u"Image1"_qs, u"Sh_woda"_qs, u"Shape1"_qs, u"L_woda"_qs, u"L_w1"_qs,
                           u"Sh_w1"_qs, u"Sh_w2"_qs, u"L_w2"_qs, u"L_w3"_qs, u"Grunt_label"_qs,
                           u"Sh_rura"_qs, u"Sh_w3"_qs, u"L_podl"_qs}));
    // With one layer its line comes up over the hidden layers' labels, under circle and label.
    Pick("CB1", 0);
    EXPECT_EQ(PanelStacking(),
              QStringList({u"Image1"_qs, u"Sh_woda"_qs, u"Shape1"_qs, u"L_woda"_qs, u"L_w1"_qs,
                           u"Sh_w2"_qs, u"L_w2"_qs, u"L_w3"_qs, u"Grunt_label"_qs, u"Sh_w3"_qs,
                           u"Sh_w1"_qs, u"Sh_rura"_qs, u"L_podl"_qs}));
}

TEST_F(ProfileTest, TicksMarkEveryMetreAndPaintingAgainAddsNone)
{
    form1->repaint();
    // One tick per 100 positions. The end at 1000 is not in the list.
    const QList<int> metres{0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    for (const char *name : {"TB1", "TB2", "TB3", "TBWoda"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Bar(name)->Ticks(), metres);
    }
    form1->repaint();
    EXPECT_EQ(Bar("TB1")->Ticks(), metres);
}

TEST_F(ProfileTest, BandsMarkEachLayerAndHiddenBarsKeepTheirs)
{
    const auto band = [this](const char *name) {
        return std::pair(Bar(name)->SelStart(), Bar(name)->SelEnd());
    };
    EXPECT_EQ(band("TB1"), std::pair(0, 200));
    EXPECT_EQ(band("TB2"), std::pair(200, 400));
    EXPECT_EQ(band("TB3"), std::pair(400, 600));
    // Equal ends mean no band: the water bar marks a level, not a layer.
    EXPECT_EQ(band("TBWoda"), std::pair(0, 0));
    Pick("CB1", 0);
    // The single layer now reaches down to 600, where the third one ended. The bars of the other
    // two layers are not updated.
    EXPECT_EQ(band("TB1"), std::pair(0, 600));
    EXPECT_EQ(band("TB2"), std::pair(200, 400));
    EXPECT_EQ(band("TB3"), std::pair(400, 600));
}
