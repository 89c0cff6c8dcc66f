// The defaults panel: pickers bring their catalogue values, a pipe without a catalogue SN asks
// for one, typed values change the whole line, and each change is one undo step.
#include "fixture.h"

#include "engine/tables.h"
#include "lineui/stiffness_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>

namespace
{

class DesignTest : public LineWindowTest
{
protected:
    template <class T> T *Control(const char *name)
    {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The user chooses an item from the opened list.
    void Pick(const char *name, int row)
    {
        auto *combo = Control<QComboBox>(name);
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
    }
};

TEST_F(DesignTest, PipeTypeBringsItsMaterialInOneUndoStep)
{
    const ReachDesign before = Doc().Line().Defaults;
    Pick("pipeType", 1); // PVC, class L
    const ReachDesign &d = Doc().Line().Defaults;
    EXPECT_EQ(d.PipeType, 1);
    EXPECT_EQ(d.SN, PipeTypes[1].SN);
    EXPECT_EQ(d.YoungModulus, PipeTypes[1].E);
    EXPECT_EQ(d.ShortLimit, PipeTypes[1].ShortLimit);
    EXPECT_EQ(Control<QDoubleSpinBox>("sn")->value(), 2.0);
    EXPECT_TRUE(stiffnessAsked.empty());
    Doc().Undo().undo();
    EXPECT_EQ(Doc().Line().Defaults.SN, before.SN);
    EXPECT_EQ(Doc().Line().Defaults.YoungModulus, before.YoungModulus);
    EXPECT_EQ(Control<QComboBox>("pipeType")->currentIndex(), before.PipeType);
}

TEST_F(DesignTest, PipeWithoutCatalogueStiffnessAsksForIt)
{
    const float before = Doc().Line().Defaults.SN;
    stiffness = 4.25f;
    Pick("pipeType", 4); // PE 80
    ASSERT_EQ(stiffnessAsked.size(), 1u);
    EXPECT_EQ(stiffnessAsked[0], std::make_pair(400.0f, PipeTypes[4].E));
    EXPECT_EQ(Doc().Line().Defaults.SN, 4.25f);

    // Left without a value: the type and material change, the SN stays.
    Doc().Undo().undo();
    stiffness.reset();
    Pick("pipeType", 5);
    EXPECT_EQ(Doc().Line().Defaults.PipeType, 5);
    EXPECT_EQ(Doc().Line().Defaults.SN, before);
}

TEST_F(DesignTest, SoilPickerSetsItsUnitWeightAndLayersFollowTheCount)
{
    Pick("soil2", 14);
    EXPECT_EQ(Doc().Line().Defaults.SoilType[1], 14);
    EXPECT_EQ(Doc().Line().Defaults.UnitWeight[1], SoilTypes[14].UnitWeight);
    EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("unitWeight2")->value(), SoilTypes[14].UnitWeight);
    Pick("layers", 0);
    EXPECT_EQ(Doc().Line().Defaults.Layers, 1);
    EXPECT_FALSE(Control<QComboBox>("soil2")->isEnabled());
}

TEST_F(DesignTest, TypedDiameterChangesEveryReachWithoutOverride)
{
    auto *diameter = Control<QDoubleSpinBox>("diameter");
    const auto before = Doc().Results();
    diameter->setFocus();
    diameter->selectAll();
    QTest::keyClicks(diameter, QStringLiteral(u"2500"));
    QTest::keyClick(diameter, Qt::Key_Return);
    // The last digit would leave the window's range: the field does not take it.
    EXPECT_EQ(Doc().Line().Defaults.DiameterMm, 250.0f);
    EXPECT_NE(Doc().Results()[0].Ends[0].Cover, before[0].Ends[0].Cover);
    EXPECT_EQ(Doc().Undo().count(), 1);
}

TEST_F(DesignTest, ProjectDataIsOneEditPerFinishedField)
{
    auto *author = window->findChild<QLineEdit *>(QStringLiteral(u"author"));
    ASSERT_NE(author, nullptr);
    author->setFocus();
    author->selectAll();
    QTest::keyClicks(author, QStringLiteral(u"J. Kowalski"));
    QTest::keyClick(author, Qt::Key_Return);
    EXPECT_EQ(Doc().Line().Project.Author, "J. Kowalski");
    EXPECT_EQ(Doc().Undo().count(), 1);
}

TEST_F(DesignTest, EveryControlHasAnAccessibleName)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool operated =
            qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
            qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractItemView *>(widget);
        // Parts of a control (a list's popup, a table's headers) are named by the control.
        if (!operated || widget->window() != window.get() || qobject_cast<QHeaderView *>(widget) ||
            qobject_cast<QComboBox *>(widget->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
            continue;
        SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
        EXPECT_FALSE(widget->accessibleName().isEmpty());
    }
}

} // namespace
