// Every control of the main window at its place, and the wiring of its events.
#include "ui/obliczenia.h"

#include "engine/tables.h"
#include "ui/controls.h"
#include "ui/fieldtext.h"
#include "widgets/bevelpanel.h"
#include "widgets/disabledlook.h"
#include "widgets/editfield.h"
#include "widgets/guard.h"
#include "widgets/imageview.h"
#include "widgets/palettecolor.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <array>

namespace
{

using Bevel = BevelPanel::Bevel;

// Builds the other panel kinds too: MakeFramed and MakeHeading only choose bevels and colour. The
// parent owns the new panel and deletes it with itself, so callers keep plain pointers.
BevelPanel *MakePanel(QWidget *parent, const char *name, const QRect &geometry, Bevel outer,
                      Bevel inner, const QColor &color)
{
    auto *panel = Named(new BevelPanel(parent), name);
    panel->setGeometry(geometry);
    panel->SetBevels(outer, inner);
    // A default-made QColor is invalid, so passing {} means that the panel keeps the colour it was
    // created with.
    if (color.isValid())
        panel->SetColor(color);
    return panel;
}

// Headings that span such a panel start at (2, 2) and are 4 pixels narrower than it, as 206 in a
// panel of 210, which leaves 2 pixels uncovered on each side for the two bevels.
BevelPanel *MakeFramed(QWidget *parent, const char *name, const QRect &geometry,
                       const QColor &color = {})
{
    return MakePanel(parent, name, geometry, Bevel::Raised, Bevel::Lowered, color);
}

BevelPanel *MakeHeading(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &caption, bool bold)
{
    auto *strip = MakePanel(parent, name, geometry, Bevel::None, Bevel::None, InfoBackground());
    strip->SetCaption(caption);
    // font() gives a copy, so the weight is changed on that copy and takes effect only through
    // setFont; family and size stay as they were.
    QFont font = strip->font();
    font.setBold(bold);
    strip->setFont(font);
    return strip;
}

// A label whose background is painted, so that it can be coloured.
QLabel *MakeFilledLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                        const QColor &background)
{
    QLabel *label = MakeLabel(parent, name, text, left, top);
    label->setAutoFillBackground(true);
    SetPaletteColor(label, QPalette::Window, background);
    return label;
}

// The focus policy decides how a field is reached: StrongFocus by Tab and by click, ClickFocus by
// the mouse alone, NoFocus by neither. SetTabOrder can list a ClickFocus field, but Tab still
// passes over it.
EditField *MakeEdit(QWidget *parent, const char *name, const QRect &geometry, int typedLimit,
                    Qt::FocusPolicy focus)
{
    auto *field = Named(new EditField(parent), name);
    field->setGeometry(geometry);
    field->SetTypedLimit(typedLimit);
    field->setFocusPolicy(focus);
    return field;
}

// A result field: read-only and never focused; its disabled panel keeps its normal look.
EditField *MakeResult(QWidget *parent, const char *name, const QRect &geometry)
{
    EditField *field = MakeEdit(parent, name, geometry, 0, Qt::NoFocus);
    field->setReadOnly(true);
    return field;
}

// An empty item list is allowed and leaves the box to be filled later. Adding the first items
// makes index 0 current, but this emits no activated signal, the one WireHandlers listens to. The
// rows argument caps the lines shown before the open list scrolls.
QComboBox *MakeCombo(QWidget *parent, const char *name, const QRect &geometry,
                     const QStringList &items, int rows = 8)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->setGeometry(geometry);
    combo->addItems(items);
    combo->setMaxVisibleItems(rows);
    // ClickFocus also rules out taking focus through the wheel, so a picker under the mouse is
    // still unfocused when UnfocusedWheelFilter looks at it.
    combo->setFocusPolicy(Qt::ClickFocus);
    return combo;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry)
{
    auto *button = Named(new QPushButton(text, parent), name);
    button->setGeometry(geometry);
    // Enter on a focused button presses it, as Windows buttons do.
    button->setAutoDefault(true);
    return button;
}

