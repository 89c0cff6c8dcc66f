/*
 * Paints a two-bevel panel and turns a left press and release on it into clicked(). Setters that
 * change the look store the value and schedule a repaint, while the button and picture flags are
 * only stored, to be read by the accessibility interface that the constructor installs.
 */
#include "widgets/bevelpanel.h"

#include "widgets/accessibility.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace
{

// Draws one 1-pixel bevel on the outer ring of rect and returns what lies inside it.
QRect DrawBevel(QPainter &painter, const QRect &rect, BevelPanel::Bevel bevel, const QPalette &pal)
{
    if (bevel == BevelPanel::Bevel::None)
        return rect;
    qDrawShadePanel(&painter, rect, pal, bevel == BevelPanel::Bevel::Lowered, 1);
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent)
{
    // A click on the panel leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    InstallAccessibleInterfaces();
}

void BevelPanel::SetBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void BevelPanel::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

QColor BevelPanel::Color() const
{
    // With no valid colour set, the background follows the current palette.
    return m_color.isValid() ? m_color : palette().color(QPalette::Window);
}

void BevelPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
    // A caption change alters the accessible name only while no explicit name hides it.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void BevelPanel::SetActsAsButton(bool button)
{
    m_button = button;
}

void BevelPanel::SetShownAsPicture(bool picture)
{
    m_picture = picture;
}

void BevelPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color());
    // The inner call runs first: a 100 by 40 panel with a raised outer and no inner bevel leaves
    // 98 by 38 for the caption.
    const QRect inside =
        DrawBevel(painter, DrawBevel(painter, rect(), m_outer, palette()), m_inner, palette());
    if (m_caption.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inside, Qt::AlignCenter, m_caption);
}

void BevelPanel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void BevelPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the panel cancels the click, as does a press with another button.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
