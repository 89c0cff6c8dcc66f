#include "lineui/profile_widget.h"

#include "lineui/line_document.h"
#include "lineui/reach_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

ProfileWidget::ProfileWidget(LineDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral(u"profile"));
    setAccessibleName(QStringLiteral(u"Profil podłużny"));
    setAccessibleDescription(QStringLiteral(
        u"Kółko myszy przybliża, przeciąganie przesuwa, kliknięcie wybiera odcinek"));
    setMouseTracking(true);
    setMinimumSize(300, 180);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(&doc, &LineDocument::ResultsChanged, this, qOverload<>(&QWidget::update));
    connect(&doc, &LineDocument::ResetDone, this, &ProfileWidget::ShowWholeLine);
    ShowWholeLine();
}

void ProfileWidget::SetSelectedReach(std::optional<std::size_t> reach)
{
    if (m_selected == reach)
        return;
    m_selected = reach;
    update();
}

void ProfileWidget::ShowWholeLine()
{
    std::tie(m_from, m_to) = LineChainageRange(m_doc.Line());
    m_selected.reset();
    update();
}

ProfileFrame ProfileWidget::Frame() const
{
    return FitProfile(QFontMetricsF(font(), const_cast<ProfileWidget *>(this)), QRectF(rect()),
                      m_doc.Line(), m_from, m_to);
}

QPointF ProfileWidget::ReachPoint(std::size_t reach) const
{
    const auto &m = m_doc.Line().Manholes;
    const ProfileFrame frame = Frame();
    const auto [c0, c1] = CrownLevels(m_doc.Line(), reach);
    const double chainage = (m[reach].Chainage + m[reach + 1].Chainage) / 2;
    const double level = (m[reach].BottomLevel + m[reach + 1].BottomLevel + c0 + c1) / 4;
    return frame.Map(chainage, level);
}

void ProfileWidget::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    const ProfileFrame frame = FitProfile(painter, QRectF(rect()), m_doc.Line(), m_from, m_to);
    PaintProfile(painter, frame, m_doc.Line(), m_doc.Results(), m_selected);
}

std::optional<std::size_t> ProfileWidget::ReachAt(const QPointF &point) const
{
    const ProfileFrame frame = Frame();
    if (!frame.Plot.contains(point))
        return std::nullopt;
    return ReachAtChainage(m_doc.Line(), frame.ChainageAt(point.x()));
}

// The wheel zooms about the chainage under the cursor, so that spot stays put.
void ProfileWidget::wheelEvent(QWheelEvent *event)
{
    const ProfileFrame frame = Frame();
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0)
        return;
    const double anchor = frame.ChainageAt(event->position().x());
    const double factor = std::pow(0.8, steps);
    const auto [whole0, whole1] = LineChainageRange(m_doc.Line());
    const double span = std::clamp((m_to - m_from) * factor, 1.0, (whole1 - whole0) * 4);
    const double share = (anchor - m_from) / (m_to - m_from);
    m_from = anchor - share * span;
    m_to = m_from + span;
    update();
    event->accept();
}

void ProfileWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragStart = event->position();
    m_dragFrom = m_from;
    m_dragged = false;
}

void ProfileWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragStart) {
        const double dx = event->position().x() - m_dragStart->x();
        if (std::abs(dx) > 3)
            m_dragged = true;
        if (m_dragged) {
            const ProfileFrame frame = Frame();
            const double span = m_to - m_from;
            m_from = m_dragFrom - dx / frame.Plot.width() * span;
            m_to = m_from + span;
            update();
        }
        return;
    }
    const auto reach = ReachAt(event->position());
    if (reach && *reach < m_doc.Results().size())
        QToolTip::showText(event->globalPosition().toPoint(),
                           ReachSummary(m_doc.Line(), m_doc.Results()[*reach]), this);
    else
        QToolTip::hideText();
}

void ProfileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragStart)
        return;
    m_dragStart.reset();
    if (m_dragged)
        return;
    if (const auto reach = ReachAt(event->position())) {
        SetSelectedReach(reach);
        emit ReachClicked(*reach);
    }
}

void ProfileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}
