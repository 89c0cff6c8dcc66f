#include "widgets/trackbar.h"

#include "widgets/accessibility.h"
#include "widgets/guard.h"
#include "widgets/palettecolor.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <qdrawutil.h>

namespace
{

constexpr int kChannelWidth = 6;
constexpr int kTickLength = 4;
constexpr int kTickGap = 2;

} // namespace

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Vertical, parent)
{
    setRange(0, 1000);
    // Both are needed: appearance alone puts 0 at the top but makes Down lower the value.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setPageStep(10);
    setSingleStep(1);
    setTickPosition(QSlider::TicksLeft); // reserves the room on the left; the ticks are ours
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::OnUserAction);
    InstallAccessibleInterfaces();
}

void TrackBar::SetPosition(int position)
{
    position = std::clamp(position, minimum(), maximum());
    if (position == value())
        return;
    setValue(position);
    // Called directly, not through a signal, so that what it throws reaches our caller.
    if (m_handler) {
        const auto handler = m_handler;
        handler();
    }
}

void TrackBar::SetChangeHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void TrackBar::OnUserAction(int /*action*/)
{
    // The base class stores the new position only after this signal; the handler must see it
    // now. Its own setValue afterwards then finds nothing to change.
    setValue(sliderPosition());
    if (m_handler) {
        const auto handler = m_handler;
        RunGuarded(handler);
    }
}

void TrackBar::SetSelStart(int position)
{
    m_selStart = position;
    update();
}

void TrackBar::SetSelEnd(int position)
{
    m_selEnd = position;
    update();
}

void TrackBar::SetTick(int position)
{
    if (position < minimum() || position > maximum() || m_ticks.contains(position))
        return;
    m_ticks.append(position);
    update();
}

void TrackBar::SetBackgroundColor(const QColor &color)
{
    SetPaletteColor(this, QPalette::Window, color);
    setAutoFillBackground(true);
}

void TrackBar::SetValueText(std::function<QString(int)> text)
{
    m_valueText = std::move(text);
}

QString TrackBar::ValueText() const
{
    return m_valueText ? m_valueText(Position()) : QString::number(Position());
}

QRect TrackBar::HandleRect(int position) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.sliderPosition = position;
    opt.sliderValue = position;
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

int TrackBar::RowOf(int position) const
{
    return HandleRect(position).center().y();
}

void TrackBar::PaintChannel(QPainter &painter) const
{
    const int x = HandleRect(value()).center().x() - kChannelWidth / 2;
    const QRect channel(QPoint(x, RowOf(minimum())),
                        QPoint(x + kChannelWidth - 1, RowOf(maximum())));
    const QBrush inside = palette().brush(QPalette::Base);
    qDrawShadePanel(&painter, channel, palette(), true, 1, &inside);

    const int low = std::clamp(std::min(m_selStart, m_selEnd), minimum(), maximum());
    const int high = std::clamp(std::max(m_selStart, m_selEnd), minimum(), maximum());
    if (low == high)
        return;
    const QRect band(QPoint(channel.left() + 1, RowOf(low)),
                     QPoint(channel.right() - 1, RowOf(high)));
    painter.fillRect(band, palette().color(QPalette::Highlight));
}

void TrackBar::PaintTicks(QPainter &painter) const
{
    // Like the platform's track bar, the range ends always carry a mark of their own.
    QList<int> marks = m_ticks;
    marks << minimum() << maximum();
    const int right = HandleRect(value()).left() - kTickGap;
    painter.setPen(palette().color(QPalette::WindowText));
    for (int mark : marks) {
        const int row = RowOf(mark);
        painter.drawLine(right - kTickLength + 1, row, right, row);
    }
}

void TrackBar::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    PaintChannel(painter);
    PaintTicks(painter);
    // Only the handle from the style: its groove would cover the band.
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
}
