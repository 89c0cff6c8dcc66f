#include "ui/look.h"

#include <QApplication>
#include <QPalette>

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

QColor InfoBackground()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}