// The geometry is in the parent's coordinates and only a starting place for the shapes that the
// drawing code later moves or resizes.
Shape *MakeShape(QWidget *parent, const char *name, Shape::Kind kind, const QRect &geometry,
                 const QColor &color, Qt::BrushStyle style = Qt::SolidPattern)
{
    auto *shape = Named(new Shape(kind, parent), name);
    shape->setGeometry(geometry);
    shape->SetBrushColor(color);
    shape->SetBrushStyle(style);
    return shape;
}

// A disabled panel blocks all input to its children, which still draw as enabled ones.
void DisableKeepingLook(QWidget *panel)
{
    KeepLookWhenDisabled(panel);
    // Qt disables the children along with their parent, so the fields inside need no call of their
    // own.
    panel->setEnabled(false);
}

// Without focus a picker must not react to the wheel: a wheel over the pipe type could open
// the stiffness dialog by accident.
class UnfocusedWheelFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Only a wheel event over an unfocused widget is held back. Once the user has clicked the
    // picker the wheel steps through its items as usual, and other events go on to the base class.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && !widget->hasFocus()) {
                // Returning true keeps the event from the picker, while ignore() marks it as not
                // accepted, so that Qt can still offer it to the parent widget.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The heading, track bar, field and scale labels of one depth panel.
struct DepthPanel {
    // The members are references to the form's own pointer fields, so what BuildDepthPanel assigns
    // through them lands directly in TForm1. They must be bound when the struct is made and cannot
    // be changed afterwards.
    BevelPanel *&panel;
    BevelPanel *&heading;
    TrackBar *&trackBar;
    EditField *&field;
    // An array cannot hold references, so the labels go by the address of their pointer. Order is
    // from the top of the scale to the bottom and must match DepthNames::scale.
    std::array<QLabel **, 6> scale;
};

// Object names for the parts in DepthPanel. Both structs are filled by position, and a swapped
// pair of strings would still compile but give two controls each other's name.
struct DepthNames {
    const char *panel, *heading, *trackBar, *field;
    std::array<const char *, 6> scale;
};

// Builds one 90 pixel wide column. The callers place the columns 95 pixels apart, at 155, 250, 345
// and 440, which leaves gaps of 5. The position is in hundredths of a metre below ground:
// BoundaryTop turns 200 into a line two metres under the ground line.
void BuildDepthPanel(QWidget *window, const DepthPanel &parts, const DepthNames &names, int left,
                     const QString &caption, int position, const QColor &color)
{
    // The panel comes first because the heading, track bar, field and labels are all created as
    // its children and placed in its coordinates.
    parts.panel = MakeFramed(window, names.panel, QRect(left, 10, 90, 172), color);
    parts.heading = MakeHeading(parts.panel, names.heading, QRect(2, 2, 86, 21), caption, false);
    parts.trackBar = Named(new TrackBar(parts.panel), names.trackBar);
    parts.trackBar->setGeometry(35, 25, 36, 116);
    parts.trackBar->SetPosition(position); // before wiring: runs no handler
    parts.field = MakeEdit(parts.panel, names.field, QRect(25, 144, 41, 21), 5, Qt::StrongFocus);

    // One text for every two metres, from the ground down to ten metres, written with the decimal
    // comma.
    static const std::array<const char *, 6> texts{"0,0", "-2,0", "-4,0", "-6,0", "-8,0", "-10,0"};
    // Fixed places beside the track bar, which covers y 25 to 141; moving or resizing the bar
    // means adapting them too. Longer texts start further left: x is 18 for "0,0" and 9 for
    // "-10,0".
    static const std::array<QPoint, 6> places{QPoint(18, 30), QPoint(15, 49),  QPoint(15, 67),
                                              QPoint(15, 85), QPoint(15, 103), QPoint(9, 123)};
    // The index ties together a text, its place, its object name and the form field that receives
    // the label, so all four lists must keep the same order.
    for (std::size_t i = 0; i < texts.size(); ++i)
        *parts.scale[i] = MakeLabel(parts.panel, names.scale[i], QString::fromLatin1(texts[i]),
                                    places[i].x(), places[i].y());
    (*parts.scale[5])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Our own logo: a pipe in its trench beside the program name.
// Drawn at the screen's pixel ratio, so that it stays crisp on a scaled screen.
QImage LogoPicture(qreal pixelRatio)
{
    // The image is sized in device pixels, rounded to whole ones: a ratio of 1.5 gives 294 by 92
    // for the logical 196 by 61.
    QImage image(QSize(196, 61) * pixelRatio, QImage::Format_RGB32);
    // Must be set before the painter is opened on the image. The drawing below can then use
    // logical coordinates at any ratio; without it the logo would fill just the top left part of
    // an enlarged image.
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds undefined pixels, so the whole area is filled first. The next fill covers
    // the left 58 pixels, and the rest stays as the ground for the text.
    image.fill(Colors::ProfileLabel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 58, 61), Colors::DepthPanel);
    painter.setPen(QPen(Colors::WindowBlue, 2));
    painter.drawLine(0, 14, 58, 14);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Colors::Pipe);
    painter.drawEllipse(QRectF(14, 22, 30, 30));
    painter.setBrush(Colors::ProfileLabel);
    // The smaller circle has the same centre, (29, 37), and leaves a ring 6 pixels wide as the
    // pipe wall. Drawn first, it would be hidden by the larger one.
    painter.drawEllipse(QRectF(20, 28, 18, 18));
    QFont font = WindowFont();
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Colors::WindowBlue);
    painter.drawText(QRect(64, 8, 130, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral(u"Obliczenia"));
    font.setPixelSize(10);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(64, 34, 130, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral(u"rury z tworzyw sztucznych"));
    return image;
}

} // namespace

