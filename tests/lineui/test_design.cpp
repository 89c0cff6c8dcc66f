// The defaults panel: pickers bring their catalogue values, a pipe without a catalogue SN asks
// for one, typed values change the whole line, and each change is one undo step.
#include "fixture.h"
#include "typed_stiffness.h"

#include "engine/tables.h"
#include "lineui/field_spin_box.h"
#include "lineui/line_palette.h"
#include "lineui/stiffness_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>

#include <iomanip>

using namespace sewer;

namespace
{

class DesignTest : public LineWindowTest
{
protected:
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

// For the same typed value the dialog hands on the very SN the single-section window takes.
TEST(LineStiffnessDialog, GivesTheSingleSectionWindowsStiffnessBitForBit)
{
    for (const TypedStiffness &c : kTypedStiffnesses) {
        SCOPED_TRACE(c.typed);
        StiffnessDialog dialog(c.diameterMm, c.modulusMpa);
        auto *field =
            dialog.findChild<QLineEdit *>(QString::fromLatin1(c.sdrTyped ? "sdr" : "thickness"));
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        ASSERT_TRUE(dialog.Stiffness());
        EXPECT_EQ(*dialog.Stiffness(), c.stiffness) << std::setprecision(9) << *dialog.Stiffness();
    }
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

// A file's value the window's fields would not take is shown and used as it is, and marked.
TEST_F(DesignTest, FileValuesOutsideTheFieldsShowAsTheyAreAndAreMarked)
{
    const QString path = dir.filePath(QStringLiteral(u"poza.json"));
    WriteText(path, R"({"Format": "obliczenia-line", "Version": 1,
        "Project": {"Project": "", "LineName": "", "Author": "", "Date": ""},
        "Defaults": {"DiameterMm": 2000, "LayerBottom1": 12, "UnitWeight1": 18.35, "SN": 0.05},
        "Manholes": [{"Name": "A", "Chainage": 0, "GroundLevel": 104, "BottomLevel": 101},
                     {"Name": "B", "Chainage": 40, "GroundLevel": 104, "BottomLevel": 100.8}]})");
    ASSERT_TRUE(window->OpenFile(path));
    const struct {
        const char *name;
        const char16_t *text;
        float value;
        bool outside;
    } fields[] = {
        {"diameter", u"2000,0", 2000.0f, true},
        {"bottom1", u"12,00", 12.0f, true},
        {"unitWeight1", u"18,35", 18.35f, false},
        {"sn", u"0,05", 0.05f, true},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        auto *spin = Control<FieldSpinBox>(f.name);
        EXPECT_EQ(spin->text(), QString::fromUtf16(f.text));
        EXPECT_EQ(spin->value(), f.value);
        EXPECT_EQ(spin->palette().color(QPalette::Base) == LineColours::OutsideRange, f.outside);
        EXPECT_EQ(spin->toolTip().contains(u"poza zakresem"), f.outside);
        // Passing through the field leaves the value as it is.
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Return);
        QTest::keyClick(spin, Qt::Key_Tab);
    }
    const ReachDesign &d = Doc().Line().Defaults;
    EXPECT_EQ(d.DiameterMm, 2000.0f);
    EXPECT_EQ(d.LayerBottom[0], 12.0f);
    EXPECT_EQ(d.UnitWeight[0], 18.35f);
    EXPECT_EQ(d.SN, 0.05f);
    EXPECT_EQ(Doc().Undo().count(), 0);
    EXPECT_FALSE(window->isWindowModified());

