// The program icon where no theme holds it: every size the build put into the resources, read
// only when drawn, each drawing the artwork of its own size.
#include "entry/program_entry.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace
{

const QString kNoSuchThemeIcon = QStringLiteral(u"pl.obliczenia.NoSuchIcon");

TEST(ProgramIcon, OffersEverySizeOfTheResourcesWithoutATheme)
{
    const QIcon icon = ProgramIcon(kNoSuchThemeIcon);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    EXPECT_EQ(sizes.size(), 7);
}

TEST(ProgramIcon, DrawsEachSizeFromItsOwnFile)
{
    const QIcon icon = ProgramIcon(kNoSuchThemeIcon);
    for (const int side : {16, 48, 256}) {
        SCOPED_TRACE(side);
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
        const QImage file(QStringLiteral(u":/icons/%1x%1.png").arg(side));
        ASSERT_FALSE(file.isNull());
        EXPECT_EQ(drawn.size(), QSize(side, side));
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // A size between two is drawn from a larger file, scaled down, never blank.
    const QImage between = icon.pixmap(QSize(40, 40)).toImage();
    EXPECT_EQ(between.size(), QSize(40, 40));
    EXPECT_NE(between.pixel(20, 20), QColor(Qt::transparent).rgba());
}

} // namespace
