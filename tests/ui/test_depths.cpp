// Depth controls: the clamps of the track bars, typed depths, the layer count with its
// defaults, the pipe pushing the trench bottom down, a mouse drag, a diameter field without a
// number.
#include "fixture.h"

#include "engine/design.h"
#include "ui/fieldtext.h"
#include "widgets/bevelpanel.h"
#include "widgets/shape.h"
#include "widgets/trackbar.h"

#include <utility>
#include <vector>

namespace
{

using Positions = std::vector<std::pair<const char *, int>>;

// The field and the line that go with a track bar.
struct Pair {
    // Names a widget, but its address also serves as identity: entries of kPairs are told apart by
    // comparing this pointer, which works because both sides come from the same array.
    const char *bar;
    const char *field;
    const char *line;
};
// The order counts. The layers run from the top down, so index layers - 1 is the trench bottom,
// and the water level must stay last, at index 3, where ExpectDepth looks for it.
const Pair kPairs[] = {{"TB1", "ES1", "Sh_w1"},
                       {"TB2", "ES2", "Sh_w2"},
                       {"TB3", "ES3", "Sh_w3"},
                       {"TBWoda", "ESWoda", "Sh_woda"}};

// Compares the characters, since a name written in a test table need not share its address with
// the literal in kPairs. The reference returned points into kPairs, so its `bar` can be compared
// by pointer.
const Pair &PairOf(const char *bar)
{
    for (const Pair &pair : kPairs)
        if (qstrcmp(pair.bar, bar) == 0)
            return pair;
    // ADD_FAILURE marks the test as failed but carries on, so a valid entry still has to be
    // returned.
    ADD_FAILURE() << "no track bar " << bar;
    return kPairs[0];
}

} // namespace

// Positions are whole centimetres below ground and the texts are negative metres, so position 235
// goes with "-2,35".
class DepthTest : public WindowTest
{
protected:
    TrackBar *Bar(const char *name) const { return Find<TrackBar>(name); }
    int Top(const char *name) const { return Find(name)->y(); }
    int Position(const char *bar) const { return Bar(bar)->Position(); }

    // A step of the thumb as a mouse drag makes it.
    void Slide(const char *bar, int position) { Bar(bar)->setSliderPosition(position); }

    // The moves run in the order listed, which matters because neighbouring bars limit one
    // another. With TB1 first taken to 10, TB2 can go to 20; with TB1 still at 200 it would stop
    // at 210.
    void SetPositions(const Positions &positions)
    {
        for (const auto &[bar, position] : positions)
            Bar(bar)->SetPosition(position);
    }

    // Type puts the focus into the field, so the Enter that follows reaches that field.
    void EnterText(const char *field, const char *text)
    {
        Type(field, QString::fromUtf8(text));
        Press(Qt::Key_Return);
    }

    // A track bar, its field, its line and its band tell the same depth.
    void ExpectDepth(const char *bar, int position, const char *text)
    {
        SCOPED_TRACE(bar);
        const Pair &pair = PairOf(bar);
        EXPECT_EQ(Position(bar), position);
        EXPECT_EQ(Text(pair.field), QString::fromUtf8(text));
        // The expected height comes from the form's own conversion of depth to pixels; 200 gives
        // 124, for example, and 600 gives 290.
        EXPECT_EQ(Top(pair.line), form1->BoundaryTop(position));
        // The water level is left out of the band comparison. The pointers can be compared because
        // `pair` refers to an entry of kPairs.
        if (pair.bar != kPairs[3].bar) {
            EXPECT_EQ(Bar(bar)->SelEnd(), position);
        }
    }

