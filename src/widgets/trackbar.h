#pragma once
// A vertical track bar: range 0..1000 with 0 at the top, page step 10, arrow step 1, tick marks on
// the left at positions the program sets, a selection band, a background colour, no tab stop.
//
// Change semantics the depth logic relies on:
// - every user movement (mouse, keys, wheel) runs the change handler once, also one that leaves
//   the position unchanged; such a run is guarded (RunGuarded);
// - SetPosition to a different value stores it and runs the handler as plain C++ (its exceptions
//   reach the caller); the same value runs nothing; values are limited to 0..1000;
// - a handler that calls SetPosition with another value re-runs nested, and the outer run then
//   finishes: the end state is that of one run with the new value.

#include <QList>
#include <QRect>
#include <QSlider>
#include <functional>

class QPainter;

class TrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TrackBar(QWidget *parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position);
    void SetChangeHandler(std::function<void()> handler);

    // Selection band from SelStart to SelEnd (positions); no band while they are equal.
    void SetSelStart(int position);
    void SetSelEnd(int position);
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }

    // Adds a tick mark at a position; setting one that exists changes nothing.
    void SetTick(int position);
    const QList<int> &Ticks() const { return m_ticks; }

    void SetBackgroundColor(const QColor &color);

    // How assistive tools read a position (a depth, for instance); the number by default.
    void SetValueText(std::function<QString(int position)> text);
    QString ValueText() const;

    // Where the handle stands at a position, in widget coordinates (the style's geometry).
    QRect HandleRect(int position) const;
    // The widget row on which a position's mark lies (the handle's centre at that position).
    int RowOf(int position) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnUserAction(int action);
    void PaintChannel(QPainter &painter) const;
    void PaintTicks(QPainter &painter) const;

    std::function<void()> m_handler;
    std::function<QString(int)> m_valueText;
    QList<int> m_ticks;
    int m_selStart = 0;
    int m_selEnd = 0;
};
