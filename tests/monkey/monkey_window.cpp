/*
 * Reads both windows through their controls and holds what it finds against the rules that tie
 * those controls together. The constructor looks up every control once, and the other methods then
 * only read through the stored pointers and change nothing in the windows. Inputs and Unreadable
 * turn field texts into the calculation's input, whose outcome ViewOf converts into the same
 * ResultView that Shown builds from the screen, so the two compare with ==. Settled predicts where
 * a track bar stops, while DepthFaults runs four checks that add messages to one shared map, empty
 * when every depth rule holds. The number of layers chosen in CB1 decides which controls those
 * rules cover.
 */
#include "monkey_window.h"

#include "ui/obliczenia.h"
#include "widgets/bevelpanel.h"
#include "widgets/editfield.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace
{

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

std::string Quoted(const QString &text)
{
    return '"' + text.toStdString() + '"';
}

std::string ColorName(const QColor &color)
{
    // The name has the form #rrggbb and leaves out alpha, so two colours that compare unequal can
    // still print alike in a message.
    return color.name().toStdString();
}

// A fault when `actual` differs from `expected`.
void Expect(std::map<std::string, std::string> &faults, const std::string &key, int actual,
            int expected)
{
    if (actual != expected)
        faults[key] = std::to_string(actual) + " instead of " + std::to_string(expected);
}

// Layer label rule: halfway between the line above and the layer's own bottom line, 4 px up.
int LabelTop(const QWidget *upper, const QWidget *lower)
{
    // The sum is halved as an integer: lines at 100 and 151 give 251 / 2 = 125, and the label
    // belongs at 121.
    return (upper->y() + lower->y()) / 2 - 4;
}

// A kept depth text agrees with its track bar when it leads to the bar's position; one that is
// no number, or whose centimetres overflow, never moved the bar.
bool LeadsTo(const QString &text, int position)
{
    const std::optional<float> metres = FieldNumber(text);
    if (!metres)
        return true;
    const std::optional<int> typed = TypedPosition(*metres);
    return !typed || *typed == position;
}

} // namespace

ResultView ViewOf(const ExpectedResults &results)
{
    ResultView view;
    view.texts = results.texts;
    for (std::size_t i = 0; i < view.marks.size(); ++i) {
        const bool marked = results.exceeded.at(i);
        view.marks.at(i) = marked ? Marking{kRed, kWhite, kRed, true}
                                  : Marking{kBlack, kBlack, Color3DLight(), false};
    }
    // The first two exceeded flags colour the limits as well: flag 0 turns Label35 and Eshort red,
    // flag 1 Label36 and Elong. The order must stay that of Shown, since the arrays are compared
    // element by element.
    view.limits = {results.exceeded[0] ? kRed : kBlack, results.exceeded[0] ? kRed : kBlack,
                   results.exceeded[1] ? kRed : kBlack, results.exceeded[1] ? kRed : kBlack};
    return view;
}

std::string Describe(const ResultView &view)
{
    std::ostringstream out;
    for (const QString &text : view.texts)
        out << Quoted(text) << ' ';
    out << "| marks";
    for (const Marking &mark : view.marks)
        out << ' ' << ColorName(mark.field) << '/' << ColorName(mark.labelText) << '/'
            << ColorName(mark.labelBack) << (mark.bold ? "/bold" : "");
    out << " | limits";
    for (const QColor &color : view.limits)
        out << ' ' << ColorName(color);
    return out.str();
}

// Looks in one window: some names (Panel1, Label1, ...) are used in both.
template <class T> T *WindowView::Named(const char *name, const QWidget *window) const
{
    // The search goes through all descendants and matches on type as well as name, so a control of
    // the right name but another class counts as not found.
    T *found = (window ? window : form1)->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no control ") + name);
    return found;
}

