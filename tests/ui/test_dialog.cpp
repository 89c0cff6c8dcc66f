// The ring stiffness dialog: its worked examples, messages, keys and panels.
#include "fixture.h"

#include "typed_stiffness.h"
#include "ui/stiffnesshost.h"
#include "widgets/bevelpanel.h"

#include <iomanip>

namespace
{

// Appears when thickness and SDR are both empty or both zero.
const QString kMissing = u"Trzeba koniecznie podać jedną z wartości"_qs;
const QString kBadSdr = u"Nieprawidłowa wartość SDR !"_qs;
const QString kBadThickness = u"Nieprawidłowa wartość grubości ścianki !"_qs;
// Appears on closing while there is neither a result nor an input to compute one from.
const QString kNothingToReturn = u"Podaj jedną z wymaganych wartości\n"
                                 u"  (grubość ścianki rury lub jej SDR)."_qs;

// A window that opens the dialog and records the SN handed to it, before any window would round
// it into a field.
class RecordingHost final : public StiffnessHost
{
public:
    // Text and number of each quantity come from the same member, so the dialog cannot see the two
    // disagree.
    RecordingHost(float diameter, float modulus) : m_diameter(diameter), m_modulus(modulus) {}
    QString DiameterText() const override { return QString::number(m_diameter); }
    float Diameter() const override { return m_diameter; }
    QString ModulusText() const override { return QString::number(m_modulus); }
    float Modulus() const override { return m_modulus; }
    // Ignored, so the modulus stays as the case gave it.
    void WriteModulus(const QString &) override {}
    // Appended and not overwritten, so that a missing or repeated hand-over can be told from a
    // single one.
    void AcceptStiffness(float ringStiffness) override { accepted.push_back(ringStiffness); }

    std::vector<float> accepted;

private:
    float m_diameter;
    float m_modulus;
};

} // namespace

// Opens the dialog from known values of the main window and collects the texts of its boxes.
class DialogTest : public WindowTest
{
protected:
    // Opens the dialog for a pipe of diameter d and modulus e, as the main window holds them.
    void Open(float diameter, float modulus)
    {
        // Both members and the Emod text are set before show(), because the dialog takes its start
        // values when it opens.
        form1->PipeDiameter = diameter;
        form1->YoungModulus = modulus;
        Field("Emod")->setText(QString::number(modulus));
        form2->show();
        ASSERT_TRUE(WaitActive(form2));
    }

    // Clicks into the field, types over its text and, if asked, presses Enter there.
    void Enter(EditField *field, const QString &text, bool pressEnter = true)
    {
        // With pressEnter false the text is typed but not computed, which the tests of Esc and of
        // the mode rely on.
        Type(field, text);
        if (pressEnter)
            QTest::keyClick(field, Qt::Key_Return);
    }

    // Returns the texts in the order shown, so one comparison covers number, order and wording.
    QStringList Messages() const
    {
        QStringList texts;
        for (const RecordedBox &box : boxes)
            texts << box.text;
        return texts;
    }
};

TEST_F(DialogTest, WorkedExamplesComeOutExactly)
{
    // SDR is diameter / thickness, and SN is E / (12 (SDR - 1)^3). For 30 mm, 500 / 30 = 16,6667
    // is shown as 16,670, and 3200 / (12 * 15,6667^3) = 0,06935 MPa gives 69,35 kPa. The unrounded
    // ratio goes into SN; the displayed 16,67 would give 69,30.
    const struct {
        float diameter, modulus;
        bool sdrGiven;
        // The shown numbers are rounded to four significant digits before the decimals are filled
        // up: 500 / 2,01 = 248,756 appears as 248,80. A stiffness too large for that form uses an
        // exponent, such as 5,819E4.
        const char *typed, *completed, *stiffness;
    } cases[] = {
        {500, 700, true, "17", "29,41", "14,24"},
        {500, 700, false, "29,4", "17,010", "14,22"},
        {500, 3200, false, "30", "16,670", "69,35"},
        {500, 700, false, "249,9", "2,001", "5,819E4"},
        {500, 700, false, "0,1", "5000,000", "0,00"},
        {500, 700, true, "2,01", "248,80", "5,662E4"},
        {500, 700, true, "800", "0,63", "0,00"},
        {500, 700, false, "29.4", "17,010", "14,22"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.typed);
        Open(row.diameter, row.modulus);
        // The typed value goes into one field and its counterpart must appear in the other.
        EditField *given = row.sdrGiven ? form2->Edit2 : form2->Edit1;
        EditField *completed = row.sdrGiven ? form2->Edit1 : form2->Edit2;
        Enter(given, QString::fromLatin1(row.typed));
        EXPECT_EQ(completed->text(), QString::fromLatin1(row.completed));
        EXPECT_EQ(form2->Edit3->text(), QString::fromLatin1(row.stiffness));
        // The main window takes the derived text without the 0,1 to 100 range of typed values:
        // 0,00 and 5,819E4 both arrive uncorrected and without a box.
        EXPECT_EQ(Text("Esn"), QString::fromLatin1(row.stiffness));
        EXPECT_EQ(form2->SdrMode, row.sdrGiven);
        EXPECT_TRUE(boxes.empty());
        // The qualified call runs the base class version and so closes the dialog without its own
        // checks on closing.
        form2->QDialog::done(QDialog::Accepted);
    }
}

