// Recalculation, the pickers and the marking of the result panel.
#include "fixture.h"

#include "engine/design.h"
#include "engine/tables.h"
#include "ui/fieldtext.h"

namespace
{

// Changes inputs, either through code or as a user's pick, and checks the texts, colours and
// shared values that a recalculation leaves behind. Setting a text or an index from code runs no
// picker, so those tests call Recalculate themselves, while Pick runs the handler that does it.
// Results are compared as shown, with comma and decimals. The later tests follow the stiffness
// dialog and recalculations that break off at an unreadable field.
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The order is that of the brace lists in the tests: E1, E2, P1, P2.
struct Marks {
    bool initial, longTerm, cohesive, loose;
};

struct Results {
    const char *total, *initial, *longTerm, *cohesive, *loose;
};

} // namespace

class RecalcTest : public WindowTest
{
protected:
    void ExpectResults(const Results &expected) const
    {
        EXPECT_EQ(Text("EWyn_Gsum"), QString::fromLatin1(expected.total));
        EXPECT_EQ(Text("EWyn_E1"), QString::fromLatin1(expected.initial));
        EXPECT_EQ(Text("EWyn_E2"), QString::fromLatin1(expected.longTerm));
        EXPECT_EQ(Text("EWyn_P1"), QString::fromLatin1(expected.cohesive));
        EXPECT_EQ(Text("EWyn_P2"), QString::fromLatin1(expected.loose));
    }

    // Every property of the marking rule, for the four results and their limit controls.
    void ExpectMarks(const Marks &marks) const
    {
        // The total has no limit of its own and stays black even when all four results are marked.
        EXPECT_EQ(Field("EWyn_Gsum")->TextColor(), kBlack);
        ExpectMark(marks.initial, "EWyn_E1", "Label39", "Label35", "Eshort");
        ExpectMark(marks.longTerm, "EWyn_E2", "Label40", "Label36", "Elong");
        ExpectMark(marks.cohesive, "EWyn_P1", "Label42", nullptr, nullptr);
        ExpectMark(marks.loose, "EWyn_P2", "Label43", nullptr, nullptr);
    }

    // A marked result turns red, its label white on red and bold, and its limit red as well. The
    // two P results pass null for the limit controls, which skips that part.
    void ExpectMark(bool marked, const char *field, const char *label, const char *limitLabel,
                    const char *limitField) const
    {
        SCOPED_TRACE(field);
        EXPECT_EQ(Field(field)->TextColor(), marked ? kRed : kBlack);
        const QPalette pal = Label(label)->palette();
        EXPECT_EQ(pal.color(QPalette::WindowText), marked ? kWhite : kBlack);
        EXPECT_EQ(pal.color(QPalette::Window), marked ? kRed : Color3DLight());
        // A label paints its Window colour only with this on, so the red would otherwise stay
        // invisible.
        EXPECT_TRUE(Label(label)->autoFillBackground());
        EXPECT_EQ(Label(label)->font().bold(), marked);
        if (limitLabel) {
            EXPECT_EQ(Label(limitLabel)->palette().color(QPalette::WindowText),
                      marked ? kRed : kBlack);
            EXPECT_EQ(Field(limitField)->TextColor(), marked ? kRed : kBlack);
        }
    }

    // One layer with the pipe bottom at -0,63 m under lorry traffic, set directly.
    void ShallowPipeUnderLorries()
    {
        // Written straight into the member, so no layer picker runs and the window's panels stay
        // as they are. A caller that goes on with three layers must set it back.
        form1->LayerCount = 1;
        Field("ES1")->setText(u"-0,63"_qs);
        Combo("Cruch")->setCurrentIndex(2);
        form1->Recalculate();
    }
};

TEST_F(RecalcTest, DefaultsMarkNothing)
{
    ExpectResults({"104,50", "6,29", "9,08", "436,10", "1096,00"});
    ExpectMarks({false, false, false, false});
}