// form1 is set before the body runs, which Named needs because it searches form1 unless told
// otherwise. A missing control throws out of the constructor, so a finished WindowView holds no
// null control pointer. It owns none of the controls, and the windows must outlive it.
WindowView::WindowView(QWidget *mainWindow, QWidget *dialog) : form1(mainWindow), form2(dialog)
{
    // The order matters: depths[layers - 1] is taken as the lowest boundary, the bar above a layer
    // is the entry before it, and index 3 is the water. The names become the start of the keys in
    // the fault map.
    depths = {
        DepthPair{"TB1", Named<EditField>("ES1"), Named<TrackBar>("TB1"), Named<Shape>("Sh_w1")},
        DepthPair{"TB2", Named<EditField>("ES2"), Named<TrackBar>("TB2"), Named<Shape>("Sh_w2")},
        DepthPair{"TB3", Named<EditField>("ES3"), Named<TrackBar>("TB3"), Named<Shape>("Sh_w3")},
        DepthPair{"TBWoda", Named<EditField>("ESWoda"), Named<TrackBar>("TBWoda"),
                  Named<Shape>("Sh_woda")}};
    Esred = Named<EditField>("Esred");
    Emod = Named<EditField>("Emod");
    Esn = Named<EditField>("Esn");
    Eshort = Named<EditField>("Eshort");
    Elong = Named<EditField>("Elong");
    Ecw1 = Named<EditField>("Ecw1");
    Ecw2 = Named<EditField>("Ecw2");
    Ecw3 = Named<EditField>("Ecw3");
    Einst = Named<EditField>("Einst");
    Epodl = Named<EditField>("Epodl");
    EWyn_F1 = Named<EditField>("EWyn_F1");
    // The first result has no label of its own, so resultLabels[i] belongs to results[i + 1].
    // Shown relies on that offset when it pairs a field's colour with a label's look.
    results = {Named<EditField>("EWyn_Gsum"), Named<EditField>("EWyn_E1"),
               Named<EditField>("EWyn_E2"), Named<EditField>("EWyn_P1"),
               Named<EditField>("EWyn_P2")};
    resultLabels = {Named<QLabel>("Label39"), Named<QLabel>("Label40"), Named<QLabel>("Label42"),
                    Named<QLabel>("Label43")};
    Label35 = Named<QLabel>("Label35");
    Label36 = Named<QLabel>("Label36");
    CB1 = Named<QComboBox>("CB1");
    Czmp = Named<QComboBox>("Czmp");
    Cruch = Named<QComboBox>("Cruch");
    L_w1 = Named<QLabel>("L_w1");
    L_w2 = Named<QLabel>("L_w2");
    L_w3 = Named<QLabel>("L_w3");
    L_podl = Named<QLabel>("L_podl");
    L_woda = Named<QLabel>("L_woda");
    Shape1 = Named<Shape>("Shape1");
    Sh_rura = Named<Shape>("Sh_rura");
    Pps1 = Named<BevelPanel>("Pps1");
    Pps2 = Named<BevelPanel>("Pps2");
    Pps3 = Named<BevelPanel>("Pps3");
    PSWoda = Named<BevelPanel>("PSWoda");
    // These fields sit in the second window, so it has to be named here; the default search covers
    // the main window only.
    Edit1 = Named<EditField>("Edit1", form2);
    Edit2 = Named<EditField>("Edit2", form2);
    Edit3 = Named<EditField>("Edit3", form2);
    E_mody = Named<EditField>("E_mody", form2);
}

int WindowView::Layers() const
{
    // An item must be chosen. With no selection the index is -1 and the count 0, and
    // depths.at(layers - 1) in the checks would throw.
    return CB1->currentIndex() + 1;
}

std::vector<EditField *> WindowView::Unreadable() const
{
    std::vector<EditField *> read;
    // Depth fields of layers beyond the count are left out, so junk in them does not block Inputs.
    // The three unit weights below are listed for any layer count.
    for (int i = 0; i < Layers(); ++i)
        read.push_back(depths.at(static_cast<std::size_t>(i)).field);
    for (EditField *field :
         {depths[3].field, Esred, Esn, EWyn_F1, Einst, Epodl, Eshort, Elong, Ecw1, Ecw2, Ecw3})
        read.push_back(field);
    std::vector<EditField *> unreadable;
    for (EditField *field : read)
        if (!FieldNumber(field->text()))
            unreadable.push_back(field);
    return unreadable;
}

