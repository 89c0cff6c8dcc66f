// The window's look on any desktop: readable texts under a light or a dark desktop palette, and
// pictures drawn at the screen's pixel ratio. ctest also runs these at screen scale 1,25 and 2.
#include "fixture.h"

#include "widgets/imageview.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>

namespace
{

double Luminance(const QColor &color)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
           0.0722 * channel(color.blue());
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as drawn: the background is the colour most pixels of the area have,
// the text the pixel that stands out most from it.
double TextContrast(const QImage &shot, const QRect &area)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect pixels(QPoint(qCeil(area.left() * ratio), qCeil(area.top() * ratio)),
                       QPoint(qFloor(area.right() * ratio), qFloor(area.bottom() * ratio)));
    std::map<QRgb, int> counts;
    if (pixels.isEmpty() || !shot.rect().contains(pixels)) {
        ADD_FAILURE() << "no pixels at " << area.x() << "," << area.y() << " in " << shot.width()
                      << "x" << shot.height() << " ratio " << ratio;
        return 0;
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[shot.pixel(x, y)];
    const QColor background =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    double most = 1;
    for (const auto &entry : counts)
        most = std::max(most, Contrast(background, QColor(entry.first)));
    return most;
}

// A desktop theme such as Adwaita:dark: light text on dark backgrounds.
QPalette DarkDesktop()
{
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(53, 53, 53)},      {QPalette::WindowText, Qt::white},
        {QPalette::Base, QColor(36, 36, 36)},        {QPalette::Text, Qt::white},
        {QPalette::Button, QColor(53, 53, 53)},      {QPalette::ButtonText, Qt::white},
        {QPalette::ToolTipBase, QColor(30, 30, 30)}, {QPalette::ToolTipText, Qt::white},
        {QPalette::Light, QColor(80, 80, 80)},       {QPalette::Dark, QColor(20, 20, 20)},
    };
    for (const auto &[role, color] : roles)
        dark.setColor(role, color);
    return dark;
}

} // namespace

class LookTest : public WindowTest
{
protected:
    struct Readable {
        const char *widget;
        int inset; // pixels of frame left out
    };

    // Every text a user reads, against what it is drawn on, at least 4.5:1.
    void ExpectReadableTexts()
    {
        const Readable cases[] = {
            {"Label19", 0},   {"Label31", 0}, {"Label39", 0}, {"L_cw1", 0}, {"Pps1", 1},
            {"Panel1", 1},    {"Panel9", 1},  {"ES1", 3},     {"Esred", 3}, {"Esn", 3},
            {"EWyn_Gsum", 3}, {"CW1", 3},     {"Koniec", 4},  {"L_w1", 0},  {"Grunt_label", 0},
        };
        ExpectReadable(cases);
    }

    template <std::size_t N> void ExpectReadable(const Readable (&cases)[N])
    {
        const QImage shot = form1->grab().toImage();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.widget);
            const QWidget *widget = Find(c.widget);
            const QRect area(widget->mapTo(form1.get(), QPoint(0, 0)), widget->size());
            EXPECT_GE(TextContrast(shot, area.adjusted(c.inset, c.inset, -c.inset, -c.inset)), 4.5);
        }
    }

    // The SN the stiffness dialog computed, in its disabled field.
    void ExpectReadableStiffness()
    {
        form2->show();
        ASSERT_TRUE(WaitActive(form2));
        Type(form2->Edit1, u"30"_qs);
        QTest::keyClick(form2->Edit1, Qt::Key_Return);
        ASSERT_FALSE(form2->Edit3->text().isEmpty());
        const QImage shot = form2->grab().toImage();
        const QRect area = form2->Edit3->geometry().adjusted(3, 3, -3, -3);
        EXPECT_GE(TextContrast(shot, area), 4.5);
    }
};

class DarkDesktopTest : public LookTest
{
protected:
    void SetUp() override
    {
        QApplication::setPalette(DarkDesktop());
        LookTest::SetUp();
    }
};

TEST_F(LookTest, TextsAreReadable)
{
    ExpectReadableTexts();
    ExpectReadableStiffness();
}

TEST_F(DarkDesktopTest, TextsStayReadable)
{
    ExpectReadableTexts();
    ExpectReadableStiffness();
}

TEST_F(LookTest, ResultPanelTextsAreReadable)
{
    const Readable cases[] = {{"Label38", 0}, {"EWyn_E1", 3}};
    ExpectReadable(cases);
}

// The result panels are disabled and keep their look by copying their palette: they must copy the
// program's, not the desktop's.
TEST_F(DarkDesktopTest, ResultPanelTextsStayReadable)
{
    const Readable cases[] = {{"Label38", 0}, {"EWyn_E1", 3}};
    ExpectReadable(cases);
}

// Grid, scale and logo are drawn in the screen's own pixels, not enlarged from a small bitmap.
TEST_F(LookTest, PicturesAreDrawnAtTheScreensPixelRatio)
{
    for (const char *name : {"Image1", "Image2", "Logo"}) {
        SCOPED_TRACE(name);
        auto *view = Find<ImageView>(name);
        const qreal ratio = view->devicePixelRatioF();
        const QImage &canvas = view->Canvas();
        EXPECT_EQ(canvas.devicePixelRatio(), ratio);
        EXPECT_EQ(canvas.width(), qRound(view->width() * ratio));
    }
    // A grid line is one window pixel thick in screen pixels: a crisp band, not a blur.
    const QImage grid = Find<ImageView>("Image1")->Canvas();
    const qreal ratio = grid.devicePixelRatio();
    const int x = qRound(10 * ratio);
    int lineRows = 0;
    for (int y = 0; y < grid.height(); ++y) {
        const QColor pixel = grid.pixelColor(x, y);
        EXPECT_TRUE(pixel == Color3DLight() || pixel == Colors::ProfileLabel) << "row " << y;
        lineRows += pixel == Color3DLight();
    }
    EXPECT_NEAR(lineRows, 11 * ratio, 11);
}
