#pragma once
// A panel with an outer and an inner bevel of 1 pixel each, a background colour and an optional
// centred caption. Also serves as a button that takes no focus (clicked()). Assistive tools read
// the caption as the panel's name.

#include <QColor>
#include <QWidget>

class BevelPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    enum class Bevel { None, Raised, Lowered };

    explicit BevelPanel(QWidget *parent = nullptr);

    void SetBevels(Bevel outer, Bevel inner);
    void SetColor(const QColor &color);
    QColor Color() const;
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }

    // For assistive tools: a panel clicked as a button is one, with a press action.
    void SetActsAsButton(bool button);
    bool ActsAsButton() const { return m_button; }
    // For assistive tools: the panel and what is drawn on it are one picture, described by the
    // accessible name and description.
    void SetShownAsPicture(bool picture);
    bool ShownAsPicture() const { return m_picture; }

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
    bool m_button = false;
    bool m_picture = false;
};