std::optional<DesignInput> WindowView::Inputs() const
{
    // This has to come first: the lambda below dereferences FieldNumber's result without a test,
    // which is valid only once every field read here is known to hold a number.
    if (!Unreadable().empty())
        return std::nullopt;
    const auto number = [](const EditField *field) { return *FieldNumber(field->text()); };
    DesignInput in;
    in.Layers = Layers();
    // Only the levels of layers in use are written; with two layers Level3 keeps the value a new
    // DesignInput has.
    std::array<float *, 3> levels{&in.Level1, &in.Level2, &in.Level3};
    for (int i = 0; i < in.Layers; ++i)
        *levels.at(static_cast<std::size_t>(i)) =
            number(depths.at(static_cast<std::size_t>(i)).field);
    in.WaterLevel = number(depths[3].field);
    in.UnitWeight1 = number(Ecw1);
    in.UnitWeight2 = number(Ecw2);
    in.UnitWeight3 = number(Ecw3);
    in.DiameterMm = number(Esred);
    in.SN = number(Esn);
    in.InstallationFactor = number(Einst);
    in.BeddingFactor = number(Epodl);
    // The grade is taken from the item's text, the traffic class from the item's index. A text
    // that is no whole number would give 0.
    in.Compaction = Czmp->currentText().toInt();
    in.TrafficClass = Cruch->currentIndex();
    in.SafetyFactor = number(EWyn_F1);
    in.ShortLimit = number(Eshort);
    in.LongLimit = number(Elong);
    return in;
}

ResultView WindowView::Shown() const
{
    ResultView view;
    for (std::size_t i = 0; i < results.size(); ++i)
        view.texts.at(i) = results.at(i)->text();
    for (std::size_t i = 0; i < view.marks.size(); ++i) {
        const QLabel *label = resultLabels.at(i);
        // The Active colour group is named explicitly so that the colours read do not depend on
        // whether the window has the focus.
        view.marks.at(i) = {results.at(i + 1)->TextColor(),
                            label->palette().color(QPalette::Active, QPalette::WindowText),
                            label->palette().color(QPalette::Active, QPalette::Window),
                            label->font().bold()};
    }
    const auto labelColor = [](const QLabel *label) {
        return label->palette().color(QPalette::Active, QPalette::WindowText);
    };
    view.limits = {labelColor(Label35), Eshort->TextColor(), labelColor(Label36),
                   Elong->TextColor()};
    return view;
}

std::optional<int> WindowView::Settled(std::size_t index, int position) const
{
    const std::optional<float> diameter = FieldNumber(Esred->text());
    // Only the three layer bars depend on the diameter. The water bar, index 3, goes on without it
    // and meets just the final range.
    if (index < 3 && !diameter)
        return std::nullopt;
    const int layers = Layers();
    const int tb1 = depths[0].bar->Position();
    const int tb2 = depths[1].bar->Position();
    const int tb3 = depths[2].bar->Position();
    int p = position;
    // Raises p to a tenth of the diameter plus 10, cut to a whole centimetre. The product is
    // rounded to single precision before the 10 is added. For 315 the need is 41.5: position 30
    // moves to 41, and position 41 also passes the test but stays at 41. Capping at 1000 before
    // the cast keeps a huge diameter from overflowing int.
    const auto pipeRule = [&p, &diameter] {
        const long double needed = static_cast<float>(*diameter * 0.1L) + 10.0L;
        if (needed > p)
            p = needed > 1000 ? 1000 : static_cast<int>(needed);
    };
    if (index == 0 && layers == 1) {
        pipeRule();
    } else if (index == 0) {
        // The floor of 10 is applied last and so wins over the gap: with tb2 at 15 the upper bound
        // is 5, yet the bar rests at 10.
        p = std::max(std::min(p, tb2 - 10), 10);
    } else if (index == 1 && layers == 2) {
        pipeRule();
        // The gap comes after the pipe rule and can push the bar deeper still: with tb1 at 60, a
        // bar that the pipe rule leaves at 50 ends at 70.
        p = std::max(p, tb1 + 10);
    } else if (index == 1 && layers == 3) {
        // The bar below wins when both gaps cannot be kept: with tb1 at 100 and tb3 at 115,
        // position 108 is first raised to 110 and then lowered to 105.
        p = std::min(std::max(p, tb1 + 10), tb3 - 10);
    } else if (index == 2) {
        pipeRule();
        p = std::max(p, tb2 + 10);
    }
    // The range has the last word, even over a gap: tb1 at 995 asks for 1005 and gets 1000. A bar
    // that no branch above covers, such as the second one with a single layer, is limited by this
    // line alone.
    return std::clamp(p, 0, 1000);
}

