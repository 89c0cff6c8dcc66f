// The user actions of the main window, each as the user makes it: mouse clicks and drags, keys,
// typing over a field's text.
#include "monkey_fixture.h"

#include "widgets/bevelpanel.h"
#include "widgets/trackbar.h"

#include <QPushButton>
#include <algorithm>

namespace
{

QString KeyName(Qt::Key key)
{
    return QKeySequence(key).toString();
}

std::string Name(const QObject *object)
{
    return object->objectName().toStdString();
}

} // namespace

void MonkeyTest::Perform()
{
    const int roll = Uniform(0, 99);
    if (roll < 45)
        TypeAction();
    else if (roll < 56)
        DragAction();
    else if (roll < 63)
        KeyStepAction();
    else if (roll < 66)
        PageClickAction();
    else if (roll < 91)
        PickAction();
    else if (roll < 96)
        FocusKeyAction();
    else
        DrukujAction();
}

// Mostly any text into any field; when a field that the recalculation reads holds no number,
// often a number into it, so that the results are checked most of the time.
void MonkeyTest::TypeAction()
{
    const std::vector<EditField *> unreadable = m_view->Unreadable();
    if (!unreadable.empty() && Chance(0.6)) {
        EditField *field = Choose(unreadable);
        if (!field->isVisible()) { // a soil row of a hidden layer: show it first
            PickItem(m_view->CB1, 2);
            return;
        }
        TypeInto(field, NumberText(m_rng, KindOf(field), field->TypedLimit()));
        return;
    }
    EditField *field = Choose(VisibleInputs());
    TypeInto(field, RandomText(m_rng, KindOf(field), field->TypedLimit()));
}

// Clicks into the field, types over its text, and leaves it with Enter, Tab or a click into
// another field.
void MonkeyTest::TypeInto(EditField *field, const QString &text)
{
    const int depth = DepthIndex(field);
    // A typed depth recalculates only when it moves its track bar; the modulus never does.
    const Recalc recalc = depth >= 0              ? Recalc::IfMoved
                          : field == m_view->Emod ? Recalc::May
                                                  : Recalc::Must;
    Begin("type \"" + text.toStdString() + "\" into " + Name(field), recalc);
    ClickToFocus(field);
    if (depth >= 0)
        NoteBar(static_cast<std::size_t>(depth));
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
    if (depth >= 0)
        ExpectTypedDepth(static_cast<std::size_t>(depth));
    FinishTyping(field);
}

void MonkeyTest::FinishTyping(EditField *field)
{
    const int how = Uniform(0, 2);
    if (how == 0) {
        m_action.text += ", Enter";
        QTest::keyClick(field, Qt::Key_Return);
    } else if (how == 1) {
        m_action.text += ", Tab";
        QTest::keyClick(field, Qt::Key_Tab);
    } else {
        std::vector<EditField *> others = VisibleInputs();
        std::erase(others, field);
        EditField *other = Choose(others);
        m_action.text += ", click " + Name(other);
        QTest::mouseClick(other, Qt::LeftButton);
    }
}

// A click that gives the widget the focus (where it takes one): the field left runs its check.
void MonkeyTest::ClickToFocus(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    NoteStep();
}

void MonkeyTest::NoteBar(std::size_t index)
{
    m_action.bar = std::make_pair(index, m_view->depths.at(index).bar->Position());
}

void MonkeyTest::NoteStep()
{
    if (const std::optional<DesignInput> in = m_view->Inputs())
        if (const std::optional<ExpectedResults> due = ResultsFor(*in))
            m_due.push_back(*due);
}

// A typed depth leaves its track bar where its text leads, clamped; a text that already is the
// track bar's own depth text, or leads to its position, leaves it where it is.
void MonkeyTest::ExpectTypedDepth(std::size_t index)
{
    const DepthPair &pair = m_view->depths.at(index);
    QString typed = pair.field->text();
    const qsizetype stop = typed.indexOf(u'.');
    if (stop >= 0)
        typed[stop] = u',';
    m_typedDepth = std::make_pair(static_cast<int>(index), typed);
    const int now = pair.bar->Position();
    const std::optional<float> metres = FieldNumber(typed);
    const std::optional<int> target = metres ? TypedPosition(*metres) : std::nullopt;
    if (!target)
        return;
    if (typed == DepthTextOf(now) || *target == now)
        m_settles = std::make_pair(index, now);
    else if (const std::optional<int> settled = m_view->Settled(index, *target))
        m_settles = std::make_pair(index, *settled);
}