// Creates and places the controls but attaches no events. WireHandlers uses the pointers set here,
// so it must run after this method.
void TForm1::BuildLayout()
{
    setObjectName(QStringLiteral(u"Form1"));
    setWindowTitle(QStringLiteral(u"  Morvanit Polska S.A.                                        "
                                  u"Obliczenia statyczno-wytrzymałościowe  V1.01"));
    // Set ahead of the build steps: the children inherit this font, and MakeHeading copies it from
    // the new strip to change its weight.
    setFont(WindowFont());
    // Every control has a fixed pixel geometry and there is no Qt layout to move it, so the window
    // keeps one size. The lowest controls end at y 506 and the rightmost at x 740, which leaves a
    // margin of 7.
    setFixedSize(747, 513);
    setAutoFillBackground(true);

    BuildDepthPanels();
    Koniec = MakeButton(this, "Koniec", QStringLiteral(u"Koniec"), QRect(685, 480, 55, 26));
    // ClickFocus keeps Tab from stopping on Koniec, whereas Drukuj below gets StrongFocus and can
    // be reached by Tab.
    Koniec->setFocusPolicy(Qt::ClickFocus);
    BuildProfile();
    BuildSoilPanel();
    BuildResultPanels();
    BuildPipePanel();
    BuildLogo();
    Drukuj = MakeButton(this, "Drukuj", QStringLiteral(u"Wydruk"), QRect(685, 435, 55, 26));
    Drukuj->setFocusPolicy(Qt::StrongFocus);

    // The form stays the parent even after this becomes a window of its own, so it is deleted
    // together with the form.
    Re = Named(new QTextEdit(this), "Re");
    Re->setGeometry(685, 400, 41, 21);
    Re->setFont(QFont(QStringLiteral(u"Arial"), 8));
    Re->setPlainText(QStringLiteral(u"Re"));
    Re->setFocusPolicy(Qt::NoFocus);
    // A window of its own that is never shown: only printed, and not listed among the controls.
    Re->setWindowFlag(Qt::Window);
    Re->hide();

    // Needs all the controls of the chain to exist, so it follows the last build step.
    SetTabOrder();
    NameControls();
}