std::vector<std::string> WindowView::RangeFaults() const
{
    struct Range {
        const EditField *field;
        float low, high;
    };
    const Range ranges[] = {{Esred, 32, 1900}, {Eshort, 0.5f, 30}, {Elong, 0.5f, 50},
                            {Ecw1, 2, 40},     {Ecw2, 2, 40},      {Ecw3, 2, 40}};
    std::vector<std::string> faults;
    for (const Range &range : ranges) {
        const std::optional<float> value = FieldNumber(range.field->text());
        // Both ends of a range are accepted, and a field without a number is passed over here,
        // since Unreadable reports those.
        if (value && (*value < range.low || *value > range.high))
            faults.push_back(range.field->objectName().toStdString() + " holds " +
                             Quoted(range.field->text()));
    }
    return faults;
}

std::string WindowView::DescribeDepths() const
{
    std::ostringstream out;
    out << Layers() << " layers, Esred " << Quoted(Esred->text());
    for (const DepthPair &pair : depths)
        out << " | " << pair.name << ' ' << pair.bar->Position() << ' '
            << Quoted(pair.field->text()) << " line " << pair.line->y();
    return out.str();
}

QStringList WindowView::FieldTexts() const
{
    QStringList texts;
    for (const QWidget *window : {form1, form2})
        for (const EditField *field : window->findChildren<EditField *>())
            texts << field->text();
    return texts;
}

std::map<std::string, std::string> WindowView::DepthFaults(const KeptTexts &kept) const
{
    std::map<std::string, std::string> faults;
    const int layers = Layers();
    CheckPairs(kept, faults);
    CheckLines(layers, faults);
    CheckClamps(layers, faults);
    CheckLayerLayout(layers, faults);
    return faults;
}

// Each shown track bar agrees with its field (unless that keeps a typed depth leading to the same
// position), with its line and with its selection band.
void WindowView::CheckPairs(const KeptTexts &kept, std::map<std::string, std::string> &faults) const
{
    const int layers = Layers();
    for (std::size_t i = 0; i < depths.size(); ++i) {
        // Layers beyond the count are skipped because their controls are hidden and need not
        // agree. The water pair is checked for any count.
        if (static_cast<int>(i) >= layers && i != 3)
            continue;
        const DepthPair &pair = depths.at(i);
        const int position = pair.bar->Position();
        const QString text = pair.field->text();
        const std::string name = pair.name;
        if (text != DepthTextOf(position)) {
            // A text other than the one the position gives is allowed only if it is exactly what
            // the user typed and still leads to this position. The two failures get separate keys,
            // so a message tells a text nobody typed from a typed one that no longer fits.
            if (!kept.at(i) || *kept.at(i) != text)
                faults[name + " text"] = Quoted(text) + " at position " + std::to_string(position);
            else if (!LeadsTo(text, position))
                faults[name + " kept text"] =
                    Quoted(text) + " does not lead to " + std::to_string(position);
        }
        Expect(faults, name + " line", pair.line->y(), LineTopOf(position));
        if (i == 3)
            continue;
        // Each band runs from the bar above to the bar itself: with bars at 100 and 250, layer 2
        // selects 100 to 250. Layer 1 starts at 0, and the water bar's band is not checked.
        const int start = i == 0 ? 0 : depths.at(i - 1).bar->Position();
        Expect(faults, name + " band start", pair.bar->SelStart(), start);
        Expect(faults, name + " band end", pair.bar->SelEnd(), position);
    }
}

// Layer labels between their lines, the trench label under the lowest line, the water label
// under the water line, and the lowest line red, the others blue.
void WindowView::CheckLines(int layers, std::map<std::string, std::string> &faults) const
{
    const Shape *line1 = depths[0].line;
    const Shape *line2 = depths[1].line;
    const Shape *line3 = depths[2].line;
    const Shape *lowest = depths.at(static_cast<std::size_t>(layers - 1)).line;
    Expect(faults, "L_w1", L_w1->y(), LabelTop(Shape1, line1));
    if (layers >= 2)
        Expect(faults, "L_w2", L_w2->y(), LabelTop(line1, line2));
    if (layers == 3)
        Expect(faults, "L_w3", L_w3->y(), LabelTop(line2, line3));
    Expect(faults, "L_podl", L_podl->y(), lowest->y() + 4);
    const int waterGap = L_woda->y() - depths[3].line->y();
    if (waterGap != 3 && waterGap != 4)
        faults["L_woda"] = std::to_string(waterGap) + " px under the water line";
    for (int i = 0; i < layers; ++i) {
        const Shape *line = depths.at(static_cast<std::size_t>(i)).line;
        const QColor expected = i == layers - 1 ? kRed : kBlue;
        if (line->BrushColor() != expected)
            faults[std::string(depths.at(static_cast<std::size_t>(i)).name) + " line colour"] =
                ColorName(line->BrushColor());
    }
}

