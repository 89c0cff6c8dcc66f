#include "widgets/imageview.h"

#include <QPainter>

ImageView::ImageView(QWidget *parent) : QWidget(parent) {}

QImage &ImageView::Canvas()
{
    if (m_canvas.isNull()) {
        // In the screen's pixels, so that what is drawn stays crisp on a scaled screen.
        const qreal ratio = devicePixelRatioF();
        m_canvas = QImage(size() * ratio, QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
        m_canvas.fill(Qt::white);
    }
    update(); // the caller is about to draw into it
    return m_canvas;
}

void ImageView::SetPicture(const QImage &image)
{
    m_canvas = image;
    update();
}

void ImageView::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageView::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    if (m_canvas.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_canvas);
    } else {
        painter.drawImage(0, 0, m_canvas);
    }
}