// Presses the thumb and moves the mouse a few times before letting go.
void MonkeyTest::DragAction()
{
    TrackBar *bar = Choose(VisibleBars());
    Begin("drag " + Name(bar), Recalc::IfMoved);
    QPoint at = HandleCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    NoteStep();
    NoteBar(static_cast<std::size_t>(PairIndex(bar)));
    for (int moves = Uniform(1, 4); moves > 0; --moves) {
        const int dy = Uniform(-80, 80);
        at.setY(std::clamp(at.y() + dy, -20, bar->height() + 20));
        m_action.text += ' ' + std::to_string(dy);
        QTest::mouseMove(bar, at);
        NoteStep();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

// Clicks the thumb, which gives the track bar the focus, then steps it with keys.
void MonkeyTest::KeyStepAction()
{
    TrackBar *bar = Choose(VisibleBars());
    Begin("keys on " + Name(bar) + ":", Recalc::IfMoved);
    ClickToFocus(bar, HandleCentre(bar));
    NoteBar(static_cast<std::size_t>(PairIndex(bar)));
    // Each key moves the thumb from where the last one left it, and the handler clamps that.
    static const std::vector<std::pair<Qt::Key, int>> keys = {
        {Qt::Key_Up, -1},       {Qt::Key_Down, 1},     {Qt::Key_PageUp, -10},
        {Qt::Key_PageDown, 10}, {Qt::Key_Home, -1000}, {Qt::Key_End, 1000}};
    const auto index = static_cast<std::size_t>(PairIndex(bar));
    std::optional<int> settles = bar->Position();
    for (int presses = Uniform(1, 5); presses > 0; --presses) {
        const auto [key, step] = Choose(keys);
        m_action.text += ' ' + KeyName(key).toStdString();
        if (settles)
            settles = m_view->Settled(index, std::clamp(*settles + step, 0, 1000));
        QTest::keyClick(bar, key);
        NoteStep();
    }
    if (settles)
        m_settles = std::make_pair(index, *settles);
}

// A click on the track beside the thumb: a page step towards the click.
void MonkeyTest::PageClickAction()
{
    TrackBar *bar = Choose(VisibleBars());
    const QPoint at(HandleCentre(bar).x(), Uniform(0, bar->height() - 1));
    Begin("click " + Name(bar) + " at y " + std::to_string(at.y()), Recalc::IfMoved);
    NoteBar(static_cast<std::size_t>(PairIndex(bar)));
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
}

void MonkeyTest::PickAction()
{
    std::vector<QComboBox *> lists;
    for (const char *name :
         {"CB1", "CW1", "CW2", "CW3", "Cinst", "Cpodl", "Czmp", "Crura", "Cruch"}) {
        auto *combo = Find<QComboBox>(name);
        if (combo->isVisible())
            lists.push_back(combo);
    }
    QComboBox *combo = Choose(lists);
    PickItem(combo, Uniform(0, combo->count() - 1));
}

// Opens the list with a click and chooses the item in it with Enter.
void MonkeyTest::PickItem(QComboBox *combo, int index)
{
    Begin("pick " + Name(combo) + " item " + std::to_string(index), Recalc::Must);
    ClickToFocus(combo);
    if (!combo->view()->isVisible())
        combo->showPopup();
    QAbstractItemView *list = combo->view();
    list->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Offscreen, the popup's late activation outlives it; a window manager gives the main window
    // back its activation, which this stands in for.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != form1.get()) {
        form1->activateWindow();
        WaitActive(form1.get());
    }
}

// Tab, Shift+Tab or Enter wherever the focus is (Enter on Drukuj prints).
void MonkeyTest::FocusKeyAction()
{
    static const std::vector<Qt::Key> keys = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return};
    const Qt::Key key = Choose(keys);
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != form1.get())
        focused = form1.get();
    Begin(KeyName(key).toStdString() + " on " + Name(focused), Recalc::May);
    QTest::keyClick(focused, key);
}

void MonkeyTest::DrukujAction()
{
    Begin("click Drukuj, cancel the print dialog", Recalc::May);
    QTest::mouseClick(Find<QPushButton>("Drukuj"), Qt::LeftButton);
}

std::vector<EditField *> MonkeyTest::VisibleInputs() const
{
    std::vector<EditField *> fields;
    for (const DepthPair &pair : m_view->depths)
        fields.push_back(pair.field);
    for (EditField *field : {m_view->Esred, m_view->Emod, m_view->Esn, m_view->Eshort,
                             m_view->Elong, m_view->Ecw1, m_view->Ecw2, m_view->Ecw3})
        fields.push_back(field);
    std::erase_if(fields, [](const EditField *field) { return !field->isVisible(); });
    return fields;
}

std::vector<TrackBar *> MonkeyTest::VisibleBars() const
{
    std::vector<TrackBar *> bars;
    for (const DepthPair &pair : m_view->depths)
        if (pair.bar->isVisible())
            bars.push_back(pair.bar);
    return bars;
}

FieldKind MonkeyTest::KindOf(const EditField *field) const
{
    const WindowView &v = *m_view;
    if (DepthIndex(field) >= 0)
        return FieldKind::Depth;
    if (field == v.Esred)
        return FieldKind::Diameter;
    if (field == v.Emod || field == v.E_mody)
        return FieldKind::Modulus;
    if (field == v.Esn)
        return FieldKind::Stiffness;
    if (field == v.Eshort || field == v.Elong)
        return FieldKind::Limit;
    if (field == v.Edit1)
        return FieldKind::Thickness;
    if (field == v.Edit2)
        return FieldKind::Sdr;
    return FieldKind::UnitWeight;
}

int MonkeyTest::PairIndex(const TrackBar *bar) const
{
    for (std::size_t i = 0; i < m_view->depths.size(); ++i)
        if (m_view->depths.at(i).bar == bar)
            return static_cast<int>(i);
    return -1;
}

int MonkeyTest::DepthIndex(const EditField *field) const
{
    for (std::size_t i = 0; i < m_view->depths.size(); ++i)
        if (m_view->depths.at(i).field == field)
            return static_cast<int>(i);
    return -1;
}
