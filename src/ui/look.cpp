#include "ui/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral(u"MS Sans Serif"), QStringLiteral(u"Liberation Sans"),
                      QStringLiteral(u"DejaVu Sans")});
    font.setPixelSize(11);
    // The fallbacks run wider than the old bitmap font; a slightly tighter spacing keeps the
    // labels clear of the fields placed right after them.
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    return font;
}

QColor Color3DLight()
{
    // The classic Windows value. Fusion's palette Light is pure white, on which the result
    // panels would lose their shade.
    return {227, 227, 227};
}

void UseProgramLook()
{
    if (QApplication::style()->name() != u"fusion")
        QApplication::setStyle(QStringLiteral(u"Fusion"));
    // Every role set explicitly, so a theme's palette never shows through.
    QPalette light = QApplication::style()->standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            light.setBrush(g, r, light.brush(g, r));
        }
    }
    QApplication::setPalette(light);
}

QColor InfoBackground()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}
