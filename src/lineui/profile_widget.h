#pragma once
// The longitudinal profile on screen: the drawing of profile_painter.h with zoom (wheel) and pan
// (drag) over the chainage, the hovered reach's governing results as a tooltip, and a click that
// selects a reach.

#include "lineui/profile_painter.h"

#include <QWidget>
#include <optional>

class LineDocument;

class ProfileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileWidget(LineDocument &doc, QWidget *parent = nullptr);

    void SetSelectedReach(std::optional<std::size_t> reach);
    std::optional<std::size_t> SelectedReach() const { return m_selected; }
    // The chainage range shown; the whole line after a reset.
    std::pair<double, double> ShownRange() const { return {m_from, m_to}; }
    void ShowWholeLine();
    // Where the reach's pipe band is drawn now, in widget coordinates (for the window's use and
    // for tests).
    QPointF ReachPoint(std::size_t reach) const;

signals:
    void ReachClicked(std::size_t reach);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ProfileFrame Frame() const;
    std::optional<std::size_t> ReachAt(const QPointF &point) const;

    LineDocument &m_doc;
    double m_from = 0.0, m_to = 1.0;
    std::optional<std::size_t> m_selected;
    std::optional<QPointF> m_dragStart;
    double m_dragFrom = 0.0;
    bool m_dragged = false;
};
