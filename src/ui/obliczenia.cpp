// Start-up, keyboard and ending of the main window.
#include "ui/obliczenia.h"

#include "engine/tables.h"
#include "ui/Unit2.h"
#include "ui/fieldtext.h"
#include "ui/modal.h"
#include "widgets/bevelpanel.h"
#include "widgets/editfield.h"
#include "widgets/guard.h"
#include "widgets/keys.h"
#include "widgets/palettecolor.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace
{

// A window manager that never activates the window (focus-stealing prevention) must not leave
// it without defaults and results: this long after the first show, activation is assumed.
constexpr int kActivationFallbackMs = 100;

void Fill(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
}

template <class Table, class Name> QStringList Names(const Table &table, Name name)
{
    QStringList names;
    for (const auto &row : table)
        names << QString::fromUtf8(name(row));
    return names;
}

} // namespace

StartupEnvironment StartupEnvironment::FromSystem()
{
    StartupEnvironment env;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        env.ScreenWidth = screen->geometry().width();
        env.WorkArea = screen->availableGeometry();
    }
    env.Arguments = QCoreApplication::arguments();
    return env;
}

TForm1::TForm1(const StartupEnvironment &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    UseProgramLook();
    // This window already existed when the look was set, and a window not shown yet misses the
    // application's palette change: take the palette now, before any child copies it.
    setPalette(QApplication::palette());
    BuildLayout();
    WireHandlers();
    FormCreate();
    m_built = true;
}

TForm1::~TForm1() = default;

TForm2 *TForm1::Dialog()
{
    // A child, so that it lives exactly as long as the window it writes into.
    if (!m_form2)
        m_form2 = new TForm2(*this, this);
    return m_form2;
}

void TForm1::FormCreate()
{
    CheckScreen();
    ApplyWindowButtons();
    ApplyColors();
    DrawProfile();
    PipeDiameter = 500.0f;
    Esred->setText(Fixed(PipeDiameter, 5, 1));
    SizePipe(PipeDiameter);
    TBWoda->SetBackgroundColor(Colors::Aqua);
}

// System menu, close and minimise, never maximise; the word "tazu" drops minimise. Set before
// the window is shown: changing the flags of a shown window hides it.
void TForm1::ApplyWindowButtons()
{
    Qt::WindowFlags buttons = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMinimizeButtonHint;
    for (const QString &argument : m_env.Arguments) {
        if (argument.toLower() == u"tazu")
            buttons &= ~Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(buttons);
}

void TForm1::CheckScreen()
{
    if (m_env.ScreenWidth >= 800)
        return;
    Modals().message(nullptr, QMessageBox::NoIcon, QStringLiteral(u"Nieprawidłowy ekran"),
                     QStringLiteral(u"Do uruchomienia programu potrzebna jest\n"
                                    u"rozdzielczość minimum 800x600"));
    m_endRequested = true;
}

void TForm1::ApplyColors()
{
    SetPaletteColor(this, QPalette::Window, Colors::WindowBlue);
    for (BevelPanel *panel : {PS1, PS2, PS3})
        panel->SetColor(Colors::DepthPanel);
    Sh_rura->SetBrushColor(Colors::Pipe);
    for (QLabel *label : {Grunt_label, L_w1, L_w2, L_w3, L_woda, L_podl})
        SetPaletteColor(label, QPalette::Window, Colors::ProfileLabel);
}

void TForm1::FormActivate()
{
    Centre();
    PlaceInitialProfile();
    ES1->setText(Fixed(-2, 4, 2));
    ES2->setText(Fixed(-4, 4, 2));
    ES3->setText(Fixed(-6, 4, 2));
    ESWoda->setText(Fixed(-8, 4, 2));
    CB1->setCurrentIndex(2);
    LayerCount = 3;
    FillPickers();
    WriteDefaults();
    Czmp->setCurrentIndex(1);
    UpdateLayerSelection();
    Recalculate();
}

// From the work area's right and bottom edges alone, with the window's outer size.
void TForm1::Centre()
{
    const QRect area = m_env.WorkArea;
    const QRect outer = frameGeometry();
    move((area.x() + area.width() - outer.width()) / 2,
         (area.y() + area.height() - outer.height()) / 2);
}

void TForm1::FillPickers()
{
    const QStringList soils = Names(SoilTypes, [](const SoilType &row) { return row.Name; });
    for (QComboBox *soil : {CW1, CW2, CW3}) {
        Fill(soil, soils);
        soil->setCurrentIndex(0);
    }
    for (EditField *weight : {Ecw1, Ecw2, Ecw3})
        weight->setText(Fixed(SoilTypes[0].UnitWeight, 3, 1));
    Fill(Cinst, Names(InstallationTypes, [](const InstallationType &row) { return row.Name; }));
    Fill(Cpodl, Names(BeddingTypes, [](const BeddingType &row) { return row.Name; }));
    Fill(Crura, Names(PipeTypes, [](const PipeType &row) { return row.Name; }));
    for (QComboBox *picker : {Cinst, Cpodl, Crura, Cruch})
        picker->setCurrentIndex(0);
}

void TForm1::WriteDefaults()
{
    Einst->setText(Fixed(InstallationTypes[0].If, 3, 1));
    Epodl->setText(Fixed(BeddingTypes[0].Bf, 3, 1));
    Esn->setText(Fixed(PipeTypes[0].SN, 4, 2));
    Eshort->setText(Fixed(9, 4, 1));
    Elong->setText(Fixed(InitialDesignValues::LongTermLimit, 4, 1));
    EWyn_F1->setText(Fixed(2, 3, 1));
}

// Enter never reaches a field as a character and moves the focus on like Tab. The focused
// field's own key-down check has run before the key came here.
void TForm1::FormKeyPress(QKeyEvent *event)
{
    if (!IsEnter(event->key())) {
        event->ignore();
        return;
    }
    event->accept();
    focusNextChild();
}

QString TForm1::DiameterText() const
{
    return Esred->text();
}

QString TForm1::ModulusText() const
{
    return Emod->text();
}

void TForm1::WriteModulus(const QString &text)
{
    Emod->setText(text);
    YoungModulus = ReadSingle(text);
}

// Only a derived SN turns Esn black again after a type without a catalogue SN marked it red.
void TForm1::AcceptStiffness(float ringStiffness)
{
    RingStiffness = ringStiffness;
    Esn->setText(Fixed(RingStiffness, 4, 2));
    Esn->SetTextColor(Colors::Black);
    Recalculate();
}

// Ends the program with exit code 0. quit() and not exit(): exit() outside a running loop would
// make every later modal loop return at once.
void TForm1::KoniecClick()
{
    m_endRequested = true;
    QCoreApplication::quit();
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        RunGuarded([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

// Koniec is the cancel button: Esc presses it once no control has taken the key. Not a window
// shortcut: an open drop-down list closes on the shortcut check without claiming the key, so the
// same Esc would end the program as well.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Koniec->click();
        return;
    }
    FormKeyPress(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

// FormActivate runs at the first activation, when the outer frame is known for centring.
// Offscreen and with most window managers that follows the show at once; the timer covers a
// window that is shown but never activated.
void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ES1->setFocus();
    QTimer::singleShot(kActivationFallbackMs, this, [this] {
        if (m_activated)
            return;
        m_activated = true;
        RunGuarded([this] { FormActivate(); });
    });
}

void TForm1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

// Closing the window ends the program: it is the last visible window, so the loop stops.
// Nothing is asked.
void TForm1::closeEvent(QCloseEvent *event)
{
    m_endRequested = true;
    QWidget::closeEvent(event);
}
