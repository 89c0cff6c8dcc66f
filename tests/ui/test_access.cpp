// What assistive tools read from the windows (the accessible tree, in-process): every control a
// person operates or reads has the name a sighted user reads beside it and the right role; the
// decorative parts and the hidden report stay out of the tree.
#include "fixture.h"

#include "widgets/bevelpanel.h"

#include <QAccessible>
#include <QPushButton>
#include <vector>

namespace
{

QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void Collect(QAccessibleInterface *node, std::vector<QAccessibleInterface *> &out)
{
    out.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *child = node->child(i))
            Collect(child, out);
    }
}

std::vector<QAccessibleInterface *> Tree(QWidget *window)
{
    std::vector<QAccessibleInterface *> nodes;
    Collect(Accessible(window), nodes);
    return nodes;
}

// The name a tool reads for a control. A drop-down list on Linux names itself by its current
// item and is named by its label through the labelled-by relation.
QString ReadName(QAccessibleInterface *node)
{
    if (node->role() == QAccessible::ComboBox) {
        const auto labels = node->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return node->text(QAccessible::Name);
}

bool Interactive(QAccessible::Role role)
{
    return role == QAccessible::EditableText || role == QAccessible::ComboBox ||
           role == QAccessible::Slider || role == QAccessible::Button;
}

} // namespace

TEST_F(WindowTest, ControlsCarryTheNameReadBesideThemAndTheirRole)
{
    const struct {
        const char *control;
        const char *name;
        QAccessible::Role role;
    } cases[] = {
        {"ES1", "Warstwa 1 [m]", QAccessible::EditableText},
        {"TB1", "Warstwa 1 [m]", QAccessible::Slider},
        {"TB3", "Zagłębienie [m]", QAccessible::Slider},
        {"ESWoda", "Poziom wody [m]", QAccessible::EditableText},
        {"Pps2", "Warstwa 2 [m]", QAccessible::StaticText},
        {"Panel1", "Parametry gruntu i otoczenia", QAccessible::StaticText},
        {"CB1", "Ilość warstw", QAccessible::ComboBox},
        {"CW1", "Warstwa 1", QAccessible::ComboBox},
        {"Ecw2", "Ciężar obj. [kN/m3] – warstwa 2", QAccessible::EditableText},
        {"Czmp", "Zagęszczenie gruntu wokół rury w/g ZMP [%]", QAccessible::ComboBox},
        {"Esred", "Średnica rury [mm]", QAccessible::EditableText},
        {"Crura", "Typ rury", QAccessible::ComboBox},
        {"Esn", "Sztywn.obw. rury SN [kPa]", QAccessible::EditableText},
        {"EWyn_E1", "Ugięcie początkowe [%]", QAccessible::EditableText},
        {"EWyn_P2", "Pmax [kPa] - dla gruntów luźnych", QAccessible::EditableText},
        {"Drukuj", "Wydruk", QAccessible::Button},
        {"Koniec", "Koniec", QAccessible::Button},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface *node = Accessible(Find(c.control));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(ReadName(node), QString::fromUtf8(c.name));
        EXPECT_EQ(node->role(), c.role);
    }
    EXPECT_TRUE(Accessible(Field("EWyn_E1"))->state().readOnly);

    // The layer count renames the panels, and with them their controls.
    Pick("CB1", 0);
    EXPECT_EQ(ReadName(Accessible(Find("TB1"))), u"Zagłębienie [m]");
    EXPECT_EQ(ReadName(Accessible(Find("ES1"))), u"Zagłębienie [m]");
}

