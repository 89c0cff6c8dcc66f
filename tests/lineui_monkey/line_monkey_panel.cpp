// The monkey in the defaults panel: lists opened and chosen from with the keyboard, numbers typed
// over, the water box clicked, the project texts typed.
#include "line_monkey.h"
#include "line_monkey_texts.h"

#include "lineui/field_spin_box.h"
#include "lineui/line_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <array>

namespace
{

// A control of the panel, scrolled into sight as a person would.
template <class T> T *Shown(LineWindow &window, const char *name)
{
    auto *control = window.findChild<T *>(QString::fromLatin1(name));
    window.findChild<QScrollArea *>(QStringLiteral(u"designScroll"))->ensureWidgetVisible(control);
    return control;
}

// Key by key with the character as the key's text, so Polish letters and symbols type too.
void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

void LineMonkey::PanelChoice()
{
    static const std::array<const char *, 9> kLists{"layers",     "soil1",        "soil2",
                                                    "soil3",      "installation", "bedding",
                                                    "compaction", "traffic",      "pipeType"};
    const char *name = kLists[static_cast<std::size_t>(Uniform(0, kLists.size() - 1))];
    auto *combo = Shown<QComboBox>(*m_window, name);
    if (!combo->isEnabled())
        return PanelWater();
    const int target = Uniform(0, combo->count() - 1);
    m_stiffness = Chance(0.3) ? std::nullopt : std::optional<float>(Uniform(1, 40) / 2.0f);
    Note(std::string("choose item ") + std::to_string(target + 1) + " of " + name);
    // Opened with a click, walked with the arrow keys from the item shown, chosen with Enter
    // (or left with Esc).
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    if (!list->isVisible()) {
        Fault("panel", std::string(name) + " did not open its list on a click");
        return;
    }
    const int from = std::max(combo->currentIndex(), 0);
    for (int i = from; i < target; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    for (int i = from; i > target; --i)
        QTest::keyClick(list, Qt::Key_Up);
    if (Chance(0.1)) {
        Note(" (Esc)");
        QTest::keyClick(list, Qt::Key_Escape);
    } else {
        QTest::keyClick(list, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
}

void LineMonkey::PanelNumber()
{
    static const std::array<const char *, 11> kFields{
        "unitWeight1", "unitWeight2", "unitWeight3",  "bottom1",    "bottom2",  "waterLevel",
        "diameter",    "sn",          "youngModulus", "shortLimit", "longLimit"};
    const char *name = kFields[static_cast<std::size_t>(Uniform(0, kFields.size() - 1))];
    auto *spin = Shown<FieldSpinBox>(*m_window, name);
    if (!spin->isEnabled())
        return PanelChoice();
    const QString text = PanelText(m_rng, spin->minimum(), spin->maximum());
    const bool tab = Chance(0.3);
    Note("type \"" + text.toStdString() + "\" into " + name + (tab ? " (Tab)" : " (Enter)"));
    QTest::mouseClick(spin, Qt::LeftButton);
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Backspace);
    TypeText(spin, text);
    QTest::keyClick(spin, tab ? Qt::Key_Tab : Qt::Key_Return);
    // Leaving the field is what a person does next; the checks read the panel then.
    if (!tab)
        QTest::keyClick(spin, Qt::Key_Tab);
}

void LineMonkey::PanelWater()
{
    auto *box = Shown<QCheckBox>(*m_window, "hasWater");
    Note(std::string("click the water box (") + (box->isChecked() ? "off" : "on") + ")");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void LineMonkey::PanelProject()
{
    static const std::array<const char *, 4> kTexts{"project", "lineName", "author", "date"};
    const char *name = kTexts[static_cast<std::size_t>(Uniform(0, kTexts.size() - 1))];
    auto *edit = Shown<QLineEdit>(*m_window, name);
    const QString text = Chance(0.2) ? QString() : QStringLiteral(u"Kanał ż%1").arg(Uniform(1, 99));
    Note("type \"" + text.toStdString() + "\" into " + name);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
