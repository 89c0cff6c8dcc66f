/*
 * Paints a Shape over a parent of a known colour and checks single pixels of the result. Render
 * puts the caller's shape into a temporary parent and grabs just the shape's rectangle, so image
 * coordinates start at the shape's top left corner. The tests compare exact colours, which tell
 * outline, fill and see-through pixels apart.
 */
#include "widgets/shape.h"

#include <QTest>
#include <gtest/gtest.h>

namespace
{

const QColor kParent(255, 253, 232);
const QColor kBlack(0, 0, 0);

// Renders the shape over a parent of a known colour, so that transparent pixels show it.
QImage Render(Shape &shape, const QRect &geometry)
{
    QWidget parent;
    // right() is x + width - 1, so a shape 20 wide at 0 gets a parent 29 wide and lies fully
    // inside it.
    parent.resize(geometry.right() + 10, geometry.bottom() + 10);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, kParent);
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    shape.setParent(&parent);
    shape.setGeometry(geometry);
    const QImage image = parent.grab(geometry).toImage();
    // A QWidget deletes its children, and the shape belongs to the caller, so it must leave before
    // parent is destroyed.
    shape.setParent(nullptr);
    return image;
}

struct PixelCase {
    int x;
    int y;
    QColor color;
};

TEST(Shape, ThreePixelLineIsOutlineFillOutline)
{
    Shape line(Shape::Kind::Rectangle);
    line.SetBrushColor(QColor(0, 0, 255));
    const QImage image = Render(line, QRect(0, 0, 90, 3));
    for (int x = 0; x < 90; ++x) {
        SCOPED_TRACE(x);
        const QColor middle = x == 0 || x == 89 ? kBlack : QColor(0, 0, 255);
        EXPECT_EQ(image.pixelColor(x, 0), kBlack);
        EXPECT_EQ(image.pixelColor(x, 1), middle);
        EXPECT_EQ(image.pixelColor(x, 2), kBlack);
    }
}

TEST(Shape, CircleFitsItsBoxWithTheOutlineInside)
{
    Shape circle(Shape::Kind::Circle);
    const QColor pipe(238, 155, 106);
    circle.SetBrushColor(pipe);
    const QImage image = Render(circle, QRect(0, 0, 20, 20));
    // The box corners lie outside the circle and show the parent; (2,10) is already fill, so the
    // outline there is at most two pixels wide.
    const PixelCase cases[] = {
        {0, 10, kBlack},   {19, 10, kBlack}, {10, 0, kBlack},  {10, 19, kBlack},
        {10, 10, pipe},    {2, 10, pipe},    {17, 10, pipe},   {0, 0, kParent},
        {19, 19, kParent}, {19, 0, kParent}, {0, 19, kParent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(image.pixelColor(c.x, c.y), c.color);
    }
}

TEST(Shape, HatchLeavesItsGapsTransparent)
{
    Shape ground(Shape::Kind::Rectangle);
    const QColor teal(0, 128, 128);
    ground.SetBrushColor(teal);
    ground.SetBrushStyle(Qt::BDiagPattern);
    const QImage image = Render(ground, QRect(0, 0, 90, 6));
    int hatch = 0;
    int gaps = 0;
    // Rows 1 to 4 and columns 1 to 88 leave out the outline.
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 89; ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_TRUE(c == teal || c == kParent) << x << "," << y;
            (c == teal ? hatch : gaps)++;
        }
    EXPECT_GT(hatch, 0);
    EXPECT_GT(gaps, hatch);
    // "/": going right, the hatch of the next row lies one column to the left.
    for (int x = 2; x < 88; ++x)
        if (image.pixelColor(x, 2) == teal) {
            EXPECT_EQ(image.pixelColor(x - 1, 3), teal) << x;
        }
}

} // namespace
