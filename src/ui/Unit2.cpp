// The ring stiffness dialog.
#include "ui/Unit2.h"

#include "engine/stiffness.h"
#include "numtext/numtext.h"
#include "ui/controls.h"
#include "ui/fieldtext.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/stiffnesshost.h"
#include "widgets/bevelpanel.h"
#include "widgets/disabledlook.h"
#include "widgets/editfield.h"
#include "widgets/guard.h"
#include "widgets/keys.h"
#include "widgets/palettecolor.h"

#include <QKeyEvent>
#include <QLabel>
#include <cmath>
#include <utility>

namespace
{

const QString kBlanks22 = QString(22, u' ');

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                  int pixels, bool bold)
{
    QLabel *label = MakeLabel(parent, name, text, left, top);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->adjustSize();
    return label;
}

EditField *MakeEdit(QWidget *parent, const char *name, int top)
{
    auto *field = Named(new EditField(parent), name);
    field->setGeometry(190, top, 51, 21);
    field->SetTypedLimit(5);
    return field;
}

// A panel that serves as a button: it takes no focus, so a click leaves the focus where it was.
BevelPanel *MakePanelButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    auto *panel = Named(new BevelPanel(parent), name);
    panel->setGeometry(left, 195, 60, 26);
    panel->SetBevels(BevelPanel::Bevel::None, BevelPanel::Bevel::Raised);
    panel->SetColor(Color3DLight());
    panel->SetCaption(caption);
    panel->SetActsAsButton(true);
    return panel;
}

} // namespace

TForm2::TForm2(StiffnessHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    BuildLayout();
    WireHandlers();
}

void TForm2::BuildLayout()
{
    setObjectName(QStringLiteral(u"Form2"));
    // A title bar without buttons: no system menu, no close, no minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString(21, u' ') + QStringLiteral(u"Obliczenie SN [kPa]"));
    setFont(WindowFont());
    setFixedSize(262, 230);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, Color3DLight());

    Label1 = MakeLabel(this, "Label1", QStringLiteral(u"Średnica rury wynosi xx [mm]"), 35, 10, 12,
                       true);
    L_mody =
        MakeLabel(this, "L_mody", QStringLiteral(u"Moduł Younga rury E [MPa]"), 50, 40, 11, false);
    E_mody = MakeEdit(this, "E_mody", 35);
    Label4 = MakeLabel(this, "Label4", QStringLiteral(u"Podaj grubość ścianki rury lub jej SDR :"),
                       15, 75, 11, true);
    Label2 =
        MakeLabel(this, "Label2", QStringLiteral(u"Grubość ścianki rury [mm]"), 60, 100, 12, false);
    Edit1 = MakeEdit(this, "Edit1", 95);
    Label3 = MakeLabel(this, "Label3", QStringLiteral(u"SDR rury"), 135, 130, 12, false);
    Edit2 = MakeEdit(this, "Edit2", 125);
    Label5 = MakeLabel(this, "Label5", QStringLiteral(u"Sztywność obwodowa rury SN [kPa}"), 10, 160,
                       11, false);
    Edit3 = MakeEdit(this, "Edit3", 155);
    Edit3->SetTypedLimit(0);
    Edit3->setReadOnly(true);
    // Shown as readable as the result fields of the main window, though it takes no input.
    KeepLookWhenDisabled(Edit3);
    Edit3->setEnabled(false);
    Panel2 = MakePanelButton(this, "Panel2", QStringLiteral(u"Oblicz"), 20);
    Panel1 = MakePanelButton(this, "Panel1", QStringLiteral(u"Powrót"), 185);

    setAccessibleName(windowTitle().simplified());
    for (const auto &[label, field] : {std::pair{L_mody, E_mody}, std::pair{Label2, Edit1},
                                       std::pair{Label3, Edit2}, std::pair{Label5, Edit3}}) {
        label->setBuddy(field);
        field->setAccessibleName(label->text().simplified());
    }

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, E_mody);
}

void TForm2::WireHandlers()
{
    // Key preview: the dialog sees every key of its fields before their own handlers.
    for (EditField *field : {Edit1, Edit2, E_mody})
        field->installEventFilter(this);
    Edit1->SetKeyDownHandler([this](int key) { Edit1KeyDown(key); });
    Edit2->SetKeyDownHandler([this](int key) { Edit2KeyDown(key); });
    E_mody->SetKeyDownHandler([this](int key) { E_modyKeyDown(key); });
    E_mody->SetExitHandler([this] { E_modyExit(); });
    connect(Panel1, &BevelPanel::clicked, this, [this] { RunGuarded([this] { Panel1Click(); }); });
    connect(Panel2, &BevelPanel::clicked, this, [this] { RunGuarded([this] { Panel2Click(); }); });
}