    // The results shown are those of the calculation for the depths the fields hold.
    void ExpectResultsOfStartWith(float level1)
    {
        // A default DesignInput stands for the start case, so setting Level1 alone describes a
        // window in which only the first boundary was moved. Level1 is in metres and negative
        // downwards, such as -3.9f.
        DesignInput in;
        in.Level1 = level1;
        const DesignResult result = EvaluateDesign(in);
        // The engine's numbers go through the same kind of formatting as the screen, so texts are
        // compared and rounding cannot cause a difference.
        EXPECT_EQ(Text("EWyn_Gsum"), Fixed(result.TotalLoad, 4, 2));
        EXPECT_EQ(Text("EWyn_E1"), Fixed(result.InitialDeflection, 4, 2));
        EXPECT_EQ(Text("EWyn_E2"), Fixed(result.LongTermDeflection, 4, 2));
        EXPECT_EQ(Text("EWyn_P1"), Fixed(result.PmaxCohesive, 5, 2));
        EXPECT_EQ(Text("EWyn_P2"), Fixed(result.PmaxLoose, 5, 2));
    }
};

// Two rules meet here: boundaries keep 10 cm between them, and the trench bottom must leave room
// for the pipe plus 10 cm.
TEST_F(DepthTest, TrackBarsKeepTheirGapsFloorsAndThePipeRule)
{
    // The floor under the pipe rule is the diameter in centimetres plus 10, truncated: 500 mm
    // gives 60, 1900 mm gives 200, and 315 mm gives 41 from 41,5. The gap rule gives 390 for TB1
    // when TB2 stands at 400.
    const struct {
        const char *what;
        int layers;
        const char *diameter; // null: the start's 500,0
        Positions before;
        const char *bar;
        int to;
        int expected;
        const char *text;
    } cases[] = {
        {"TB1 stops 10 cm above TB2", 3, nullptr, {}, "TB1", 395, 390, "-3,90"},
        {"TB1 keeps 10 cm of soil", 3, nullptr, {}, "TB1", 0, 10, "-0,10"},
        {"TB2 stays 10 cm under TB1", 3, nullptr, {}, "TB2", 100, 210, "-2,10"},
        {"TB2 stays 10 cm above TB3", 3, nullptr, {}, "TB2", 700, 590, "-5,90"},
        {"TB3 stays 10 cm under TB2", 3, nullptr, {}, "TB3", 0, 410, "-4,10"},
        {"the pipe bounds TB3", 3, nullptr, {{"TB1", 10}, {"TB2", 20}}, "TB3", 0, 60, "-0,60"},
        {"TB3 reaches 10 m", 3, nullptr, {}, "TB3", 1000, 1000, "-10,00"},
        {"two layers: TB2 stays under TB1", 2, nullptr, {}, "TB2", 300, 410, "-4,10"},
        {"two layers: the pipe bounds TB2", 2, nullptr, {{"TB1", 10}}, "TB2", 0, 60, "-0,60"},
        {"two layers: TB1 stops above TB2", 2, nullptr, {}, "TB1", 700, 590, "-5,90"},
        {"two layers: TB1 keeps 10 cm", 2, nullptr, {}, "TB1", 0, 10, "-0,10"},
        {"one layer: only the pipe bounds TB1", 1, nullptr, {}, "TB1", 0, 60, "-0,60"},
        {"one layer, 315 mm: the floor is truncated", 1, "315", {}, "TB1", 0, 41, "-0,41"},
        {"one layer, 1900 mm", 1, "1900", {}, "TB1", 150, 200, "-2,00"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        // Picking a layer count puts the depths back to their defaults even when the count is the
        // same as before. Row three depends on it: it needs TB1 at 200 although the row before
        // left it at 10.
        Pick("CB1", row.layers - 1);
        // Typed in every row, so a diameter from an earlier row cannot carry over into one that
        // expects 500.
        EnterText("Esred", row.diameter ? row.diameter : "500");
        SetPositions(row.before);
        // Recorded after the preparation and right before the slide, in the order of kPairs, so
        // that the loop below can use one index for both.
        std::vector<int> others;
        for (const Pair &pair : kPairs)
            others.push_back(Position(pair.bar));
        Slide(row.bar, row.to);
        ExpectDepth(row.bar, row.expected, row.text);
        // The moved bar is skipped. It goes through PairOf so that both pointers come from kPairs;
        // row.bar itself is another literal.
        for (std::size_t i = 0; i < std::size(kPairs); ++i)
            if (kPairs[i].bar != PairOf(row.bar).bar) {
                EXPECT_EQ(Position(kPairs[i].bar), others[i]) << kPairs[i].bar << " moved";
            }
    }
    // Being stopped by a limit is silent, both for a slide and for the typed diameters above.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DepthTest, LargerPipePushesTheTrenchBottomDown)
{
    // From the top down, so that each boundary finds the one above it already out of the way. TB3
    // at 150 is allowed for the 500 mm pipe, whose floor is 60.
    SetPositions({{"TB1", 50}, {"TB2", 100}, {"TB3", 150}});
    // The floor rises to 190 + 10 = 200, which is below the 150 where TB3 stands, so the bar has
    // to follow.
    EnterText("Esred", "1900");
    ExpectDepth("TB3", 200, "-2,00");
    // The upper boundaries keep their places, since a lower trench bottom only widens the gap
    // beneath them.
    EXPECT_EQ(Position("TB1"), 50);
    EXPECT_EQ(Position("TB2"), 100);
    // Depth 200 lies at y = 124 and the 1900 mm pipe is drawn 78 pixels high, so its top is at 46
    // and its lower edge touches the trench bottom.
    EXPECT_EQ(Find("Sh_rura")->geometry(), QRect(7, 124 - 78, 78, 78));
    EXPECT_EQ(Top("L_podl"), 128);
    // A layer's label is centred between the lines above and below it, less 4 pixels.
    EXPECT_EQ(Top("L_w3"), (Top("Sh_w2") + 124) / 2 - 4);
    EXPECT_FLOAT_EQ(form1->PipeDiameter, 1900.0f);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DepthTest, TypedDepthsMoveTheirTrackBars)
{
    // `text` is what the field shows after the bar has taken the value. It is written back from
    // the position, except when the position did not change: "-2" at 200 stays as typed and
    // nothing is recalculated.
    const struct {
        int layers;
        const char *field;
        const char *typed;
        Qt::Key leave;
        const char *bar;
        int position;
        const char *text;
        bool recalculated;
    } cases[] = {
        // The product is single precision, then truncated: one centimetre shallower.
        {3, "ES1", "-2,35", Qt::Key_Tab, "TB1", 234, "-2,34", true},
        // Enter checks on key down and again on leaving; the second check leaves -2,34 alone.
        {3, "ES1", "-2,35", Qt::Key_Return, "TB1", 234, "-2,34", true},
        {3, "ES1", "-0,53", Qt::Key_Tab, "TB1", 52, "-0,52", true},
        {3, "ES2", "-4,18", Qt::Key_Return, "TB2", 417, "-4,17", true},
        {3, "ES1", "-2.5", Qt::Key_Return, "TB1", 250, "-2,50", true},
        {3, "ES1", "5", Qt::Key_Return, "TB1", 10, "-0,10", true},      // 0, then the floor
        {1, "ES1", "-12", Qt::Key_Return, "TB1", 1000, "-10,00", true}, // limited to the range
        {3, "ES1", "-2", Qt::Key_Return, "TB1", 200, "-2", false},      // same position: no change
        {3, "ESWoda", "0", Qt::Key_Return, "TBWoda", 0, "0,00", true},
        {3, "ESWoda", "-10,5", Qt::Key_Tab, "TBWoda", 1000, "-10,00", true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.typed);
        // Starts every row from the default depths. It comes before the traffic is chosen, as the
        // recalculation of the reset would otherwise already bring the traffic into the total.
        Pick("CB1", row.layers - 1);
        // Lorry traffic chosen without a recalculation: the next recalculation shows it.
        Combo("Cruch")->setCurrentIndex(2);
        // Still the total without traffic, since choosing the traffic recalculated nothing.
        const QString before = Text("EWyn_Gsum");
        Type(row.field, QString::fromUtf8(row.typed));
        Press(row.leave);
        // Both keys leave the field once its check has succeeded.
        EXPECT_NE(FocusName(), QString::fromUtf8(row.field));
        EXPECT_EQ(Position(row.bar), row.position);
        EXPECT_EQ(Text(row.field), QString::fromUtf8(row.text));
        EXPECT_EQ(Top(PairOf(row.bar).line), form1->BoundaryTop(row.position));
        EXPECT_EQ(Text("EWyn_Gsum") != before, row.recalculated);
        // Traffic is taken back before the layers are reset, so that the total is recalculated
        // without it.
        Combo("Cruch")->setCurrentIndex(0);
        Pick("CB1", 2);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DepthTest, DepthWithoutANumberLeavesTheTrackBar)
{
    // The point is replaced before the conversion is tried, so the failed text stays behind as
    // "x,5" and the message quotes it that way.
    Type("ES1", QStringLiteral(u"x.5"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Text("ES1"), u"x,5") << "the normalised text stays";
    // The conversion fails before the bar is moved, so it keeps its default.
    EXPECT_EQ(Position("TB1"), 200);
    EXPECT_EQ(FocusName(), u"ES1") << "an Enter that failed does not move on";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"'x,5' is not a valid floating point value.");
}

TEST_F(DepthTest, LayerCountResetsEveryDepthToItsDefaults)
{
    const QString trench = QStringLiteral(u"Zagłębienie [m]");
    // The rows build on one another: each starts from the layer count the previous row left, and
    // the first from three layers.
    const struct {
        Positions disturb; // moved first, so that the defaults must come back
        int layers;
        // Holds layers + 1 values, the last one for the water level, which is why it is read with
        // back().
        std::vector<int> positions; // TB1.. as far as shown, then TBWoda
        std::vector<const char *> texts;
        // A hidden panel keeps the caption it had. Going from three layers to one leaves "Warstwa
        // 2 [m]" on Pps2, while going from two to one leaves the trench title there.
        QString titles[3];
        // The water panel moves 95 pixels to the right with each further layer: 250, 345, 440.
        int waterLeft;
    } cases[] = {
        {{{"TB2", 250}, {"TB3", 300}, {"TBWoda", 100}},
         1,
         {600, 800},
         {"-6,00", "-8,00"},
         {trench, u"Warstwa 2 [m]"_qs, trench},
         250},
        // The neighbours still stand at 250 and 300: their clamps must not bend the defaults.
        {{{"TB1", 900}},
         3,
         {200, 400, 600, 800},
         {"-2,00", "-4,00", "-6,00", "-8,00"},
         {u"Warstwa 1 [m]"_qs, u"Warstwa 2 [m]"_qs, trench},
         440},
        {{{"TB1", 100}, {"TB3", 990}, {"TB2", 700}},
         2,
         {400, 600, 800},
         {"-4,00", "-6,00", "-8,00"},
         {u"Warstwa 1 [m]"_qs, trench, trench},
         345},
        {{{"TB1", 30}, {"TB2", 40}},
         1,
         {600, 800},
         {"-6,00", "-8,00"},
         {trench, trench, trench},
         250},
        {{{"TB1", 50}},
         2,
         {400, 600, 800},
         {"-4,00", "-6,00", "-8,00"},
         {u"Warstwa 1 [m]"_qs, trench, trench},
         345},
        {{{"TB1", 500}, {"TB2", 990}},
         3,
         {200, 400, 600, 800},
         {"-2,00", "-4,00", "-6,00", "-8,00"},
         {u"Warstwa 1 [m]"_qs, u"Warstwa 2 [m]"_qs, trench},
         440},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.layers);
        // Done under the old layer count, so the limits of that count apply. In the third row TB3
        // goes down to 990 first, which makes room for TB2 at 700.
        SetPositions(row.disturb);
        Pick("CB1", row.layers - 1);
        EXPECT_EQ(form1->LayerCount, row.layers);
        // Bars of hidden layers are not compared; their positions are left open here.
        for (int i = 0; i < row.layers; ++i)
            ExpectDepth(kPairs[i].bar, row.positions[i], row.texts[i]);
        ExpectDepth("TBWoda", row.positions.back(), row.texts.back());
        EXPECT_EQ(Top("L_woda"), Top("Sh_woda") + 3);
        EXPECT_EQ(Find<BevelPanel>("Pps1")->Caption(), row.titles[0]);
        EXPECT_EQ(Find<BevelPanel>("Pps2")->Caption(), row.titles[1]);
        EXPECT_EQ(Find<BevelPanel>("Pps3")->Caption(), row.titles[2]);
        EXPECT_EQ(Find("PSWoda")->x(), row.waterLeft);
        for (const char *name : {"PS2", "CW2", "L_cw2", "L_ecw2", "Ecw2", "Sh_w2", "L_w2"}) {
            EXPECT_EQ(Find(name)->isVisible(), row.layers >= 2) << name;
        }
        for (const char *name : {"PS3", "CW3", "L_cw3", "L_ecw3", "Ecw3", "Sh_w3", "L_w3"}) {
            EXPECT_EQ(Find(name)->isVisible(), row.layers == 3) << name;
        }
        // Red marks the trench bottom and blue a boundary between layers. The colours are compared
        // for hidden lines too: with one layer Sh_w2 is expected blue again, even after two layers
        // had made it red.
        const QColor red(255, 0, 0), blue(0, 0, 255);
        EXPECT_EQ(Find<Shape>("Sh_w1")->BrushColor(), row.layers == 1 ? red : blue);
        EXPECT_EQ(Find<Shape>("Sh_w2")->BrushColor(), row.layers == 2 ? red : blue);
        EXPECT_EQ(Find<Shape>("Sh_w3")->BrushColor(), red);
        const char *lowest = kPairs[row.layers - 1].line;
        // The pipe rests on the lowest line in use, so its top plus its height in pixels must meet
        // that line.
        EXPECT_EQ(Top("Sh_rura") + form1->PipeSizePx, Top(lowest));
        EXPECT_EQ(Top("L_podl"), Top(lowest) + 4);
        EXPECT_EQ(Top("L_w1"), (Top("Shape1") + Top("Sh_w1")) / 2 - 4);
        if (row.layers >= 2) {
            EXPECT_EQ(Top("L_w2"), (Top("Sh_w1") + Top("Sh_w2")) / 2 - 4);
        }
    }
    EXPECT_EQ(Text("EWyn_Gsum"), u"104,50") << "three layers at the defaults again";
    EXPECT_TRUE(boxes.empty());
}

// A trench bottom that lay shallow for a small pipe must not be read, on the way back to three
// layers, together with a pipe enlarged since (its crown would stand above the ground).
TEST_F(DepthTest, LayerResetAfterAnEnlargedPipeReadsOnlyTheNewDepths)
{
    // 60 is the shallowest trench bottom for the 500 mm pipe. TB3 is then hidden by the change to
    // one layer.
    SetPositions({{"TB1", 10}, {"TB2", 20}, {"TB3", 60}});
    Pick("CB1", 0);
    // A pipe of 1,90 m in a trench of 0,60 m would reach 1,30 m above the ground.
    EnterText("Esred", "1900");
    // Setting TB1 and TB2 must not trigger a calculation with the old 60 of TB3; such a
    // calculation would show itself by a box.
    Pick("CB1", 2);
    EXPECT_TRUE(boxes.empty());
    ExpectDepth("TB1", 200, "-2,00");
    ExpectDepth("TB2", 400, "-4,00");
    ExpectDepth("TB3", 600, "-6,00");
}

// A field without a number makes every recalculation fail; the layer count must still reset
// every depth, line and colour, and report the error once.
TEST_F(DepthTest, LayerResetCompletesWhileAFieldHoldsNoNumber)
{
    // setText avoids the check of the field itself, so the bad text is first met by the
    // recalculation after the layer change.
    Field("Ecw1")->setText(QStringLiteral(u"abc"));
    Pick("CB1", 1);
    // Several bars move during the reset, yet the failure may be reported once and not for each of
    // them.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"'abc' is not a valid floating point value.");
    ExpectDepth("TB1", 400, "-4,00");
    ExpectDepth("TB2", 600, "-6,00");
    ExpectDepth("TBWoda", 800, "-8,00");
    EXPECT_EQ(Top("Sh_w2"), form1->BoundaryTop(600));
    EXPECT_EQ(form1->Sh_w2->BrushColor(), QColor(255, 0, 0));
    // The 500 mm pipe is 20 pixels high and follows the new trench bottom even though the results
    // could not be computed.
    EXPECT_EQ(Top("Sh_rura"), form1->BoundaryTop(600) - 20);
    EXPECT_EQ(Text("EWyn_Gsum"), u"104,50") << "results stay as they were";
}

TEST_F(DepthTest, MouseDragMovesFieldLineCircleBandAndResultsTogether)
{
    TrackBar *bar = Bar("TB1");
    const QPoint grip = HandleCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // Eight pixels are enough to move the thumb but not to reach its limit at 390.
    QTest::mouseMove(bar, grip + QPoint(0, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 8));
    // The centimetres that 8 pixels amount to depend on the size of the bar and its handle, so the
    // position is read and not assumed.
    const int p = Position("TB1");
    // Strictly between the start and the limit; otherwise the drag would have had no effect or
    // would have tested the clamp instead.
    ASSERT_GT(p, 200);
    ASSERT_LT(p, 390);
    ExpectDepth("TB1", p, Fixed(ExtendedOf(-p / 100.0L), 4, 2).toUtf8().constData());
    // The band of TB2 begins where that of TB1 ends, so both ends must move together.
    EXPECT_EQ(Bar("TB2")->SelStart(), p);
    // 38 is the top of the ground line Shape1, and 207 in the next check is the line of TB2 at
    // depth 400.
    EXPECT_EQ(Top("L_w1"), (38 + form1->BoundaryTop(p)) / 2 - 4);
    EXPECT_EQ(Top("L_w2"), (form1->BoundaryTop(p) + 207) / 2 - 4);
    EXPECT_EQ(Top("Sh_rura"), 290 - 20) << "the pipe stays on the trench bottom";
    ExpectResultsOfStartWith(static_cast<float>(-p / 100.0L));

    // Dragged far down, the thumb stops 10 cm above the next boundary.
    const QPoint from = HandleCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, from + QPoint(0, 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, 60));
    ExpectDepth("TB1", 390, "-3,90");
    // The results must belong to the limited depth, not to the one the mouse asked for.
    ExpectResultsOfStartWith(-3.9f);
    EXPECT_TRUE(boxes.empty());
}

// The handler of a moved bar needs the diameter for its limits, so it fails before it updates
// anything else.
TEST_F(DepthTest, DiameterWithoutANumberStopsTheBoundaryHandler)
{
    const struct {
        const char *diameter;
        const char *message;
    } cases[] = {
        {"abc", "'abc' is not a valid floating point value."},
        {"1E50", "Floating point overflow."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.diameter);
        boxes.clear();
        Field("Esred")->setText(QString::fromUtf8(row.diameter));
        TrackBar *bar = Bar("TB1");
        bar->setFocus();
        // One key step is one centimetre, from 200 to 201.
        QTest::keyClick(bar, Qt::Key_Down);
        EXPECT_EQ(Position("TB1"), 201) << "the track bar keeps where it was moved";
        // Field, line, band and results all still show 200, while the bar itself stands at 201.
        EXPECT_EQ(Text("ES1"), u"-2,00");
        EXPECT_EQ(Top("Sh_w1"), 124);
        EXPECT_EQ(bar->SelEnd(), 200);
        EXPECT_EQ(Text("EWyn_Gsum"), u"104,50");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, u"Obliczenia");
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(row.message));
        // The diameter is restored before the bar is moved back, because that move runs the same
        // handler and would fail again. With the bar at 200 the next row can expect 201 as well.
        Field("Esred")->setText(QStringLiteral(u"500,0"));
        bar->SetPosition(200);
    }
}
