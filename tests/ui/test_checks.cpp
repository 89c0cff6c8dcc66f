// Checks of the typed pipe and soil values: bounds, corrections, messages, the mirrored values,
// the recalculation, and texts that are not numbers.
#include "fixture.h"

#include <QPushButton>
#include <map>
#include <string>

namespace
{

// A message of two lines, the second indented by `blanks`.
QString Message(const char *first, int blanks, const char *second)
{
    return QString::fromUtf8(first) + u'\n' + QString(blanks, u' ') + QString::fromUtf8(second);
}

// The snapshots in CheckedTexts cover these names. A field used in the table of the first test has
// to be listed here, since start.at() throws for a name the snapshot lacks.
const char *const kCheckedFields[] = {"Esred", "Esn",  "Eshort", "Elong",
                                      "Ecw1",  "Ecw2", "Ecw3",   "Emod"};

} // namespace

// Drives a field with real mouse and key events, then lets the tests read back its text, the
// recorded boxes and the form's members.
class CheckTest : public WindowTest
{
protected:
    // The results on screen are those of the start case without traffic; then lorry traffic is
    // chosen without a recalculation, so that the next recalculation changes the total load.
    QString PrepareRecalculationProbe()
    {
        // Moving the focus to a button first lets a check on leaving run now, ahead of
        // boxes.clear(), so that its box is not counted for the coming row.
        Find("Drukuj")->setFocus();
        Combo("Cruch")->setCurrentIndex(0);
        // setCurrentIndex does not recalculate, so the total without traffic has to come from this
        // explicit call. The entry chosen after it stays pending until something recalculates.
        form1->Recalculate();
        Combo("Cruch")->setCurrentIndex(2);
        boxes.clear();
        // The total without traffic. A caller that later finds another text knows that a
        // recalculation ran.
        return Text("EWyn_Gsum");
    }

    // Clicks into the field, replaces its text (also by nothing) and presses Enter.
    void EnterText(const char *field, const char *text)
    {
        QTest::mouseClick(Field(field), Qt::LeftButton);
        Field(field)->selectAll();
        // This key makes an empty text possible: keyClicks sends nothing for "", and the selected
        // old text would still stand in the field when Enter comes.
        QTest::keyClick(Field(field), Qt::Key_Delete);
        QTest::keyClicks(Field(field), QString::fromUtf8(text));
        Press(Qt::Key_Return);
    }

    std::map<QString, QString> CheckedTexts() const
    {
        // Keyed by field name, so that two snapshots compare as a whole and a field changed by
        // mistake shows up under its own name.
        std::map<QString, QString> texts;
        for (const char *field : kCheckedFields)
            texts[QString::fromLatin1(field)] = Text(field);
        return texts;
    }
};

