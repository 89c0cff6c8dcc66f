#include "widgets/shape.h"

#include <QPainter>

Shape::Shape(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind) {}

void Shape::SetBrushColor(const QColor &color)
{
    m_color = color;
    update();
}

void Shape::SetBrushStyle(Qt::BrushStyle style)
{
    m_style = style;
    update();
}

// The outline takes the outer pixel ring of the widget and the brush the inside, so a 3-pixel
// line is outline, fill, outline. Pattern gaps stay transparent.
void Shape::paintEvent(QPaintEvent * /*event*/)
{
    if (width() < 1 || height() < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QBrush(m_color, m_style));
    const QRect box(0, 0, width() - 1, height() - 1);
    if (m_kind == Kind::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}