void TForm1::BuildDepthPanels()
{
    const QColor layoutColor; // the panels take their colours at creation
    // The braces list panel, heading, track bar, field and the six labels, first as form fields
    // and then as names in the same order. Position 200 is 2.00 m, the value PlaceInitialProfile
    // also uses for Sh_w1; change both together.
    BuildDepthPanel(this,
                    {PS1, Pps1, TB1, ES1, {&L_minw1, &Label1, &Label2, &Label3, &Label4, &L_maxw1}},
                    {"PS1",
                     "Pps1",
                     "TB1",
                     "ES1",
                     {"L_minw1", "Label1", "Label2", "Label3", "Label4", "L_maxw1"}},
                    155, QStringLiteral(u"Warstwa 1 [m]"), 200, layoutColor);
    // The scale labels go in by place, not by name: here L_maxw2 is the top label "0,0", while in
    // the first panel the top one is L_minw1.
    BuildDepthPanel(
        this, {PS2, Pps2, TB2, ES2, {&L_maxw2, &Label11, &Label12, &Label13, &Label14, &L_minw2}},
        {"PS2",
         "Pps2",
         "TB2",
         "ES2",
         {"L_maxw2", "Label11", "Label12", "Label13", "Label14", "L_minw2"}},
        250, QStringLiteral(u"Warstwa 2 [m]"), 400, layoutColor);
    // The start of 600, or 6.00 m, matches the place PlaceInitialProfile gives Sh_w3, the line on
    // which it rests the pipe.
    BuildDepthPanel(
        this, {PS3, Pps3, TB3, ES3, {&L_maxw3, &Label15, &Label16, &Label17, &Label18, &L_minw3}},
        {"PS3",
         "Pps3",
         "TB3",
         "ES3",
         {"L_maxw3", "Label15", "Label16", "Label17", "Label18", "L_minw3"}},
        345, QStringLiteral(u"Zagłębienie [m]"), 600, layoutColor);
    // Unlike the other three, this panel passes a valid colour, so MakePanel applies it at once.
    // Its label numbers do not follow the scale: Label7 is at the top and Label8 at the bottom.
    BuildDepthPanel(
        this,
        {PSWoda, Panel4, TBWoda, ESWoda, {&Label7, &Label5, &Label6, &Label9, &Label10, &Label8}},
        {"PSWoda",
         "Panel4",
         "TBWoda",
         "ESWoda",
         {"Label7", "Label5", "Label6", "Label9", "Label10", "Label8"}},
        440, QStringLiteral(u"Poziom wody [m]"), 800, Colors::Aqua);
}

// Sets up two nested pictures. Image2 fills the outer panel and carries the metre scale; Panel6
// lies over it and holds the grid in Image1, with shapes and labels as siblings above the grid.
// Moving a boundary therefore moves a widget and does not redraw the grid.
void TForm1::BuildProfile()
{
    Panel5 = MakePanel(this, "Panel5", QRect(10, 10, 133, 495), Bevel::Raised, Bevel::None, {});
    Image2 = Named(new ImageView(Panel5), "Image2");
    Image2->setGeometry(1, 1, 131, 493);
    // Created after Image2 so that it lies on top of it. Its height sets the drawing scale:
    // DrawProfile divides 475 pixels by 11.5 m, about 41.3 pixels a metre, and BoundaryTop(200)
    // then gives 124. DrawScale also takes its tick ends and first row from this panel's position.
    Panel6 =
        MakePanel(Panel5, "Panel6", QRect(30, 10, 90, 475), Bevel::Lowered, Bevel::Lowered, {});
    Image1 = Named(new ImageView(Panel6), "Image1");
    Image1->setGeometry(2, 2, 86, 471);

    // Creation order is the stacking order, bottom to top.
    const QColor info = InfoBackground();
    // Created first and so lowest, but DrawProfile later raises it together with Sh_w3 and L_podl.
    // SizePipe replaces the size given here: 500 mm comes to 20 pixels, and no pipe is drawn
    // smaller than 4.
    Sh_rura =
        MakeShape(Panel6, "Sh_rura", Shape::Kind::Circle, QRect(30, 10, 31, 31), Color3DLight());
    Sh_w3 = MakeShape(Panel6, "Sh_w3", Shape::Kind::Rectangle, QRect(0, 280, 90, 3), Colors::Red);
    Sh_woda =
        MakeShape(Panel6, "Sh_woda", Shape::Kind::Rectangle, QRect(0, 185, 90, 3), Colors::Aqua);
    // The hatched ground line. DrawProfile centres it on the zero level: one metre is 41 whole
    // pixels, less half the height of 6, so its top goes to 38, and Grunt_label goes 14 pixels
    // above that.
    Shape1 = MakeShape(Panel6, "Shape1", Shape::Kind::Rectangle, QRect(0, 60, 90, 6), Colors::Teal,
                       Qt::BDiagPattern);
    L_podl = MakeFilledLabel(Panel6, "L_podl", QStringLiteral(u"Wykop"), 5, 285, info);
    L_woda = MakeFilledLabel(Panel6, "L_woda", QStringLiteral(u"Woda"), 57, 190, info);
    // PlaceInitialProfile puts each layer label midway between its two boundaries, less 4 pixels:
    // with Shape1 at 38 and Sh_w1 at 124, L_w1 goes to 77.
    L_w1 = MakeFilledLabel(Panel6, "L_w1", QStringLiteral(u"W1"), 5, 90, info);
    Sh_w1 = MakeShape(Panel6, "Sh_w1", Shape::Kind::Rectangle, QRect(0, 125, 90, 3), Colors::Blue);
    Sh_w2 = MakeShape(Panel6, "Sh_w2", Shape::Kind::Rectangle, QRect(0, 160, 90, 3), Colors::Blue);
    L_w2 = MakeFilledLabel(Panel6, "L_w2", QStringLiteral(u"W2"), 5, 140, info);
    L_w3 = MakeFilledLabel(Panel6, "L_w3", QStringLiteral(u"W3"), 5, 235, info);
    Grunt_label = MakeFilledLabel(Panel6, "Grunt_label", QStringLiteral(u"Grunt"), 57, 45, info);
}

