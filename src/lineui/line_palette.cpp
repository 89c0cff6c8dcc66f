/*
 * Builds a palette whose remaining shades Qt derives from one button colour, then fixes the roles
 * that matter by hand.
 */
#include "lineui/line_palette.h"

QPalette LinePalette()
{
    QPalette pal(QColor(239, 239, 239)); // Fusion's own light button colour
    pal.setColor(QPalette::Window, QColor(239, 239, 239));
    pal.setColor(QPalette::WindowText, LineColours::Text);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    pal.setColor(QPalette::Text, LineColours::Text);
    pal.setColor(QPalette::ButtonText, LineColours::Text);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    pal.setColor(QPalette::ToolTipText, LineColours::Text);
    pal.setColor(QPalette::Highlight, QColor(48, 140, 198));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::PlaceholderText, QColor(128, 128, 128));
    // The disabled greys must come after the calls above: setColor() without a group writes the
    // role for all groups, so a later one would turn disabled text back to the normal colour.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    return pal;
}
