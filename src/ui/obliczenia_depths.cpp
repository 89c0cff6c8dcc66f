// Track bars, depth fields, the layer count and the diameter follow-up.
#include "ui/obliczenia.h"

#include "numtext/numtext.h"
#include "ui/controls.h"
#include "ui/fieldtext.h"
#include "widgets/bevelpanel.h"
#include "widgets/editfield.h"
#include "widgets/keys.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <cmath>
#include <initializer_list>

namespace
{

constexpr int kGap = 10;        // cm between neighbouring boundaries
constexpr int kTopFloor = 10;   // cm, shallowest bottom of layer 1 over further layers
constexpr int kMaxDepth = 1000; // cm, the track bars' range end

const QColor &kLowestLine = Colors::Red;
const QColor &kUpperLine = Colors::Blue;

// a = D × 0.1: the pipe diameter from its field in cm, single precision. Every boundary handler
// reads it first, so a diameter field without a number stops any of them before it moves.
float PipeAllowance(const EditField *diameterField)
{
    // 0.1 as the extended value nearest it.
    const Extended tenth = FromBits<Extended>({0x3FFB, 0xCCCCCCCCCCCCCCCD});
    return StoreSingle(Extended(ReadField(diameterField)) * tenth);
}

// The lowest boundary lies at least a + 10 cm below ground, so the pipe rests under 10 cm of soil.
int ApplyPipeRule(int position, float allowance)
{
    const Extended needed = Extended(allowance) + Extended(10);
    if (needed <= Extended(position))
        return position;
    // The track bar ends at 1000 anyway; this keeps the conversion in range for huge diameters.
    return needed > Extended(kMaxDepth) ? kMaxDepth : static_cast<int>(TruncateToInteger(needed));
}

// Default positions of the layer bottoms by layer count (index 0 unused).
constexpr int kDefaultTB1[] = {0, 600, 400, 200};
constexpr int kDefaultTB2[] = {0, 0, 600, 400};
constexpr int kDefaultTB3[] = {0, 0, 0, 600};
constexpr int kDefaultWater = 800;
// The water panel takes the place of the first hidden layer panel.
constexpr int kWaterPanelLeft[] = {0, 250, 345, 440};

QString TrenchTitle()
{
    return QStringLiteral(u"Zagłębienie [m]");
}

} // namespace

QString TForm1::DepthText(int position) const
{
    return Fixed(Extended(-position) / Extended(100), 4, 2);
}

// Layer 1's bottom: the pipe rule alone with one layer; otherwise 10 cm above layer 2's bottom
// and 10 cm below ground at least.
int TForm1::ClampTB1(int p, float allowance) const
{
    if (LayerCount == 1)
        return ApplyPipeRule(p, allowance);
    if (p > TB2->Position() - kGap)
        p = TB2->Position() - kGap;
    return p < kTopFloor ? kTopFloor : p;
}

int TForm1::ClampTB2(int p, float allowance) const
{
    if (LayerCount == 2) {
        p = ApplyPipeRule(p, allowance);
        return p < TB1->Position() + kGap ? TB1->Position() + kGap : p;
    }
    if (LayerCount == 3) {
        if (p < TB1->Position() + kGap)
            p = TB1->Position() + kGap;
        if (p > TB3->Position() - kGap)
            p = TB3->Position() - kGap;
    }
    return p;
}

int TForm1::ClampTB3(int p, float allowance) const
{
    p = ApplyPipeRule(p, allowance);
    return p < TB2->Position() + kGap ? TB2->Position() + kGap : p;
}

void TForm1::TB1Change()
{
    if (!m_settingLayerDefaults)
        TB1->SetPosition(ClampTB1(TB1->Position(), PipeAllowance(Esred)));
    const int p = TB1->Position();
    ES1->setText(DepthText(p));
    MoveTop(Sh_w1, BoundaryTop(p));
    PlaceLayerLabel(L_w1, Shape1, Sh_w1);
    if (LayerCount == 1) {
        RestPipeOn(Sh_w1);
        MoveTop(L_podl, Sh_w1->y() + 4);
        RaiseLowest(Sh_w1);
    } else {
        PlaceLayerLabel(L_w2, Sh_w1, Sh_w2);
    }
    FinishBoundaryChange();
}