// The input rows are 27 pixels apart, from y 33 to 168, and each label sits 4 pixels below the top
// of its field to line up with the text. A new row should keep both distances.
void TForm1::BuildSoilPanel()
{
    Panel11 = MakeFramed(this, "Panel11", QRect(155, 190, 375, 195), Color3DLight());
    Panel1 = MakeHeading(Panel11, "Panel1", QRect(2, 2, 218, 21),
                         QStringLiteral(u"Parametry gruntu i otoczenia"), true);
    Label19 = MakeLabel(Panel11, "Label19", QStringLiteral(u"Ilość warstw"), 255, 10);
    // The items run from one to three layers, so the index is one less than the number shown. The
    // texts begin with a blank, which matters to code that compares them.
    CB1 = MakeCombo(Panel11, "CB1", QRect(321, 6, 46, 21),
                    {QStringLiteral(u" 1"), QStringLiteral(u" 2"), QStringLiteral(u" 3")}, 3);

    const QString layer = QStringLiteral(u"Warstwa %1");
    const QString weight = QStringLiteral(u"Ciężar obj. [kN/m3]");
    L_cw1 = MakeLabel(Panel11, "L_cw1", layer.arg(1), 8, 37);
    // The three soil pickers start without items, and up to 16 lines show when they are opened.
    CW1 = MakeCombo(Panel11, "CW1", QRect(65, 33, 156, 21), {}, 16);
    L_ecw1 = MakeLabel(Panel11, "L_ecw1", weight, 235, 37);
    Ecw1 = MakeEdit(Panel11, "Ecw1", QRect(330, 33, 36, 21), 4, Qt::ClickFocus);
    L_cw2 = MakeLabel(Panel11, "L_cw2", layer.arg(2), 8, 64);
    CW2 = MakeCombo(Panel11, "CW2", QRect(65, 60, 156, 21), {}, 16);
    L_ecw2 = MakeLabel(Panel11, "L_ecw2", weight, 235, 64);
    Ecw2 = MakeEdit(Panel11, "Ecw2", QRect(330, 60, 36, 21), 4, Qt::ClickFocus);
    L_cw3 = MakeLabel(Panel11, "L_cw3", layer.arg(3), 8, 91);
    CW3 = MakeCombo(Panel11, "CW3", QRect(65, 87, 156, 21), {}, 16);
    L_ecw3 = MakeLabel(Panel11, "L_ecw3", weight, 235, 91);
    Ecw3 = MakeEdit(Panel11, "Ecw3", QRect(330, 87, 36, 21), 4, Qt::ClickFocus);
    // The three pickers share the handler CW_Change, which receives the picker itself; Tag keeps
    // its row number, counted from zero, so the picker of layer 1 carries 0.
    CW1->setProperty("Tag", 0);
    CW2->setProperty("Tag", 1);
    CW3->setProperty("Tag", 2);

    Label26 = MakeLabel(Panel11, "Label26", QStringLiteral(u"Instalacja"), 8, 118);
    Cinst = MakeCombo(Panel11, "Cinst", QRect(65, 114, 230, 21), {});
    Label29 = MakeLabel(Panel11, "Label29", QStringLiteral(u"If [%]"), 303, 118);
    Einst = MakeEdit(Panel11, "Einst", QRect(330, 114, 36, 21), 4, Qt::ClickFocus);
    // Einst and Epodl can be clicked but not typed in, and WireCheckHandlers gives them no exit or
    // key handler. Their values have to be written by code.
    Einst->setReadOnly(true);
    Label27 = MakeLabel(Panel11, "Label27", QStringLiteral(u"Podłoże"), 8, 145);
    Cpodl = MakeCombo(Panel11, "Cpodl", QRect(65, 141, 230, 21), {});
    Label30 = MakeLabel(Panel11, "Label30", QStringLiteral(u"Bf [%]"), 299, 145);
    Epodl = MakeEdit(Panel11, "Epodl", QRect(330, 141, 36, 21), 4, Qt::ClickFocus);
    Epodl->setReadOnly(true);
    Label28 = MakeLabel(Panel11, "Label28",
                        QStringLiteral(u"Zagęszczenie gruntu wokół rury w/g ZMP [%]"), 8, 172);
    Czmp = MakeCombo(Panel11, "Czmp", QRect(245, 168, 50, 21),
                     {QStringLiteral(u"75"), QStringLiteral(u"80"), QStringLiteral(u"85"),
                      QStringLiteral(u"90")});
}

