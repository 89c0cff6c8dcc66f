#pragma once
// A panel with an outer and an inner bevel of 1 pixel each, a background colour and an optional
// centred caption. Also serves as a button that takes no focus (clicked()).

#include <QColor>
#include <QWidget>

class BevelPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit BevelPanel(QWidget *parent = nullptr);

    void SetBevels(Bevel outer, Bevel inner);
    void SetColor(const QColor &color);
    QColor Color() const;
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    QColor m_color; // invalid: the palette's window colour
    QString m_caption;
    bool m_pressed = false;
};