void TForm1::TB2Change()
{
    if (!m_settingLayerDefaults)
        TB2->SetPosition(ClampTB2(TB2->Position(), PipeAllowance(Esred)));
    const int p = TB2->Position();
    ES2->setText(DepthText(p));
    MoveTop(Sh_w2, BoundaryTop(p));
    if (LayerCount == 2) {
        PlaceLayerLabel(L_w2, Sh_w1, Sh_w2);
        RestPipeOn(Sh_w2);
        MoveTop(L_podl, Sh_w2->y() + 4);
        RaiseLowest(Sh_w2);
    } else if (LayerCount == 3) {
        PlaceLayerLabel(L_w2, Sh_w1, Sh_w2);
        PlaceLayerLabel(L_w3, Sh_w2, Sh_w3);
    }
    FinishBoundaryChange();
}

void TForm1::TB3Change()
{
    if (!m_settingLayerDefaults)
        TB3->SetPosition(ClampTB3(TB3->Position(), PipeAllowance(Esred)));
    const int p = TB3->Position();
    ES3->setText(DepthText(p));
    MoveTop(Sh_w3, BoundaryTop(p));
    RestPipeOn(Sh_w3);
    MoveTop(L_podl, Sh_w3->y() + 4);
    PlaceLayerLabel(L_w3, Sh_w2, Sh_w3);
    FinishBoundaryChange();
}

// While the layer count's defaults are set, the layer-count handler recalculates once at its
// end, so a field without a number cannot stop the reset halfway.
void TForm1::FinishBoundaryChange()
{
    UpdateLayerSelection();
    if (!m_settingLayerDefaults)
        Recalculate();
}

void TForm1::TBWodaChange()
{
    const int p = TBWoda->Position();
    ESWoda->setText(DepthText(p));
    MoveTop(Sh_woda, BoundaryTop(p));
    MoveTop(L_woda, Sh_woda->y() + 3);
    DescribeProfile();
    if (!m_settingLayerDefaults)
        Recalculate();
}

void TForm1::RaiseLowest(Shape *line)
{
    // With one or two layers the lowest line would otherwise lie under the labels of the
    // hidden layers; the circle and the trench label stay on top of it.
    line->raise();
    Sh_rura->raise();
    L_podl->raise();
}

void TForm1::ApplyDepthEdit(EditField *field, TrackBar *trackBar)
{
    // A field that shows its own track bar's depth text agrees with it already. Reading that
    // text again would move some depths a centimetre up (-2,34 reads as 233), so the exit that
    // follows an Enter would shift the depth the Enter has just set.
    if (field->text() == DepthText(trackBar->Position()))
        return;
    field->setText(Normalized(field->text()));
    const float metres = ReadField(field);
    // The product is taken in single precision, then truncated: -2,35 lands on 234.
    const float centimetres = StoreSingle(Extended(metres) * Extended(-100));
    const float whole = std::trunc(centimetres);
    // The track bar limits the position to its range; limiting first keeps the conversion defined.
    trackBar->SetPosition(whole < 0 ? 0 : whole > kMaxDepth ? kMaxDepth : static_cast<int>(whole));
}

void TForm1::ES1Exit()
{
    ApplyDepthEdit(ES1, TB1);
}
void TForm1::ES2Exit()
{
    ApplyDepthEdit(ES2, TB2);
}
void TForm1::ES3Exit()
{
    ApplyDepthEdit(ES3, TB3);
}
void TForm1::ESWodaExit()
{
    ApplyDepthEdit(ESWoda, TBWoda);
}

void TForm1::ES1KeyDown(int key)
{
    if (IsEnter(key))
        ApplyDepthEdit(ES1, TB1);
}

void TForm1::ES2KeyDown(int key)
{
    if (IsEnter(key))
        ApplyDepthEdit(ES2, TB2);
}

void TForm1::ES3KeyDown(int key)
{
    if (IsEnter(key))
        ApplyDepthEdit(ES3, TB3);
}

