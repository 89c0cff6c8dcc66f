/*
 * Draws into or assigns an ImageView's picture, grabs the widget and compares single pixels, with
 * the picture at its own size and stretched.
 */
#include "widgets/imageview.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace
{

TEST(ImageView, KeepsWhatWasDrawnIntoItsCanvas)
{
    ImageView view;
    view.resize(86, 40);
    EXPECT_EQ(view.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    QImage &canvas = view.Canvas();
    EXPECT_EQ(canvas.size(), QSize(86, 40));
    EXPECT_EQ(canvas.pixelColor(85, 39), QColor(Qt::white));
    {
        // The block ends the painter before the canvas is read or the widget is grabbed.
        QPainter painter(&canvas);
        painter.setPen(Qt::red);
        painter.drawLine(0, 20, 85, 20);
    }
    view.resize(120, 60); // the picture keeps its size
    EXPECT_EQ(view.Canvas().size(), QSize(86, 40));
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(85, 20), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(85, 19), QColor(Qt::white));
}

TEST(ImageView, StretchScalesThePictureToTheWidget)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::blue);
    picture.setPixelColor(1, 0, Qt::green);
    ImageView view;
    view.resize(196, 61);
    view.SetPicture(picture);
    view.SetStretch(true);
    const QImage shown = view.grab().toImage();
    // 196 columns over 2 picture pixels give 98 each, so column 10 lies in the blue half and 185
    // in the green.
    EXPECT_EQ(shown.pixelColor(10, 50), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(185, 50), QColor(Qt::green));
}

} // namespace
