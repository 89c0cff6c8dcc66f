#include "lineui/profile_widget.h"

#include "linereport/reach_text.h"
#include "linereport/remedy_text.h"
#include "lineui/line_document.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using namespace sewer;

ProfileWidget::ProfileWidget(LineDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral(u"profile"));
    setAccessibleName(QStringLiteral(u"Profil podłużny"));
    setMouseTracking(true);
    // Reaches are chosen with the arrow keys too, like rows of the tables.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 180);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(&doc, &LineDocument::ResultsChanged, this, &ProfileWidget::LineChanged);
    connect(&doc, &LineDocument::ResetDone, this, [this] {
        m_selected.reset();
        ShowWholeLine();
    });
    ShowWholeLine();
    Describe();
}

// A paste, an added manhole or an import may lengthen the line: new reaches must not lie off
// the drawing. An edit that keeps the extent keeps the user's zoom.
void ProfileWidget::LineChanged()
{
    if (LineChainageRange(m_doc.Line()) != m_whole)
        ShowWholeLine();
    Describe();
    update();
}

// What a sighted user reads off the drawing: the line and the reaches drawn red.
void ProfileWidget::Describe()
{
    QStringList failing;
    for (const ReachResult &r : m_doc.Results())
        if (r.Fails())
            failing << ReachName(m_doc.Line(), r.Index);
    const QString name = QString::fromStdString(m_doc.Line().Project.LineName);
    QString text = QStringLiteral(u"%1: odcinków %2, ")
                       .arg(name.isEmpty() ? QStringLiteral(u"Linia") : name)
                       .arg(m_doc.Results().size());
    text += failing.isEmpty() ? QStringLiteral(u"wszystkie spełniają warunki")
                              : QStringLiteral(u"przekroczenia: ") + failing.join(u", ");
    setAccessibleDescription(
        text + QStringLiteral(u". Strzałki w lewo i w prawo wybierają odcinek, kółko myszy "
                              u"przybliża, przeciąganie przesuwa, dwuklik pokazuje całą linię."));
}

QString ProfileWidget::HoverText(std::size_t reach) const
{
    QString text = ReachSummary(m_doc.Line(), m_doc.Results()[reach]);
    const auto &bands = m_doc.Bands(reach);
    if (bands[0].Computed || bands[1].Computed)
        text += QStringLiteral(u"\nDopuszczalne dno [m n.p.m.]: początek %1, koniec %2")
                    .arg(DepthBandText(bands[0]), DepthBandText(bands[1]));
    if (const QString sn = SnChoiceText(m_doc.SufficientSn(reach)); !sn.isEmpty())
        text += QStringLiteral(u"\nSN wystarczające: ") + sn +
                (m_doc.SufficientSn(reach).Outcome == SnOutcome::Found ? QStringLiteral(u" kPa")
                                                                       : QString());
    return text;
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
    m_whole = LineChainageRange(m_doc.Line());
    std::tie(m_from, m_to) = m_whole;
    update();
}

void ProfileWidget::SetDataBandShown(bool shown)
{
    if (m_dataBand == shown)
        return;
    m_dataBand = shown;
    update();
}

std::pair<QRectF, QRectF> ProfileWidget::Areas() const
{
    const QRectF whole(rect());
    if (!m_dataBand)
        return {whole, QRectF()};
    return SplitForDataBand(QFontMetricsF(font(), const_cast<ProfileWidget *>(this)), whole);
}

ProfileFrame ProfileWidget::Frame() const
{
    return FitProfile(QFontMetricsF(font(), const_cast<ProfileWidget *>(this)), Areas().first,
                      m_doc.Line(), m_from, m_to);
}

QPointF ProfileWidget::ReachPoint(std::size_t reach) const
{
    const auto &m = m_doc.Line().Manholes;
    const ProfileFrame frame = Frame();
    const auto [c0, c1] = CrownLevels(m_doc.Line(), reach);
    const double chainage = (m[reach].Chainage + m[reach + 1].Chainage) / 2;
    const ReachBottoms bottoms = ReachBottomLevels(m_doc.Line(), reach);
    const double level = (bottoms.Start + bottoms.End + c0 + c1) / 4;
    return frame.Map(chainage, level);
}

void ProfileWidget::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    const auto [profile, band] = Areas();
    const ProfileFrame frame = FitProfile(painter, profile, m_doc.Line(), m_from, m_to);
    PaintProfile(painter, frame, m_doc.Line(), m_doc.Results(), m_selected,
                 [this](std::size_t reach) -> const std::array<DepthBand, 2> & {
                     return m_doc.Bands(reach);
                 });
    if (m_dataBand)
        PaintDataBand(painter, frame, band, m_doc.Line(), m_doc.Results());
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
        QToolTip::showText(event->globalPosition().toPoint(), HoverText(*reach), this);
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

void ProfileWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ShowWholeLine();
}

void ProfileWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier)
        StepSelection(-1);
    else if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier)
        StepSelection(1);
    else
        QWidget::keyPressEvent(event);
}

// The next reach in flow order; the first (or the last, going left) when none is selected. A
// reach beyond the zoomed view pulls the view along, so the selection stays in sight.
void ProfileWidget::StepSelection(int step)
{
    const std::size_t count = m_doc.Results().size();
    if (count == 0)
        return;
    std::size_t reach = step > 0 ? 0 : count - 1;
    if (m_selected && *m_selected < count) {
        if ((step < 0 && *m_selected == 0) || (step > 0 && *m_selected + 1 == count))
            return;
        reach = step > 0 ? *m_selected + 1 : *m_selected - 1;
    }
    const auto &m = m_doc.Line().Manholes;
    const double start = std::min(m[reach].Chainage, m[reach + 1].Chainage);
    const double end = std::max(m[reach].Chainage, m[reach + 1].Chainage);
    const double span = m_to - m_from;
    if (start < m_from || end > m_to) {
        m_from = end - start <= span ? (start + end - span) / 2 : start;
        m_to = m_from + span;
    }
    SetSelectedReach(reach);
    emit ReachClicked(reach);
}

void ProfileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}