TEST_F(CheckTest, ValuesAreAcceptedOrCorrectedWithTheirMessage)
{
    // The bounds belong to the range: 32 and 1900 are accepted as typed, 31,9 and 1900,1 are
    // corrected to the nearer bound.
    const char *diameterRange = "Średnica rury musi się mieścić w zakresie 32 - 1900 mm";
    const char *snRange = "Sztywność obwodowa musi się mieścić w zakresie 0,1 - 100,0 [kPa]";
    const char *weightRange = "Ciężar obj. musi się mieścić w zakresie 2,0 - 40,0 [kN/m3]";
    const char *limitBelow = "Wartości limitu nie może być mniejsza niż 0,5 [%]";
    const QString none;
    // A decimal point becomes a comma before the check, so "1.900" is read as 1,9 and corrected to
    // 32,0, not taken as 1900. An accepted text keeps its typed form ("32" stays "32"), while a
    // corrected one is rewritten with the decimals of `result`.
    const struct {
        const char *field;
        const char *typed;
        const char *result;
        QString message; // empty: no box
        // Null for the limits and the soil weights, where the row compares no member; `value` is
        // then ignored.
        float TForm1::*mirror;
        float value;
    } cases[] = {
        {"Esred", "", "500,0",
         Message("     Nie podano średnicy rury !", 1, "dokonano korekty na 500,0 mm"),
         &TForm1::PipeDiameter, 500},
        {"Esred", "31,9", "32,0", Message(diameterRange, 12, "dokonano korekty na 32,0 mm"),
         &TForm1::PipeDiameter, 32},
        {"Esred", "1.900", "32,0", Message(diameterRange, 12, "dokonano korekty na 32,0 mm"),
         &TForm1::PipeDiameter, 32},
        {"Esred", "1900,1", "1900,0", Message(diameterRange, 12, "dokonano korekty na 1900,0 mm"),
         &TForm1::PipeDiameter, 1900},
        {"Esred", "32", "32", none, &TForm1::PipeDiameter, 32},
        {"Esred", "1900", "1900", none, &TForm1::PipeDiameter, 1900},
        {"Esred", "2.5e2", "2,5e2", none, &TForm1::PipeDiameter, 250},
        {"Esn", "", "8,0",
         Message("Nie podano koniecznej wartości sztywności obwodowej !", 15,
                 "dokonano korekty na 8,0 [kPa]"),
         &TForm1::RingStiffness, 8},
        {"Esn", "0,1", "0,1", none, &TForm1::RingStiffness, 0.1f},
        {"Esn", "100", "100", none, &TForm1::RingStiffness, 100},
        {"Esn", "0,099", "0,1", Message(snRange, 15, "dokonano korekty na 0,1 [kPa]"),
         &TForm1::RingStiffness, 0.1f},
        {"Esn", "0", "0,1", Message(snRange, 15, "dokonano korekty na 0,1 [kPa]"),
         &TForm1::RingStiffness, 0.1f},
        {"Esn", "-3", "0,1", Message(snRange, 15, "dokonano korekty na 0,1 [kPa]"),
         &TForm1::RingStiffness, 0.1f},
        {"Esn", "100,5", "100,0", Message(snRange, 15, "dokonano korekty na 100,0 [kPa]"),
         &TForm1::RingStiffness, 100},
        {"Eshort", "", "9,0",
         Message("  Nie podano wartości limitu !", 0, "dokonano korekty na 9,0 [%]"), nullptr, 0},
        {"Eshort", "30", "30", none, nullptr, 0},
        {"Eshort", "30,5", "30,0",
         Message("Wartości limitu nie może być większa niż 30,0 [%]", 15,
                 "dokonano korekty na 30,0 [%]"),
         nullptr, 0},
        {"Eshort", "0,4", "0,5", Message(limitBelow, 15, "dokonano korekty na 0,5 [%]"), nullptr,
         0},
        {"Elong", "", "15,0",
         Message("  Nie podano wartości limitu !", 0, "dokonano korekty na 15,0 [%]"), nullptr, 0},
        {"Elong", "30,5", "30,5", none, nullptr, 0},
        {"Elong", "50", "50", none, nullptr, 0},
        {"Elong", "50,5", "50,0",
         Message("Wartości limitu nie może być większa niż 50,0 [%]", 15,
                 "dokonano korekty na 50,0 [%]"),
         nullptr, 0},
        {"Elong", "0,4", "0,5", Message(limitBelow, 15, "dokonano korekty na 0,5 [%]"), nullptr, 0},
        {"Ecw1", "", "19,0",
         Message("Nie podano koniecznej wartości ciężaru objętościowego !", 15,
                 "dokonano korekty na 19,0 [kN/m3]"),
         nullptr, 0},
        {"Ecw1", "2", "2", none, nullptr, 0},
        {"Ecw1", "40", "40", none, nullptr, 0},
        {"Ecw1", "12.5", "12,5", none, nullptr, 0},
        {"Ecw1", "1,5", "2,0", Message(weightRange, 15, "dokonano korekty na 2,0 [kN/m3]"), nullptr,
         0},
        {"Ecw2", "0", "2,0", Message(weightRange, 15, "dokonano korekty na 2,0 [kN/m3]"), nullptr,
         0},
        {"Ecw3", "40,1", "40,0", Message(weightRange, 15, "dokonano korekty na 40,0 [kN/m3]"),
         nullptr, 0},
        {"Emod", "", "3200",
         Message("Nie podano wartośc modułu Younga !", 3, "dokonano korekty na 3200 [MPa]"),
         &TForm1::YoungModulus, 3200},
        {"Emod", "299", "300",
         Message("Wartość modułu Younga nie może być mniejsza od 300 [MPa]", 22,
                 "dokonano korekty na 300 [MPa]"),
         &TForm1::YoungModulus, 300},
        {"Emod", "4001", "4000",
         Message("Wartość modułu Younga nie może być większa od 4000 [MPa]", 22,
                 "dokonano korekty na 4000 [MPa]"),
         &TForm1::YoungModulus, 4000},
        {"Emod", "300", "300", none, &TForm1::YoungModulus, 300},
        {"Emod", "4000", "4000", none, &TForm1::YoungModulus, 4000},
        {"Emod", "2500", "2500", none, &TForm1::YoungModulus, 2500},
    };
    // Taken once, before any row has typed anything, so that each row can put back the original
    // text of its field.
    const auto start = CheckedTexts();
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.field) + " <- '" + row.typed + "'");
        const QString shown = PrepareRecalculationProbe();
        // Taken after the probe and before typing. Replacing one entry turns it into the complete
        // expected state, so a check that also touched a neighbouring field would fail the
        // comparison.
        auto expected = CheckedTexts();
        expected[QString::fromLatin1(row.field)] = QString::fromUtf8(row.result);

        EnterText(row.field, row.typed);

        EXPECT_NE(FocusName(), QString::fromLatin1(row.field)) << "the exit check ran as well";
        EXPECT_EQ(CheckedTexts(), expected) << "only the checked field changes";
        // Enter checks twice, on key down and on leaving; only the first may complain.
        if (row.message.isEmpty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // ASSERT, because boxes[0] is read next and must exist.
            ASSERT_EQ(boxes.size(), 1u);
            // A correction shows a plain box titled "Błąd danych"; a text that cannot be converted
            // gives a critical one titled "Obliczenia", as the next test expects.
            EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
            EXPECT_EQ(boxes[0].title, u"Błąd danych");
            EXPECT_EQ(boxes[0].text, row.message);
        }
        if (row.mirror) {
            // The comparison is exact, so a bound such as 0,1 must arrive as the float 0.1f. The
            // raw pointer is taken because ->* is applied to it.
            EXPECT_EQ(form1.get()->*row.mirror, row.value);
        }
        // Every check recalculates but the modulus check: E is not an input of the calculation.
        EXPECT_EQ(Text("EWyn_Gsum") != shown, qstrcmp(row.field, "Emod") != 0);
        // setText bypasses keys and focus, so no check runs here. The probe of the next row
        // recalculates from the restored text.
        Field(row.field)->setText(start.at(QString::fromLatin1(row.field)));
    }
}