TEST_F(WindowTest, TheTreeNamesEveryControlAndLeavesOutDecorationAndTheReport)
{
    for (QWidget *window : {static_cast<QWidget *>(form1.get()), static_cast<QWidget *>(form2)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QString name = Accessible(window)->text(QAccessible::Name);
        EXPECT_EQ(name, name.simplified()) << "no padding in the window's name";
        int interactive = 0;
        for (QAccessibleInterface *node : Tree(window)) {
            const QString objectName = node->object() ? node->object()->objectName() : QString();
            SCOPED_TRACE(objectName.toStdString());
            if (Interactive(node->role())) {
                ++interactive;
                EXPECT_FALSE(ReadName(node).isEmpty());
            }
            // The report document, the logo, the scale numbers and the profile's shapes.
            const char *const hidden[] = {"Re",     "Logo",    "Label1",      "L_maxw1",
                                          "Label8", "Sh_rura", "Grunt_label", "Image1"};
            for (const char *name : hidden) {
                if (window == form1.get()) {
                    EXPECT_NE(objectName, QString::fromLatin1(name));
                }
            }
            EXPECT_NE(node->text(QAccessible::Name), u"-10,0");
        }
        EXPECT_GT(interactive, window == form2 ? 5 : 30);
    }
}

TEST_F(WindowTest, TheProfileIsOneDescribedPicture)
{
    QAccessibleInterface *profile = Accessible(Find("Panel5"));
    EXPECT_EQ(profile->role(), QAccessible::Graphic);
    EXPECT_EQ(profile->childCount(), 0);
    EXPECT_EQ(profile->text(QAccessible::Name), u"Profil gruntu");
    EXPECT_EQ(profile->text(QAccessible::Description),
              u"Warstwa 1 [m]: -2,00; Warstwa 2 [m]: -4,00; Zagłębienie [m]: -6,00; "
              u"Poziom wody [m]: -8,00; Średnica rury [mm]: 500,0");
    Find<TrackBar>("TBWoda")->SetPosition(450);
    EXPECT_TRUE(profile->text(QAccessible::Description).contains(u"Poziom wody [m]: -4,50"));
}

// The slider reads as the depth the field shows, and a tool that sets it moves it as a user
// would: the depth handler runs.
TEST_F(WindowTest, TrackBarsReadAndMoveAsDepths)
{
    auto *bar = Find<TrackBar>("TB1");
    QAccessibleInterface *node = Accessible(bar);
    EXPECT_EQ(node->text(QAccessible::Value), u"-2,00 m");
    QAccessibleValueInterface *value = node->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 200);
    EXPECT_EQ(value->maximumValue().toInt(), 1000);
    value->setCurrentValue(250);
    EXPECT_EQ(bar->Position(), 250);
    EXPECT_EQ(Text("ES1"), u"-2,50");
    EXPECT_EQ(node->text(QAccessible::Value), u"-2,50 m");
}

TEST_F(WindowTest, ExceededResultsSaySoNotOnlyInColour)
{
    Field("Eshort")->setText(u"0,5"_qs);
    form1->ApplyLimit(Field("Eshort"));
    EXPECT_FALSE(Accessible(Field("EWyn_E1"))->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(Accessible(Field("EWyn_E2"))->text(QAccessible::Description).isEmpty());
    Field("Eshort")->setText(u"30,0"_qs);
    form1->ApplyLimit(Field("Eshort"));
    EXPECT_TRUE(Accessible(Field("EWyn_E1"))->text(QAccessible::Description).isEmpty());
}

// "Oblicz" and "Powrót" are buttons with a press action that does what a click does, and they
// still take no focus.
TEST_F(WindowTest, DialogPanelsAreButtonsThatPress)
{
    form2->show();
    ASSERT_TRUE(WaitActive(form2));
    EXPECT_EQ(ReadName(Accessible(form2->Edit1)), u"Grubość ścianki rury [mm]");
    Type(form2->Edit1, u"30"_qs);
    for (BevelPanel *panel : {form2->Panel1, form2->Panel2}) {
        QAccessibleInterface *node = Accessible(panel);
        EXPECT_EQ(node->role(), QAccessible::Button);
        EXPECT_EQ(node->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_FALSE(node->state().focusable);
    }
    EXPECT_EQ(ReadName(Accessible(form2->Panel2)), u"Oblicz");
    Accessible(form2->Panel2)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form2->Edit3->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form2->Edit1);
    Accessible(form2->Panel1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form2->isVisible());
}
