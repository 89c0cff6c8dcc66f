#pragma once
// A picture that keeps what was drawn into it: draw once into Canvas(), the widget paints it.
// With stretching on, the picture is scaled to the widget's size.

#include <QImage>
#include <QWidget>

class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    // The persistent picture, sized to the widget on first use at the screen's pixel ratio; draw
    // into it in widget coordinates.
    QImage &Canvas();
    void SetPicture(const QImage &image);
    void SetStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_canvas;
    bool m_stretch = false;
};