// Both panels are for display: their fields are read-only, take no focus and are left out of the
// tab chain, and the panel around them is disabled.
void TForm1::BuildResultPanels()
{
    const QColor light = Color3DLight();
    Panel12 = MakeFramed(this, "Panel12", QRect(155, 395, 210, 110), light);
    Panel2 = MakeHeading(Panel12, "Panel2", QRect(2, 2, 206, 21),
                         QStringLiteral(u"Wyniki obliczeniowe ugięć"), true);
    Label38 = MakeLabel(Panel12, "Label38", QStringLiteral(u"Obciążenie sumaryczne [kPa]"), 10, 32);
    EWyn_Gsum = MakeResult(Panel12, "EWyn_Gsum", QRect(155, 27, 45, 21));
    // This label and the three like it below are filled with the panel's own colour, so the fill
    // does not show at first, yet their background can be changed separately later.
    Label39 = MakeFilledLabel(Panel12, "Label39", QStringLiteral(u"Ugięcie początkowe [%]"), 10, 59,
                              light);
    EWyn_E1 = MakeResult(Panel12, "EWyn_E1", QRect(155, 54, 45, 21));
    Label40 = MakeFilledLabel(Panel12, "Label40", QStringLiteral(u"Ugięcie długotrwałe [%]"), 10,
                              86, light);
    EWyn_E2 = MakeResult(Panel12, "EWyn_E2", QRect(155, 81, 45, 21));
    DisableKeepingLook(Panel12);

    Panel13 = MakeFramed(this, "Panel13", QRect(370, 395, 305, 110), light);
    Panel7 = MakeHeading(Panel13, "Panel7", QRect(2, 2, 301, 21),
                         QStringLiteral(u"Maksymalne obciążenie ze względu na wyboczenia"), true);
    Label41 =
        MakeLabel(Panel13, "Label41", QStringLiteral(u"Współczynnik bezpieczeństwa F"), 10, 32);
    EWyn_F1 = MakeResult(Panel13, "EWyn_F1", QRect(220, 27, 51, 21));
    Label42 = MakeFilledLabel(Panel13, "Label42",
                              QStringLiteral(u"Pmax [kPa] - dla gruntów zwięzłych"), 10, 59, light);
    EWyn_P1 = MakeResult(Panel13, "EWyn_P1", QRect(220, 54, 51, 21));
    Label43 = MakeFilledLabel(Panel13, "Label43",
                              QStringLiteral(u"Pmax [kPa] - dla gruntów luźnych"), 10, 86, light);
    EWyn_P2 = MakeResult(Panel13, "EWyn_P2", QRect(220, 81, 51, 21));
    DisableKeepingLook(Panel13);
}

