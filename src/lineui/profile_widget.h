#pragma once
// The longitudinal profile on screen: the drawing of profile_painter.h with zoom (wheel) and pan
// (drag) over the chainage, the hovered reach's governing results and what would make it pass as
// a tooltip, a click that
// selects a reach, Left and Right that select the reach before or after, and a double-click that
// shows the whole line again; the data band under it, if shown. A change of the line's extent shows
// the whole line.

#include "linereport/profile_painter.h"

#include <QWidget>
#include <optional>

class LineDocument;

class ProfileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileWidget(LineDocument &doc, QWidget *parent = nullptr);

    void SetSelectedReach(std::optional<std::size_t> reach);
    // The data band under the drawing (names, chainages, levels, depths, reach data); shown
    // unless switched off.
    void SetDataBandShown(bool shown);
    bool DataBandShown() const { return m_dataBand; }
    std::optional<std::size_t> SelectedReach() const { return m_selected; }
    // The chainage range shown; the whole line after a reset or a change of its extent.
    std::pair<double, double> ShownRange() const { return {m_from, m_to}; }
    // Undoes zoom and pan; the selection stays.
    void ShowWholeLine();
    // Where the reach's pipe band is drawn now, in widget coordinates (for the window's use and
    // for tests).
    QPointF ReachPoint(std::size_t reach) const;
    // What hovering over a reach shows: its governing results, the band where its pipe would
    // pass at both ends and the lightest sufficient SN class.
    QString HoverText(std::size_t reach) const;

signals:
    void ReachClicked(std::size_t reach);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The drawing's area and the data band's (empty when not shown).
    std::pair<QRectF, QRectF> Areas() const;
    ProfileFrame Frame() const;
    std::optional<std::size_t> ReachAt(const QPointF &point) const;
    void LineChanged();
    void Describe();
    void StepSelection(int step);

    LineDocument &m_doc;
    double m_from = 0.0, m_to = 1.0;
    std::pair<double, double> m_whole{0.0, 1.0}; // the line's range when last fitted
    std::optional<std::size_t> m_selected;
    std::optional<QPointF> m_dragStart;
    double m_dragFrom = 0.0;
    bool m_dragged = false;
    bool m_dataBand = true;
};