// A failed conversion ends the check before anything is corrected, stored or recalculated.
TEST_F(CheckTest, TextThatIsNotANumberStopsTheCheck)
{
    // The message quotes the normalised text even where the field keeps the typed one: "a.b" in
    // Esred is reported as 'a,b'. One point is replaced, not all of them, hence "1..2" becomes
    // "1,.2". A number too large for the type, 1E50, has a message of its own.
    const struct {
        const char *field;
        const char *typed;
        const char *kept;
        const char *message;
    } cases[] = {
        // The diameter field keeps the text as typed, the others their normalised text.
        {"Esred", "a.b", "a.b", "'a,b' is not a valid floating point value."},
        {"Esn", "a.b", "a,b", "'a,b' is not a valid floating point value."},
        {"Esn", "1E50", "1E50", "Floating point overflow."},
        {"Elong", "1..2", "1,.2", "'1,.2' is not a valid floating point value."},
        {"Ecw2", " ", " ", "' ' is not a valid floating point value."},
        {"Emod", "1E50", "1E50", "Floating point overflow."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.field);
        const QString start = Text(row.field);
        PrepareRecalculationProbe();
        // Traffic is switched off again, so the total expected below is that of the start case.
        Combo("Cruch")->setCurrentIndex(0);
        EnterText(row.field, row.typed);
        EXPECT_EQ(Text(row.field), QString::fromUtf8(row.kept));
        // One box although Enter can check twice: after a failed check on key down there is no
        // second complaint.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].title, u"Obliczenia");
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(row.message));
        // All three members are compared in every row, whichever field was typed into; they must
        // still hold the start values.
        EXPECT_EQ(form1->RingStiffness, 8.0f);
        EXPECT_EQ(form1->YoungModulus, 1150.0f);
        EXPECT_EQ(form1->PipeDiameter, 500.0f);
        EXPECT_EQ(Text("EWyn_Gsum"), u"104,50");
        // Without this the text that is not a number would stay in the field and make the
        // recalculation in the next row's probe fail.
        Field(row.field)->setText(start);
    }
}