// Compares the float handed to the host, before any rounding to the text of a field could hide a
// small deviation.
TEST_F(DialogTest, HandsOnTheDerivedStiffnessBitForBit)
{
    for (const TypedStiffness &c : kTypedStiffnesses) {
        SCOPED_TRACE(c.typed);
        // Declared ahead of the dialog and therefore destroyed after it, as the dialog is built on
        // this host.
        RecordingHost host(c.diameterMm, c.modulusMpa);
        TForm2 dialog(host);
        // Called directly because this dialog is not shown, so no window activation would do it.
        dialog.FormActivate();
        (c.sdrTyped ? dialog.Edit2 : dialog.Edit1)->setText(QString::fromLatin1(c.typed));
        dialog.ComputeStiffness(c.sdrTyped);
        EXPECT_TRUE(boxes.empty());
        ASSERT_EQ(host.accepted.size(), 1u);
        // Exact equality is intended. Nine significant digits are enough to tell any two floats
        // apart in the failure output.
        EXPECT_EQ(host.accepted[0], c.stiffness) << std::setprecision(9) << host.accepted[0];
    }
}

TEST_F(DialogTest, ComputedStiffnessGoesIntoTheMainWindowAndRecalculates)
{
    Pick("Crura", 4); // the seam closes the dialog unanswered
    Open(500, 700);
    Enter(form2->Edit2, u"17"_qs);
    EXPECT_EQ(Text("Esn"), u"14,24");
    EXPECT_EQ(Field("Esn")->TextColor(), QColor(0, 0, 0));
    // The member holds the rounded 14,24 of the field and not the 14,2415 that the formula gives.
    EXPECT_EQ(form1->RingStiffness, 14.24f); // the next recalculation reads it back from Esn
    EXPECT_NE(Text("EWyn_E1"), u"6,29");     // recomputed with the derived SN
    EXPECT_TRUE(form2->isVisible());         // Enter computes; only Powrót or Esc close
}

TEST_F(DialogTest, InvalidInputStopsWithItsMessageBeforeAnyResult)
{
    // For 500 mm the limits mirror each other: a thickness of 250 is the same as SDR 2, and both
    // are refused. The examples above show 249,9 and 0,1 as well as SDR 2,01 and 800 being
    // accepted, so these rows lie just outside.
    const struct {
        const char *name;
        const char *thickness, *sdr;
        bool sdrMode;
        float modulus;
        QString message;
    } cases[] = {
        {"thickness of half the diameter", "250", "", false, 700, kBadThickness},
        {"thickness below 0,1", "0,09", "", false, 700, kBadThickness},
        {"SDR 2", "", "2", true, 700, kBadSdr},
        {"SDR above 800", "", "800,1", true, 700, kBadSdr},
        {"both empty", "", "", false, 700, kMissing},
        {"both zero", "0", "0", true, 700, kMissing},
        {"modulus zero", "30", "", false, 0, u"Podany moduł Younga nie może być równy 0.0"_qs},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        Open(500, row.modulus);
        form1->RingStiffness = 8.0f;
        // setText is not a keystroke and does not choose the mode; the Enter pressed below in one
        // of the fields does.
        form2->Edit1->setText(QString::fromLatin1(row.thickness));
        form2->Edit2->setText(QString::fromLatin1(row.sdr));
        EditField *last = row.sdrMode ? form2->Edit2 : form2->Edit1;
        QTest::mouseClick(last, Qt::LeftButton);
        QTest::keyClick(last, Qt::Key_Return);
        // One message and no more: the first failed condition ends the computation.
        EXPECT_EQ(Messages(), QStringList{row.message});
        EXPECT_EQ(boxes.front().title, u"Błąd danych");
        EXPECT_EQ(boxes.front().icon, QMessageBox::NoIcon);
        // No result and an untouched Esn show that the check came before any output was written.
        EXPECT_TRUE(form2->Edit3->text().isEmpty());
        EXPECT_EQ(Text("Esn"), u"8,00");
        EXPECT_EQ(form1->RingStiffness, 8.0f);
        form2->QDialog::done(QDialog::Accepted);
    }
}