void TForm1::BuildPipePanel()
{
    Panel14 = MakeFramed(this, "Panel14", QRect(540, 85, 200, 300), Color3DLight());
    Panel9 = MakeHeading(Panel14, "Panel9", QRect(2, 2, 196, 21), QStringLiteral(u"Parametry rury"),
                         true);
    Label31 = MakeLabel(Panel14, "Label31", QStringLiteral(u"Średnica rury  [mm]"), 5, 44);
    // The one field of this panel that takes Tab; the others are reached by clicking.
    Esred = MakeEdit(Panel14, "Esred", QRect(140, 40, 50, 21), 6, Qt::StrongFocus);
    Label32 = MakeLabel(Panel14, "Label32", QStringLiteral(u"Typ rury"), 5, 79);
    Crura = MakeCombo(Panel14, "Crura", QRect(55, 75, 135, 21), {});
    Label33 = MakeLabel(Panel14, "Label33", QStringLiteral(u"Moduł Younga rury  E [MPa]"), 5, 114);
    Emod = MakeEdit(Panel14, "Emod", QRect(150, 110, 40, 21), 5, Qt::ClickFocus);
    // The text is put in before WireCheckHandlers attaches the field's handlers, so none of them
    // can run for it.
    Emod->setText(Fixed(InitialDesignValues::YoungModulus, 4, 0));
    Label34 = MakeLabel(Panel14, "Label34", QStringLiteral(u"Sztywn.obw. rury SN [kPa]"), 5, 149);
    Esn = MakeEdit(Panel14, "Esn", QRect(140, 145, 50, 21), 5, Qt::ClickFocus);
    Label35 =
        MakeLabel(Panel14, "Label35", QStringLiteral(u"Limit ugięcia krótkotrwałego [%]"), 5, 184);
    Eshort = MakeEdit(Panel14, "Eshort", QRect(160, 180, 30, 21), 4, Qt::ClickFocus);
    Label36 =
        MakeLabel(Panel14, "Label36", QStringLiteral(u"Limit ugięcia długotrwałego [%]"), 5, 219);
    Elong = MakeEdit(Panel14, "Elong", QRect(160, 215, 30, 21), 4, Qt::ClickFocus);
    Label37 = MakeLabel(Panel14, "Label37", QStringLiteral(u"Ruch kołowy"), 5, 254);
    QStringList traffic;
    // The items keep the order of TrafficClassNames, so an index in Cruch is also an index in that
    // table. The names are decoded as UTF-8, so letters outside ASCII come out right.
    for (const char *name : TrafficClassNames)
        traffic << QString::fromUtf8(name);
    Cruch = MakeCombo(Panel14, "Cruch", QRect(100, 250, 91, 21), traffic);
}

void TForm1::BuildLogo()
{
    Panel15 = MakeFramed(this, "Panel15", QRect(540, 10, 200, 65));
    Logo = Named(new ImageView(Panel15), "Logo");
    Logo->setGeometry(2, 2, 196, 61);
    Logo->SetStretch(true);
    // The picture has the logical size of the view, 196 by 61, which is the panel less 2 pixels on
    // each side. The pixel ratio is read once, when the layout is built.
    Logo->SetPicture(LogoPicture(Logo->devicePixelRatioF()));
}