// Completes the thickness or the SDR from the other, derives SN from the SDR and hands it to
// the main window. Invalid input stops it with a message before any result is written.
void TForm2::ComputeStiffness(bool sdrMode)
{
    float thickness = 0;
    float sdr = 0;
    if (!FieldEmpty(Edit1)) {
        Edit1->setText(Normalized(Edit1->text()));
        thickness = ReadField(Edit1);
    }
    if (!FieldEmpty(Edit2)) {
        Edit2->setText(Normalized(Edit2->text()));
        sdr = ReadField(Edit2);
    }
    if (sdr == 0 && thickness == 0) {
        ShowDataError(QStringLiteral(u"Trzeba koniecznie podać jedną z wartości"));
        return;
    }
    if (m_host.Modulus() == 0) {
        ShowDataError(QStringLiteral(u"Podany moduł Younga nie może być równy 0.0"));
        return;
    }
    const float diameter = m_host.Diameter();
    if (sdrMode) {
        if (sdr <= 2 || sdr > 800) {
            ShowDataError(QStringLiteral(u"Nieprawidłowa wartość SDR !"));
            return;
        }
        Edit1->setText(Fixed(CheckedDivide(diameter, sdr), 4, 2));
    } else {
        // Compared in double, so that 0,1 (a little above 0.1 as a float) passes.
        if (static_cast<double>(thickness) < 0.1 || diameter * 0.5f <= thickness) {
            ShowDataError(QStringLiteral(u"Nieprawidłowa wartość grubości ścianki !"));
            return;
        }
        sdr = SdrFromWall(diameter, thickness);
        Edit2->setText(Fixed(sdr, 4, 3));
    }
    const float ringStiffness = RingStiffnessFromSdr(sdr, m_host.Modulus());
    Edit3->setText(Fixed(ringStiffness, 4, 2));
    m_host.AcceptStiffness(ringStiffness);
}

void TForm2::ApplyDialogModulus()
{
    if (FieldEmpty(E_mody))
        ShowModulusCorrection(QStringLiteral(u"Nie podano wartośc modułu Younga !\n"
                                             u"   dokonano korekty na 3200 [MPa]"),
                              3200);
    const QString text = Normalized(E_mody->text());
    E_mody->setText(text);
    m_host.WriteModulus(text);
    if (m_host.Modulus() < 300)
        ShowModulusCorrection(
            QStringLiteral(u"Wartość modułu Younga nie może być mniejsza od 300 [MPa]\n") +
                kBlanks22 + QStringLiteral(u"dokonano korekty na 300 [MPa]"),
            300);
    if (m_host.Modulus() > 4000)
        ShowModulusCorrection(
            QStringLiteral(u"Wartość modułu Younga nie może być większa od 4000 [MPa]\n") +
                kBlanks22 + QStringLiteral(u"dokonano korekty na 4000 [MPa]"),
            4000);
    if (!FieldEmpty(Edit1) || !FieldEmpty(Edit2))
        ComputeStiffness(SdrMode);
}

void TForm2::ShowModulusCorrection(const QString &message, int value)
{
    ShowDataError(message);
    E_mody->setText(QString::number(value));
    m_host.WriteModulus(QString::number(value));
}

// Each opening starts from the main window's diameter and modulus with empty fields.
void TForm2::FormActivate()
{
    SetPaletteColor(this, QPalette::Window, Colors::DialogBackground);
    Label1->setText(QStringLiteral(u"Średnica rury wynosi ") + m_host.DiameterText() +
                    QStringLiteral(u" [mm]"));
    Label1->adjustSize();
    E_mody->setText(m_host.ModulusText());
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

// "Powrót": closes once an SN exists, computes first when there is something to compute.
void TForm2::Panel1Click()
{
    if (!FieldEmpty(Edit3)) {
        Finish();
    } else if (!FieldEmpty(Edit1) || !FieldEmpty(Edit2)) {
        ComputeStiffness(SdrMode);
        Finish();
    } else {
        ShowDataError(QStringLiteral(u"Podaj jedną z wymaganych wartości\n"
                                     u"  (grubość ścianki rury lub jej SDR)."));
    }
}

// "Oblicz": takes the modulus as typed, without normalising or range check.
void TForm2::Panel2Click()
{
    m_host.WriteModulus(E_mody->text());
    ComputeStiffness(SdrMode);
}

void TForm2::Finish()
{
    done(QDialog::Accepted);
}

void TForm2::FormKeyDown(int key)
{
    const bool inThickness = focusWidget() == Edit1;
    if (key == Qt::Key_Escape)
        Panel1Click();
    else if (IsEnter(key))
        ComputeStiffness(!inThickness);
    else
        SdrMode = !inThickness;
}

void TForm2::Edit1KeyDown(int /*key*/)
{
    SdrMode = false;
}

void TForm2::Edit2KeyDown(int /*key*/)
{
    SdrMode = true;
}

void TForm2::E_modyKeyDown(int key)
{
    if (IsEnter(key))
        ApplyDialogModulus();
}

void TForm2::E_modyExit()
{
    ApplyDialogModulus();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Tab moves the focus before any key handler sees it: it sets no mode.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        // A preview that failed stops the key before the field's own handler, as it would stop
        // the whole key-down dispatch.
        if (!RunGuarded([this, key] { FormKeyDown(key); }))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and Esc never reach a field as characters, nor the dialog's own default handling.
void TForm2::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (IsEnter(key) || key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormActivate(); });
}

// A close request from the window system goes the way of "Powrót", which may keep it open.
void TForm2::reject()
{
    RunGuarded([this] { Panel1Click(); });
}
