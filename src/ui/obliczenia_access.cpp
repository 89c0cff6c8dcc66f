// What assistive tools read: the names of the controls (the label or heading a sighted user
// reads beside them), the description of the soil profile, and what stays hidden from them.
#include "ui/obliczenia.h"

#include "widgets/accessibility.h"
#include "widgets/bevelpanel.h"
#include "widgets/editfield.h"
#include "widgets/imageview.h"
#include "widgets/trackbar.h"

#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <utility>

namespace
{

// A label names the control beside it: assistive tools find it as the control's label, and the
// control takes its text as its own name.
void Label(QLabel *label, QWidget *control, const QString &name = {})
{
    label->setBuddy(control);
    control->setAccessibleName(name.isEmpty() ? label->text().simplified() : name);
}

} // namespace

void TForm1::NameControls()
{
    // The window's name without the blanks that place the title in its bar.
    setAccessibleName(windowTitle().simplified());

    const QString weight = L_ecw1->text().simplified() + QStringLiteral(u" – warstwa %1");
    Label(Label19, CB1);
    const std::pair<QLabel *, QComboBox *> soils[] = {{L_cw1, CW1}, {L_cw2, CW2}, {L_cw3, CW3}};
    for (const auto &[label, combo] : soils)
        Label(label, combo);
    Label(L_ecw1, Ecw1, weight.arg(1));
    Label(L_ecw2, Ecw2, weight.arg(2));
    Label(L_ecw3, Ecw3, weight.arg(3));
    const std::pair<QLabel *, QWidget *> pairs[] = {
        {Label26, Cinst},     {Label29, Einst},   {Label27, Cpodl},   {Label30, Epodl},
        {Label28, Czmp},      {Label31, Esred},   {Label32, Crura},   {Label33, Emod},
        {Label34, Esn},       {Label35, Eshort},  {Label36, Elong},   {Label37, Cruch},
        {Label38, EWyn_Gsum}, {Label39, EWyn_E1}, {Label40, EWyn_E2}, {Label41, EWyn_F1},
        {Label42, EWyn_P1},   {Label43, EWyn_P2}};
    for (const auto &[label, control] : pairs)
        Label(label, control);

    for (TrackBar *bar : {TB1, TB2, TB3, TBWoda})
        bar->SetValueText(
            [this](int position) { return DepthText(position) + QStringLiteral(u" m"); });
    NameDepthControls();

    // The scale numbers and the logo only decorate; the report document is never shown.
    for (BevelPanel *panel : {PS1, PS2, PS3, PSWoda}) {
        for (QLabel *label : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            SetDecorative(label);
    }
    SetDecorative(Logo);
    Panel5->SetShownAsPicture(true);
    Panel5->setAccessibleName(QStringLiteral(u"Profil gruntu"));
}

// A depth panel's track bar and field are named after its heading, which the layer count changes.
void TForm1::NameDepthControls()
{
    const std::tuple<BevelPanel *, TrackBar *, EditField *> panels[] = {
        {Pps1, TB1, ES1}, {Pps2, TB2, ES2}, {Pps3, TB3, ES3}, {Panel4, TBWoda, ESWoda}};
    for (const auto &[heading, bar, field] : panels) {
        bar->setAccessibleName(heading->Caption());
        field->setAccessibleName(heading->Caption());
    }
}

// The profile for someone who cannot see it: each shown boundary under its heading, and the pipe.
void TForm1::DescribeProfile()
{
    QStringList parts;
    const std::pair<BevelPanel *, EditField *> depths[] = {
        {Pps1, ES1}, {Pps2, ES2}, {Pps3, ES3}, {Panel4, ESWoda}};
    for (const auto &[heading, field] : depths) {
        if (!heading->parentWidget()->isHidden())
            parts << heading->Caption() + QStringLiteral(u": ") + field->text();
    }
    parts << Label31->text().simplified() + QStringLiteral(u": ") + Esred->text();
    Panel5->setAccessibleDescription(parts.join(QStringLiteral(u"; ")));
}