void TForm1::ESWodaKeyDown(int key)
{
    if (IsEnter(key))
        ApplyDepthEdit(ESWoda, TBWoda);
}

void TForm1::CB1Change()
{
    LayerCount = CB1->currentIndex() + 1;
    const int count = LayerCount;
    ShowLayerControls(count);
    Pps1->SetCaption(count == 1 ? TrenchTitle() : QStringLiteral(u"Warstwa 1 [m]"));
    if (count >= 2)
        Pps2->SetCaption(count == 2 ? TrenchTitle() : QStringLiteral(u"Warstwa 2 [m]"));
    if (count == 3)
        Pps3->SetCaption(TrenchTitle());
    NameDepthControls();
    PSWoda->move(kWaterPanelLeft[count], PSWoda->y());
    // Positions that stay the same run no handler, so the texts are written here as well.
    WriteDefaultDepthTexts(count);
    SetDefaultPositions(count);
    Sh_w1->SetBrushColor(count == 1 ? kLowestLine : kUpperLine);
    Sh_w2->SetBrushColor(count == 2 ? kLowestLine : kUpperLine);
    PlaceDefaultLines(count);
    UpdateLayerSelection();
    Recalculate();
}

void TForm1::ShowLayerControls(int count)
{
    for (QWidget *w : std::initializer_list<QWidget *>{PS2, CW2, L_cw2, L_ecw2, Ecw2, Sh_w2, L_w2})
        w->setVisible(count >= 2);
    for (QWidget *w : std::initializer_list<QWidget *>{PS3, CW3, L_cw3, L_ecw3, Ecw3, Sh_w3, L_w3})
        w->setVisible(count >= 3);
}

void TForm1::WriteDefaultDepthTexts(int count)
{
    ES1->setText(DepthText(kDefaultTB1[count]));
    if (count >= 2)
        ES2->setText(DepthText(kDefaultTB2[count]));
    if (count >= 3)
        ES3->setText(DepthText(kDefaultTB3[count]));
    ESWoda->setText(DepthText(kDefaultWater));
}

void TForm1::SetDefaultPositions(int count)
{
    // The defaults are consistent among themselves and never meet the pipe rule, but a neighbour
    // may still hold a position of the previous count: no clamp may bend a default.
    m_settingLayerDefaults = true;
    const auto done = qScopeGuard([this] { m_settingLayerDefaults = false; });
    TB1->SetPosition(kDefaultTB1[count]);
    if (count >= 2)
        TB2->SetPosition(kDefaultTB2[count]);
    if (count >= 3)
        TB3->SetPosition(kDefaultTB3[count]);
    TBWoda->SetPosition(kDefaultWater);
}

void TForm1::PlaceDefaultLines(int count)
{
    MoveTop(Sh_w1, BoundaryTop(kDefaultTB1[count]));
    if (count >= 2)
        MoveTop(Sh_w2, BoundaryTop(kDefaultTB2[count]));
    if (count >= 3)
        MoveTop(Sh_w3, BoundaryTop(kDefaultTB3[count]));
    const Shape *lowest = LowestLine();
    RestPipeOn(lowest);
    MoveTop(L_podl, lowest->y() + 4);
    PlaceLayerLabel(L_w1, Shape1, Sh_w1);
    if (count >= 2)
        PlaceLayerLabel(L_w2, Sh_w1, Sh_w2);
    if (count >= 3)
        PlaceLayerLabel(L_w3, Sh_w2, Sh_w3);
}

Shape *TForm1::LowestLine() const
{
    return LayerCount == 1 ? Sh_w1 : LayerCount == 2 ? Sh_w2 : Sh_w3;
}

void TForm1::ApplyDiameterFollowUp()
{
    PipeDiameter = ReadField(Esred);
    SizePipe(PipeDiameter);
    RestPipeOn(LowestLine());
    // Runs even when no position changes: its pipe rule pushes the trench bottom down where the
    // new diameter needs it, and it recalculates.
    if (LayerCount == 1)
        TB1Change();
    else if (LayerCount == 2)
        TB2Change();
    else
        TB3Change();
}