// The focus chain follows the layout; only ES1, ES2, ES3, ESWoda, Esred and Drukuj take Tab.
void TForm1::SetTabOrder()
{
    // The size must follow the list: with fewer names than 29 the remaining entries would be null
    // pointers, and with more the code would not compile.
    const std::array<QWidget *, 29> chain{
        TB1,  ES1,   TB2,   ES2,  TB3, ES3,    TBWoda, ESWoda, Koniec, CB1,
        CW1,  Ecw1,  CW2,   Ecw2, CW3, Ecw3,   Cinst,  Einst,  Cpodl,  Epodl,
        Czmp, Esred, Crura, Emod, Esn, Eshort, Elong,  Cruch,  Drukuj};
    // Each call puts the second widget right after the first, so the pairs must be linked from the
    // front: TB1 to ES1, then ES1 to TB2, and so on.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Meant to run once, after BuildLayout: a second run would connect the buttons and pickers again,
// and every click or choice would then run its handler twice.
void TForm1::WireHandlers()
{
    // Button clicks and picker choices run inside RunGuarded, while the handlers set on track bars
    // and fields below are passed without it. Naming the form as context ends the connection when
    // the form is destroyed.
    connect(Koniec, &QPushButton::clicked, this, [this] { RunGuarded([this] { KoniecClick(); }); });
    connect(Drukuj, &QPushButton::clicked, this, [this] { RunGuarded([this] { DrukujClick(); }); });

    // Pickers answer the user's own choices only, also re-choosing the chosen item.
    const auto onChoice = [this](QComboBox *combo, std::function<void()> handler) {
        // Setting an index from code does not emit activated, so code that does this must update
        // whatever depends on the choice itself. The handler is captured by copy because the
        // parameter is gone once onChoice returns.
        connect(combo, &QComboBox::activated, this, [handler] { RunGuarded(handler); });
        // Each picker gets a filter of its own and owns it, so the filter lives exactly as long as
        // it is needed.
        combo->installEventFilter(new UnfocusedWheelFilter(combo));
    };
    onChoice(CB1, [this] { CB1Change(); });
    // One handler serves the three pickers. The pointer is captured by value; a reference to the
    // loop variable would dangle when the handler runs.
    for (QComboBox *soil : {CW1, CW2, CW3})
        onChoice(soil, [this, soil] { CW_Change(soil); });
    onChoice(Cinst, [this] { CinstChange(); });
    onChoice(Cpodl, [this] { CpodlChange(); });
    onChoice(Crura, [this] { CruraChange(); });
    onChoice(Czmp, [this] { CzmpChange(); });
    onChoice(Cruch, [this] { CruchChange(); });

    WireDepthHandlers();
    WireCheckHandlers();
}

// Every depth can be entered in two ways, by the track bar or by its field, and each way has a
// handler of its own. The field reports both leaving it and each key, passed on as a key code.
void TForm1::WireDepthHandlers()
{
    TB1->SetChangeHandler([this] { TB1Change(); });
    TB2->SetChangeHandler([this] { TB2Change(); });
    TB3->SetChangeHandler([this] { TB3Change(); });
    TBWoda->SetChangeHandler([this] { TBWodaChange(); });
    ES1->SetExitHandler([this] { ES1Exit(); });
    ES2->SetExitHandler([this] { ES2Exit(); });
    ES3->SetExitHandler([this] { ES3Exit(); });
    ESWoda->SetExitHandler([this] { ESWodaExit(); });
    ES1->SetKeyDownHandler([this](int key) { ES1KeyDown(key); });
    ES2->SetKeyDownHandler([this](int key) { ES2KeyDown(key); });
    ES3->SetKeyDownHandler([this](int key) { ES3KeyDown(key); });
    ESWoda->SetKeyDownHandler([this](int key) { ESWodaKeyDown(key); });
}

void TForm1::WireCheckHandlers()
{
    // The three weight fields share their exit and key handlers, which learn from the captured
    // pointer which field is meant.
    for (EditField *weight : {Ecw1, Ecw2, Ecw3}) {
        weight->SetExitHandler([this, weight] { Ecw_Exit(weight); });
        weight->SetKeyDownHandler([this, weight](int key) { Ecw_Return(weight, key); });
    }
    Esred->SetExitHandler([this] { EsredExit(); });
    Esred->SetKeyDownHandler([this](int key) { EsredKeyDown(key); });
    Emod->SetExitHandler([this] { EmodExit(); });
    Emod->SetKeyDownHandler([this](int key) { EmodKeyDown(key); });
    Esn->SetExitHandler([this] { EsnExit(); });
    Esn->SetKeyDownHandler([this](int key) { EsnKeyDown(key); });
    // Both deflection limits go through the same pair of handlers, so a change in ELimitExit or
    // ELimitKeyDown affects Eshort and Elong alike.
    for (EditField *limit : {Eshort, Elong}) {
        limit->SetExitHandler([this, limit] { ELimitExit(limit); });
        limit->SetKeyDownHandler([this, limit](int key) { ELimitKeyDown(limit, key); });
    }
}
