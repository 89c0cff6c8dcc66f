// The soil profile picture: scale, grid, shapes, labels and the track bar bands.
#include "ui/obliczenia.h"

#include "numtext/extended.h"
#include "ui/controls.h"
#include "widgets/bevelpanel.h"
#include "widgets/imageview.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

namespace
{

// The picture spans 11.5 m: one above ground and ten and a half below.
const Extended kMetresShown(11.5);
// 0.01 as the extended value nearest it.
const Extended kHundredth = FromBits<Extended>({0x3FF8, 0xA3D70A3D70A3D70A});

// The next running row of the grid and the scale, kept in single precision as drawn.
float NextRow(float row, int height)
{
    return static_cast<float>(Extended(height) / kMetresShown + Extended(row));
}

// " 1" and " 0" carry a blank so that their digit stands under those of the negative numbers.
QString ScaleText(int metres)
{
    return metres >= 0 ? QStringLiteral(u" %1").arg(metres) : QString::number(metres);
}

} // namespace

int TForm1::BoundaryTop(int position) const
{
    const Extended step = ScaleStep;
    return static_cast<int>(TruncateToInteger(step + Extended(position) * (step * kHundredth))) + 1;
}

void TForm1::UpdateLayerSelection()
{
    DescribeProfile();
    if (LayerCount < 1 || LayerCount > 3)
        return;
    TB1->SetSelStart(0);
    TB1->SetSelEnd(TB1->Position());
    if (LayerCount < 2)
        return;
    TB2->SetSelStart(TB1->Position());
    TB2->SetSelEnd(TB2->Position());
    if (LayerCount < 3)
        return;
    TB3->SetSelStart(TB2->Position());
    TB3->SetSelEnd(TB3->Position());
}

void TForm1::FormPaint()
{
    SetTicks();
}

void TForm1::SetTicks()
{
    // Setting a tick twice shows nothing new, so this may run at every paint.
    for (int i = 0; i <= 9; ++i) {
        for (TrackBar *bar : {TB1, TB2, TB3, TBWoda})
            bar->SetTick(i * 100);
    }
}

void TForm1::DrawProfile()
{
    // The pipe's and the labels' colours are set by ApplyColors just before.
    ScaleStep = static_cast<float>(Panel6->height() / kMetresShown);
    DrawGrid();
    DrawScale();
    // The circle and the trench bottom with its label go over everything else.
    Sh_rura->raise();
    Sh_w3->raise();
    L_podl->raise();
    PixelsPerMm = static_cast<float>(Panel6->height() / (kMetresShown * 1000));
    PipeDiameter = 500;
    SizePipe(PipeDiameter);
    MoveTop(Shape1, static_cast<int>(ScaleStep) - Shape1->height() / 2);
    MoveTop(Grunt_label, Shape1->y() - 14);
}

void TForm1::DrawGrid()
{
    const int width = Panel6->width();
    const int height = Panel6->height();
    QPainter painter(&Image1->Canvas());
    painter.fillRect(0, 0, width, height, Colors::ProfileLabel);
    // One pixel wide in the window's own pixels, also on a scaled screen.
    painter.setPen(QPen(Color3DLight(), 1));
    float row = ScaleStep;
    for (int i = 0; i < 11; ++i) {
        const int y = static_cast<int>(row);
        painter.drawLine(0, y, width - 1, y);
        row = NextRow(row, height);
    }
    const int step = width / 4;
    for (int i = 1; i <= 4; ++i)
        painter.drawLine(i * step, 0, i * step, height - 1);
    Image1->update();
}

void TForm1::DrawScale()
{
    QImage &canvas = Image2->Canvas();
    const QSize area = canvas.deviceIndependentSize().toSize();
    QPainter painter(&canvas);
    painter.fillRect(QRect(QPoint(0, 0), area), Colors::DepthPanel);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(Image2->font());
    const int height = Panel6->height();
    const int tickEnd = Panel6->x() - 4; // the tick stops 3 pixels before the profile panel
    const auto tickAndText = [&](float row, int textLeft, int metres) {
        const int y = static_cast<int>(row);
        painter.drawText(QRect(textLeft, y - 6, area.width(), area.height()),
                         Qt::AlignLeft | Qt::AlignTop, ScaleText(metres));
        painter.drawLine(20, y, tickEnd, y);
    };
    float row = static_cast<float>(Panel6->y() + 1);
    int metres = 1;
    for (int i = 0; i < 11; ++i) {
        tickAndText(row, 7, metres);
        --metres;
        row = NextRow(row, height);
    }
    tickAndText(row, 2, metres);
    Image2->update();
}

void TForm1::SizePipe(float diameterMm)
{
    const Extended size = Extended(std::trunc(diameterMm)) * Extended(PixelsPerMm);
    PipeSizePx = size < Extended(4) ? 4 : static_cast<int>(TruncateToInteger(size));
    Sh_rura->resize(PipeSizePx, PipeSizePx);
    Sh_rura->move(Panel6->width() / 2 - PipeSizePx / 2 + 1, Sh_rura->y());
}

void TForm1::PlaceInitialProfile()
{
    MoveTop(Sh_w1, BoundaryTop(200));
    MoveTop(Sh_w2, BoundaryTop(400));
    MoveTop(Sh_w3, BoundaryTop(600));
    MoveTop(Sh_woda, BoundaryTop(800));
    RestPipeOn(Sh_w3);
    MoveTop(L_podl, Sh_w3->y() + 4);
    MoveTop(L_woda, Sh_woda->y() + 4);
    PlaceLayerLabel(L_w1, Shape1, Sh_w1);
    PlaceLayerLabel(L_w2, Sh_w1, Sh_w2);
    PlaceLayerLabel(L_w3, Sh_w2, Sh_w3);
}

void TForm1::RestPipeOn(const Shape *line)
{
    MoveTop(Sh_rura, line->y() - PipeSizePx);
}

void TForm1::PlaceLayerLabel(QLabel *label, const QWidget *upper, const QWidget *lower)
{
    MoveTop(label, (upper->y() + lower->y()) / 2 - 4);
}