TEST_F(RecalcTest, EachResultIsMarkedAndUnmarkedByItsOwnLimit)
{
    // The first two limits lie just under the default results: 6,0 against 6,29 and 9,0 against
    // 9,08. So each row marks only its own result.
    const struct {
        const char *name;
        std::function<void()> set;
        Marks marks;
    } cases[] = {
        {"short-term limit below the initial deflection",
         [this] { Field("Eshort")->setText(u"6,0"_qs); },
         {true, false, false, false}},
        {"long-term limit below the long-term deflection",
         [this] { Field("Elong")->setText(u"9,0"_qs); },
         {false, true, false, false}},
        {"shallow pipe under lorries",
         [this] { ShallowPipeUnderLorries(); },
         {true, true, true, true}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        row.set();
        form1->Recalculate();
        ExpectMarks(row.marks);

        // Puts back every input that one of the rows changes, whichever row ran, and so also shows
        // that the marks go away again.
        form1->LayerCount = 3;
        Field("ES1")->setText(u"-2,00"_qs);
        Field("Eshort")->setText(u"9,0"_qs);
        Field("Elong")->setText(u"15,0"_qs);
        Combo("Cruch")->setCurrentIndex(0);
        form1->Recalculate();
        ExpectResults({"104,50", "6,29", "9,08", "436,10", "1096,00"});
        ExpectMarks({false, false, false, false});
    }
}

TEST_F(RecalcTest, ShallowPipeUnderLorriesExceedsAllFour)
{
    ShallowPipeUnderLorries();
    ExpectResults({"3553,00", "130,40", "257,30", "329,36", "666,40"});
    ExpectMarks({true, true, true, true});
}

TEST_F(RecalcTest, PickersWriteTheirRowAndRecalculate)
{
    Pick("Cruch", 2);
    ExpectResults({"117,20", "6,63", "9,76", "436,10", "1096,00"});
    ExpectMarks({false, false, false, false});

    Pick("CW2", 5);
    // The neighbours must keep their value, which shows that the second picker writes to its own
    // layer only.
    EXPECT_EQ(Text("Ecw1"), u"19,0");
    EXPECT_EQ(Text("Ecw2"), Fixed(SoilTypes[5].UnitWeight, 3, 1));
    EXPECT_EQ(Text("Ecw3"), u"19,0");

    Pick("Cinst", 2);
    EXPECT_EQ(Text("Einst"), Fixed(InstallationTypes[2].If, 3, 1));
    Pick("Cpodl", 7);
    EXPECT_EQ(Text("Epodl"), Fixed(BeddingTypes[7].Bf, 3, 1));

    // What the window shows is the calculation of what its fields hold.
    Pick("Czmp", 0);
    // Fields not set here keep their defaults, which must match what the window starts with. A
    // pick added above that changes an input needs its counterpart here.
    DesignInput in;
    in.Compaction = 75;
    in.TrafficClass = 2;
    in.UnitWeight2 = SoilTypes[5].UnitWeight;
    in.InstallationFactor = InstallationTypes[2].If;
    in.BeddingFactor = BeddingTypes[7].Bf;
    const DesignResult expected = EvaluateDesign(in);
    EXPECT_EQ(Text("EWyn_Gsum"), Fixed(expected.TotalLoad, 4, 2));
    EXPECT_EQ(Text("EWyn_E1"), Fixed(expected.InitialDeflection, 4, 2));
    EXPECT_EQ(Text("EWyn_E2"), Fixed(expected.LongTermDeflection, 4, 2));
    EXPECT_EQ(Text("EWyn_P1"), Fixed(expected.PmaxCohesive, 5, 2));
    // Compared as a number, without the rounding that the texts above go through.
    EXPECT_EQ(form1->SoilModulus, expected.SoilModulus);
}

TEST_F(RecalcTest, PipeTypeWithCatalogueStiffnessOpensNoDialog)
{
    // Differs from both the start value and the 8,00 expected below, so the check proves that the
    // pick wrote the limit.
    Field("Eshort")->setText(u"7,0"_qs);
    Pick("Crura", 1);
    EXPECT_EQ(Text("Esn"), u"2,00");
    EXPECT_EQ(Text("Emod"), u"3200");
    EXPECT_EQ(Text("Eshort"), u"8,00");
    EXPECT_EQ(Text("Elong"), u"15,00");
    EXPECT_EQ(form1->YoungModulus, 3200.0f);
    EXPECT_EQ(form1->RingStiffness, 2.0f);
    EXPECT_EQ(dialogOpenings, 0);
    EXPECT_EQ(Field("Esn")->TextColor(), kBlack);
}

TEST_F(RecalcTest, OnlyTheUsersChoiceRunsAPicker)
{
    // Re-choosing the chosen item runs the handler again; selecting from code runs nothing.
    Field("Eshort")->setText(u"7,0"_qs);
    Pick("Crura", 0);
    EXPECT_EQ(Text("Eshort"), u"9,00");
    // Row 4 is the one that opens the dialog. Esn still at 8,00 and no opening show that the
    // handler did not run.
    Combo("Crura")->setCurrentIndex(4);
    EXPECT_EQ(Text("Esn"), u"8,00");
    EXPECT_EQ(dialogOpenings, 0);
}

TEST_F(RecalcTest, WheelOverAnUnfocusedPickerChangesNothing)
{
    QComboBox *crura = Combo("Crura");
    // An angle of -120 is one wheel notch down, which would move a picker from item 0 to item 1.
    QWheelEvent wheel(QPointF(10, 10), crura->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(crura, &wheel);
    EXPECT_EQ(crura->currentIndex(), 0);
    EXPECT_EQ(dialogOpenings, 0);
}

TEST_F(RecalcTest, PipeTypeWithoutStiffnessAsksTheDialogBeforeRecalculating)
{
    QString shownWhileOpen;
    QColor colourWhileOpen;
    // Runs while the dialog is open, inside Pick. The values are saved here and checked later,
    // since the dialog's answer changes both.
    answerDialog = [&](TForm2 &dialog) {
        shownWhileOpen = Text("EWyn_E1");
        colourWhileOpen = Field("Esn")->TextColor();
        QTest::mouseClick(dialog.Edit2, Qt::LeftButton);
        QTest::keyClicks(dialog.Edit2, u"17"_qs);
        QTest::keyClick(dialog.Edit2, Qt::Key_Return);
    };
    Pick("Crura", 4);
    EXPECT_EQ(dialogOpenings, 1);
    EXPECT_EQ(shownWhileOpen, u"6,29"); // not yet recomputed with SN 0
    EXPECT_EQ(colourWhileOpen, kRed);
    EXPECT_EQ(Text("Emod"), u"700");
    EXPECT_EQ(Text("Eshort"), u"9,00");
    EXPECT_EQ(Text("Esn"), u"14,24");
    EXPECT_EQ(Field("Esn")->TextColor(), kBlack);
    // Equals the two decimals shown in Esn: the recalculation takes the rounded text, not the
    // dialog's unrounded result.
    EXPECT_EQ(form1->RingStiffness, 14.24f);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RecalcTest, RedStiffnessStaysUntilTheDialogComputes)
{
    Pick("Crura", 4); // the dialog is closed without an answer
    EXPECT_EQ(Text("Esn"), u"0,00");
    EXPECT_EQ(Field("Esn")->TextColor(), kRed);
    Pick("Crura", 0);
    EXPECT_EQ(Text("Esn"), u"8,00");
    // Picking a type with a known stiffness replaces the number but not the colour; in these tests
    // only a computed dialog answer turns it black.
    EXPECT_EQ(Field("Esn")->TextColor(), kRed);
    EXPECT_EQ(dialogOpenings, 1);
}

// A field that cannot be read stops the recalculation there: the error box, the field keeps
// its text, results and marking stay, the values read before it are taken.
TEST_F(RecalcTest, UnreadableFieldStopsTheRecalculation)
{
    // Two kinds of failure: text that is no number, including a lone blank and mixed separators,
    // and 1E50, which is a number but exceeds the float range of about 3.4E38. EWyn_F1 is here
    // because its text is read too, although it takes no focus.
    const struct {
        const char *field;
        const char *text;
        const char *message;
    } cases[] = {
        {"ESWoda", "abc", "'abc' is not a valid floating point value."},
        {"ES3", "1E50", "Floating point overflow."},
        {"Esn", "1,2.3", "'1,2.3' is not a valid floating point value."},
        {"EWyn_F1", " ", "' ' is not a valid floating point value."},
        {"Einst", "1E50", "Floating point overflow."},
        {"Elong", "x", "'x' is not a valid floating point value."},
        {"Ecw3", "abc", "'abc' is not a valid floating point value."},
        {"ES1", "-1E50", "Floating point overflow."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.field);
        // Leaves distinctive results and all four marks on screen. The next two lines restore the
        // inputs without recalculating, so a run that got through would visibly replace them.
        ShallowPipeUnderLorries();
        form1->LayerCount = 3;
        Field("ES1")->setText(u"-2,00"_qs);
        boxes.clear();
        // Must come after ES1 is set back, so that the row for ES1 restores -2,00.
        const QString before = Text(row.field);
        Field(row.field)->setText(QString::fromLatin1(row.text));

        Pick("Cruch", 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, u"Obliczenia");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].text, QString::fromLatin1(row.message));
        EXPECT_EQ(Text(row.field), QString::fromLatin1(row.text));
        ExpectResults({"3553,00", "130,40", "257,30", "329,36", "666,40"});
        ExpectMarks({true, true, true, true});

        // Every later recalculation fails on it the same way.
        Pick("Cruch", 0);
        EXPECT_EQ(boxes.size(), 2u);
        // Without this the next row's first recalculation would fail on the old field.
        Field(row.field)->setText(before);
    }
}

TEST_F(RecalcTest, SharedValuesFollowTheFieldsReadBeforeAFailure)
{
    Field("Esred")->setText(u"400,0"_qs);
    // This limit is read after Esn, so the 7,0 must not arrive and the shared value stays at 9.
    Field("Eshort")->setText(u"7,0"_qs);
    Field("Esn")->setText(u"abc"_qs);
    // Neither the 8,00 of the start nor 0, so any write to the value during the failed run would
    // show.
    form1->RingStiffness = 1.0f;
    RunGuarded([this] { form1->Recalculate(); });
    EXPECT_EQ(form1->PipeDiameter, 400.0f); // read before Esn
    EXPECT_EQ(form1->RingStiffness, 1.0f);  // the failing field
    EXPECT_EQ(form1->ShortTermLimit, 9.0f); // read after it
}