TEST_F(DialogTest, EscClosesOnlyWhenThereIsSomethingToReturn)
{
    Open(500, 700);
    // All fields are empty after opening, so there is nothing to compute or return.
    QTest::keyClick(form2->Edit1, Qt::Key_Escape);
    EXPECT_EQ(Messages(), QStringList{kNothingToReturn});
    EXPECT_TRUE(form2->isVisible());

    // Enter produces a result first, so the Esc after it can close at once.
    Enter(form2->Edit2, u"17"_qs);
    QTest::keyClick(form2->Edit2, Qt::Key_Escape);
    EXPECT_FALSE(form2->isVisible());

    // A thickness typed but not computed: Esc computes, then closes.
    Open(500, 700);
    Enter(form2->Edit1, u"30"_qs, false);
    QTest::keyClick(form2->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(form2->isVisible());
    // Esc used the 30 mm: 500 / 30 gives 16,670 and, with E = 700, a stiffness of 15,17.
    EXPECT_EQ(form2->Edit2->text(), u"16,670");
    EXPECT_EQ(Text("Esn"), u"15,17");

    // An invalid SDR: the message, and it closes all the same with Esn unchanged.
    boxes.clear();
    Open(500, 700);
    Enter(form2->Edit2, u"1,5"_qs, false);
    QTest::keyClick(form2->Edit2, Qt::Key_Escape);
    EXPECT_EQ(Messages(), QStringList{kBadSdr});
    EXPECT_FALSE(form2->isVisible());
    // 15,17 is the result of the previous opening; the refused SDR must not replace it.
    EXPECT_EQ(Text("Esn"), u"15,17");
}

TEST_F(DialogTest, CloseRequestGoesThePowrotWay)
{
    Open(500, 700);
    // A close request from the window system is held back in the same way as Esc with nothing to
    // return.
    form2->close();
    EXPECT_EQ(Messages(), QStringList{kNothingToReturn});
    EXPECT_TRUE(form2->isVisible());
}

TEST_F(DialogTest, PanelsTakeNoFocusAndObliczUsesTheLastModeKeyed)
{
    // Typed in Edit2, then a mouse click into Edit1: no key there, so still SDR mode.
    Open(500, 700);
    // Keys typed into Edit2 select SDR mode without computing yet.
    Enter(form2->Edit2, u"17"_qs, false);
    QTest::mouseClick(form2->Edit1, Qt::LeftButton);
    QTest::mouseClick(form2->Panel2, Qt::LeftButton);
    // If the panel took the focus, Edit1 would be left by the click; the focus must stay where the
    // user was.
    EXPECT_EQ(QApplication::focusWidget(), form2->Edit1);
    EXPECT_EQ(form2->Edit1->text(), u"29,41");
    EXPECT_EQ(form2->Edit3->text(), u"14,24");

    // A result exists by now, so Panel1 closes without a message.
    QTest::mouseClick(form2->Panel1, Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_TRUE(boxes.empty());
}

// A key in E_mody counts as SDR mode, so both computations below start from the SDR that the
// thickness gave.
TEST_F(DialogTest, ObliczTakesTheModulusUncheckedLeavingTheFieldChecksIt)
{
    Open(500, 700);
    // Leaves 16,670 in Edit2, and the computations below start from that rounded value.
    Enter(form2->Edit1, u"30"_qs);
    Type(form2->E_mody, u"5000"_qs);
    QTest::mouseClick(form2->Panel2, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text("Emod"), u"5000");
    EXPECT_EQ(form1->YoungModulus, 5000.0f);
    // 500 / 16,67 = 29,994, shown as 29,99: the typed 30 is overwritten because the thickness is
    // now the derived value.
    EXPECT_EQ(form2->Edit1->text(), u"29,99");
    EXPECT_EQ(form2->Edit3->text(), u"108,30");

    // Leaving the field applies the limit of 4000 that the click on Panel2 did not apply.
    QTest::keyClick(form2->E_mody, Qt::Key_Tab);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Wartość modułu Younga nie może być większa od 4000 [MPa]\n"_qs +
                                 QString(22, u' ') + u"dokonano korekty na 4000 [MPa]"_qs);
    EXPECT_EQ(form2->E_mody->text(), u"4000");
    EXPECT_EQ(Text("Emod"), u"4000");
    EXPECT_EQ(form1->YoungModulus, 4000.0f);
    EXPECT_EQ(form2->Edit3->text(), u"86,63"); // recomputed with the corrected modulus
}

// Enter in E_mody first computes in SDR mode (here: nothing to compute from), then checks.
TEST_F(DialogTest, ModulusCheckCorrectsToItsBounds)
{
    const QString empty =
        u"Nie podano wartośc modułu Younga !\n   dokonano korekty na 3200 [MPa]"_qs;
    const QString low = u"Wartość modułu Younga nie może być mniejsza od 300 [MPa]\n"_qs +
                        QString(22, u' ') + u"dokonano korekty na 300 [MPa]"_qs;
    // Enter and Tab differ in the messages: Enter reports the missing input and then the low
    // modulus, Tab the modulus alone. "999.5" shows that fractions are accepted and the point
    // becomes a comma.
    const struct {
        const char *typed;
        Qt::Key key;
        QStringList messages;
        const char *corrected;
    } cases[] = {
        {"", Qt::Key_Tab, {empty}, "3200"},
        {"250", Qt::Key_Tab, {low}, "300"},
        {"250", Qt::Key_Return, {kMissing, low}, "300"},
        {"999.5", Qt::Key_Tab, {}, "999,5"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.typed);
        boxes.clear();
        Open(500, 700);
        Type(form2->E_mody, QString::fromLatin1(row.typed));
        // Typing an empty text sends no characters, so the field is cleared explicitly.
        if (row.typed[0] == '\0')
            form2->E_mody->clear();
        QTest::keyClick(form2->E_mody, row.key);
        EXPECT_EQ(Messages(), row.messages);
        EXPECT_EQ(form2->E_mody->text(), QString::fromLatin1(row.corrected));
        EXPECT_EQ(Text("Emod"), QString::fromLatin1(row.corrected));
        // Neither thickness nor SDR was given, so correcting the modulus must not produce a
        // stiffness.
        EXPECT_TRUE(form2->Edit3->text().isEmpty());
        form2->QDialog::done(QDialog::Accepted);
    }
}

TEST_F(DialogTest, NotANumberKeepsTheDialogOpen)
{
    Open(500, 700);
    Enter(form2->Edit1, u"abc"_qs);
    QTest::keyClick(form2->Edit1, Qt::Key_Escape);
    // One box from Enter and one from Esc, which tries to compute again and fails the same way.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, u"Obliczenia");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, u"'abc' is not a valid floating point value.");
    EXPECT_TRUE(form2->isVisible());

    // Oblicz reads the modulus as it stands, even an empty one, after copying it to Emod.
    boxes.clear();
    form2->E_mody->clear();
    QTest::mouseClick(form2->Panel2, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"'' is not a valid floating point value.");
    // The empty text has reached Emod although the computation failed, because copying comes
    // first.
    EXPECT_EQ(Text("Emod"), u"");
}

// Only keys typed in a field choose the mode; Tab merely moves the focus.
TEST_F(DialogTest, TabBetweenFieldsKeepsTheMode)
{
    Open(500, 700);
    QTest::keyClicks(form2->Edit2, u"17"_qs);
    QTest::mouseClick(form2->Edit1, Qt::LeftButton);
    // Tab is pressed inside the thickness field and still must not switch to thickness mode.
    QTest::keyClick(form2->Edit1, Qt::Key_Tab);
    EXPECT_TRUE(form2->SdrMode);
    QTest::keyClick(form2->Edit2, Qt::Key_Backtab);
    EXPECT_TRUE(form2->SdrMode);
    QTest::mouseClick(form2->Panel2, Qt::LeftButton);
    EXPECT_EQ(form2->Edit1->text(), u"29,41") << "computed from the SDR";
}

TEST_F(DialogTest, EachOpeningStartsAfreshButKeepsTheMode)
{
    Open(500, 700);
    EXPECT_EQ(form2->Label1->text(), u"Średnica rury wynosi 500,0 [mm]");
    // The modulus is shown with the text of Emod, so no decimals are added, unlike the diameter in
    // the label.
    EXPECT_EQ(form2->E_mody->text(), u"700");
    EXPECT_EQ(QApplication::focusWidget(), form2->Edit1);
    EXPECT_EQ(form2->palette().color(QPalette::Window), QColor(250, 225, 170));
    Enter(form2->Edit2, u"17"_qs);
    QTest::keyClick(form2->Edit2, Qt::Key_Escape);

    Open(500, 700);
    EXPECT_TRUE(form2->Edit1->text().isEmpty());
    EXPECT_TRUE(form2->Edit2->text().isEmpty());
    EXPECT_TRUE(form2->Edit3->text().isEmpty());
    // The fields were emptied, but the mode chosen by the keys of the previous opening is still in
    // force.
    EXPECT_TRUE(form2->SdrMode);
    EXPECT_EQ(form2->windowTitle(), QString(21, u' ') + u"Obliczenie SN [kPa]"_qs);
    EXPECT_EQ(form2->size(), QSize(262, 230));
    // The title bar offers no button or menu to close or minimise, so the usual ways out are Esc
    // and the panel.
    const Qt::WindowFlags flags = form2->windowFlags();
    for (const Qt::WindowType button :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button));
}
