#pragma once
// A rectangle or circle with a 1-pixel black outline and a brush (colour and pattern), as a
// child widget so that it can be moved, sized and restacked like any control.

#include <QColor>
#include <QWidget>

class Shape : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    explicit Shape(Kind kind, QWidget *parent = nullptr);

    void SetBrushColor(const QColor &color);
    QColor BrushColor() const { return m_color; }
    void SetBrushStyle(Qt::BrushStyle style); // Qt::BDiagPattern for the hatched ground line
    Qt::BrushStyle BrushStyle() const { return m_style; }
    Kind ShapeKind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_color = Qt::white;
    Qt::BrushStyle m_style = Qt::SolidPattern;
};
