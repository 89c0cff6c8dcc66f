/*
 * Checks how a BevelPanel paints its edges and how it answers the mouse. The drawing test grabs
 * small panels into an image and compares single pixels in the two outermost rings with the
 * palette's light and dark colours or the fill. The mouse test places a panel beside a text field
 * in an active window, because keyboard focus can only be checked there.
 */
#include "widgets/bevelpanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

using Bevel = BevelPanel::Bevel;

struct BevelCase {
    const char *name;
    Bevel outer;
    Bevel inner;
    QPalette::ColorRole ring0TopLeft; // outer ring, top-left corner
    QPalette::ColorRole ring0BottomRight;
    QPalette::ColorRole ring1TopLeft; // inner ring
    QPalette::ColorRole ring1BottomRight;
};

TEST(BevelPanel, DrawsOneLightAndDarkPixelPerBevel)
{
    constexpr auto L = QPalette::Light;
    constexpr auto D = QPalette::Dark;
    // NoRole serves as a marker here: the color lambda below turns it into the fill colour, while
    // other roles are looked up in the panel's palette.
    constexpr auto F = QPalette::NoRole; // the panel's colour
    const BevelCase cases[] = {
        {"framed: raised outer, lowered inner", Bevel::Raised, Bevel::Lowered, L, D, D, L},
        {"lowered twice", Bevel::Lowered, Bevel::Lowered, D, L, D, L},
        {"inner only takes the outer ring", Bevel::None, Bevel::Raised, L, D, F, F},
        {"flat", Bevel::None, Bevel::None, F, F, F, F},
    };
    const QColor fill(247, 201, 172);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BevelPanel panel;
        panel.resize(20, 10);
        panel.SetColor(fill);
        panel.SetBevels(c.outer, c.inner);
        const QImage image = panel.grab().toImage();
        const auto color = [&](QPalette::ColorRole role) {
            return (role == F ? fill : panel.palette().color(role)).rgb();
        };
        // The panel is 20 by 10 pixels, so the outer ring has its corners at (0, 0) and (19, 9)
        // and the inner ring one pixel further in. The last pixel lies well inside and must be
        // plain fill.
        EXPECT_EQ(image.pixel(0, 0), color(c.ring0TopLeft));
        EXPECT_EQ(image.pixel(19, 9), color(c.ring0BottomRight));
        EXPECT_EQ(image.pixel(1, 1), color(c.ring1TopLeft));
        EXPECT_EQ(image.pixel(18, 8), color(c.ring1BottomRight));
        EXPECT_EQ(image.pixel(10, 5), fill.rgb());
    }
}

TEST(BevelPanel, ClickKeepsTheFocusWhereItWas)
{
    QWidget window;
    window.resize(200, 100);
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 50, 21);
    auto *panel = new BevelPanel(&window);
    panel->setGeometry(100, 10, 55, 26);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QSignalSpy clicks(panel, &BevelPanel::clicked);

    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field);

    QTest::mouseClick(panel, Qt::RightButton);
    QTest::mousePress(panel, Qt::LeftButton);
    // The panel is 55 pixels wide, so x = 80 is outside it. The count stays at 1 from the first
    // click.
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(80, 10));
    EXPECT_EQ(clicks.count(), 1) << "right button and release outside are no clicks";
}

} // namespace