    // A value the window takes clears the mark.
    TypeIntoField("diameter", QStringLiteral(u"500"));
    EXPECT_EQ(Doc().Line().Defaults.DiameterMm, 500.0f);
    auto *diameter = Control<FieldSpinBox>("diameter");
    EXPECT_NE(diameter->palette().color(QPalette::Base), LineColours::OutsideRange);
    EXPECT_TRUE(diameter->toolTip().isEmpty());
}

// A file may hold a value of any size: the field shows it and holds it bit for bit, from the
// smallest a pipe's data can have to the largest, as a float or as a double, also one step away.
TEST(FieldSpinBox, HoldsAValueOfAnySizeExactly)
{
    const struct {
        double low, high;
        int decimals;
        bool holdsFloat;
        double value;
    } cases[] = {
        {0.1, 100, 2, true, static_cast<float>(0.1)},
        {0.1, 100, 2, true, static_cast<float>(1e-30)},
        {0.1, 100, 2, true, static_cast<float>(3e38)},
        {32, 1900, 1, true, static_cast<float>(1234.5678)},
        {300, 4000, 0, true, static_cast<float>(1.0e-7)},
        {-1000, 9000, 2, false, 95.123456789012345},
        {-1000, 9000, 2, false, -1e-300},
        {-1000, 9000, 2, false, 0.1 + 0.2},
        {-1000, 9000, 2, false, 1e300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        FieldSpinBox spin(c.low, c.high, c.decimals, c.holdsFloat);
        spin.ShowValue(c.value);
        EXPECT_EQ(spin.value(), c.value);
        EXPECT_EQ(spin.minimum(), std::min(c.low, c.value));
        EXPECT_EQ(spin.maximum(), std::max(c.high, c.value));
        spin.stepBy(1);
        EXPECT_EQ(spin.value(), std::min(c.value + 1, spin.maximum()));
    }
}

// Undo and redo show the line's values again whatever the fields hold: a widened range narrows
// back, and a number typed but not finished gives way to the line's.
TEST_F(DesignTest, UndoAndRedoShowTheLinesValuesOverWhatTheFieldsHold)
{
    auto *diameter = Control<FieldSpinBox>("diameter");
    auto *sn = Control<FieldSpinBox>("sn");
    const QString diameterText = diameter->text(), snText = sn->text();
    const double highest = diameter->maximum();
    ReachDesign wide = Doc().Line().Defaults;
    wide.DiameterMm = 2500.0f; // as a file may give it
    Doc().EditDesign(Doc().Line().Project, wide);
    ASSERT_EQ(diameter->value(), 2500.0);
    EXPECT_EQ(diameter->maximum(), 2500.0);

    Doc().Undo().undo();
    EXPECT_EQ(diameter->text(), diameterText);
    EXPECT_EQ(diameter->maximum(), highest);
    EXPECT_NE(diameter->palette().color(QPalette::Base), LineColours::OutsideRange);

    sn->setFocus();
    sn->selectAll();
    QTest::keyClicks(sn, QStringLiteral(u"6"));
    ASSERT_EQ(sn->text(), QStringLiteral(u"6"));
    Doc().Undo().redo();
    EXPECT_EQ(diameter->value(), 2500.0);
    EXPECT_EQ(sn->text(), snText);
    EXPECT_EQ(Doc().Line().Defaults.SN, wide.SN);
}

TEST_F(DesignTest, ProjectDataIsOneEditPerFinishedField)
{
    const struct {
        const char16_t *objectName;
        const char16_t *typed;
        std::string ProjectData::*text;
    } fields[] = {
        {u"author", u"J. Kowalski", &ProjectData::Author},
        {u"checker", u"A. Nowak", &ProjectData::Checker}, // keyClicks types ASCII only
    };
    int edits = 0;
    for (const auto &f : fields) {
        auto *edit = window->findChild<QLineEdit *>(QString::fromUtf16(f.objectName));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf16(f.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(QString::fromStdString(Doc().Line().Project.*f.text),
                  QString::fromUtf16(f.typed));
        EXPECT_EQ(Doc().Undo().count(), ++edits);
    }
    // Undo takes the checker back to what the file had, the field with it.
    Doc().Undo().undo();
    EXPECT_EQ(Doc().Line().Project.Checker, "");
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral(u"checker"))->text(), QString());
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