// 10 cm between shown boundaries, layer 1 at least 10 cm deep over further layers, and the
// lowest boundary deep enough for the pipe, which rests on it with the size its diameter gives.
void WindowView::CheckClamps(int layers, std::map<std::string, std::string> &faults) const
{
    const int p1 = depths[0].bar->Position();
    const int p2 = depths[1].bar->Position();
    const int p3 = depths[2].bar->Position();
    // The gap rules hold only between bars that are shown, so a single layer has neither floor nor
    // gap here. They come before the diameter is read because they apply even when that field
    // holds no number.
    if (layers >= 2 && p1 < 10)
        faults["TB1 floor"] = std::to_string(p1);
    if (layers >= 2 && p2 - p1 < 10)
        faults["gap TB1-TB2"] = std::to_string(p1) + ", " + std::to_string(p2);
    if (layers == 3 && p3 - p2 < 10)
        faults["gap TB2-TB3"] = std::to_string(p2) + ", " + std::to_string(p3);
    const std::optional<float> diameter = FieldNumber(Esred->text());
    if (!diameter)
        return;
    const DepthPair &lowest = depths.at(static_cast<std::size_t>(layers - 1));
    const int floor = PipeFloorOf(*diameter);
    // Only a boundary that is too shallow is a fault; the user may set it deeper than the pipe
    // needs.
    if (lowest.bar->Position() < floor)
        faults["pipe rule"] =
            std::to_string(lowest.bar->Position()) + " above " + std::to_string(floor);
    const int size = PipeSizeOf(*diameter);
    Expect(faults, "pipe width", Sh_rura->width(), size);
    Expect(faults, "pipe height", Sh_rura->height(), size);
    // The pipe is centred in a width of 90 with integer halves, so sizes 30 and 31 both give 45 -
    // 15 + 1 = 31. Its top is one pipe size above the lowest line: a line at 200 and size 31 give
    // 169.
    Expect(faults, "pipe left", Sh_rura->x(), 90 / 2 - size / 2 + 1);
    Expect(faults, "pipe top", Sh_rura->y(), lowest.line->y() - size);
}

// The layer panels and soil rows shown as far as the layers go, the titles naming the trench
// bottom, and the water panel in the place of the first hidden layer panel.
void WindowView::CheckLayerLayout(int layers, std::map<std::string, std::string> &faults) const
{
    const auto checkShown = [&](std::initializer_list<const char *> names, bool shown) {
        for (const char *name : names)
            if (Named<QWidget>(name)->isHidden() == shown)
                faults[std::string(name) + " shown"] = shown ? "hidden" : "shown";
    };
    checkShown({"PS2", "CW2", "L_cw2", "L_ecw2", "Ecw2", "Sh_w2", "L_w2"}, layers >= 2);
    checkShown({"PS3", "CW3", "L_cw3", "L_ecw3", "Ecw3", "Sh_w3", "L_w3"}, layers == 3);
    const QString trench = u"Zagłębienie [m]"_qs;
    const auto checkTitle = [&](const BevelPanel *panel, const QString &title) {
        if (panel->Caption() != title)
            faults[panel->objectName().toStdString() + " title"] = Quoted(panel->Caption());
    };
    // The trench title belongs to the lowest shown layer: with two layers Pps1 is titled as layer
    // 1 and Pps2 carries the trench title. Titles of hidden panels are not checked.
    checkTitle(Pps1, layers == 1 ? trench : u"Warstwa 1 [m]"_qs);
    if (layers >= 2)
        checkTitle(Pps2, layers == 2 ? trench : u"Warstwa 2 [m]"_qs);
    if (layers == 3)
        checkTitle(Pps3, trench);
    // Each further layer moves the water panel 95 px to the right.
    Expect(faults, "PSWoda left", PSWoda->x(), layers == 1 ? 250 : layers == 2 ? 345 : 440);
}
