// Checks of the typed pipe and soil values. Each one: message first, then the corrected text.
// The bounds are compared with the value as stored, in single precision.
#include "ui/obliczenia.h"

#include "ui/fieldtext.h"
#include "ui/modal.h"
#include "widgets/editfield.h"
#include "widgets/keys.h"

namespace
{

// The second line of most messages starts under the middle of the first.
QString Message(const char *first, int blanks, const char *correction)
{
    // Message(range, 12, "32,0 mm") gives the range sentence, a line break, twelve blanks and
    // "dokonano korekty na 32,0 mm".
    return QString::fromUtf8(first) + QLatin1Char('\n') + QString(blanks, QLatin1Char(' ')) +
           QStringLiteral(u"dokonano korekty na ") + QString::fromUtf8(correction);
}

// A literal correction, in the user's decimal separator so that the next reading accepts it.
void WriteCorrection(EditField *field, const char *literal)
{
    field->setText(Normalized(QString::fromUtf8(literal)));
}

void NormalizeField(EditField *field)
{
    field->setText(Normalized(field->text()));
}

} // namespace

// Works on the text alone: PipeDiameter is set by ApplyDiameterFollowUp(), which reads the field
// back. The corrected text must therefore be in Esred before that call.
void TForm1::ApplyDiameter()
{
    // An empty field gets its default first and then takes the same path as typed text; 500 lies
    // inside the range, so no second message follows.
    if (FieldEmpty(Esred)) {
        ShowDataError(Message("     Nie podano średnicy rury !", 1, "500,0 mm"));
        Esred->setText(QStringLiteral(u"500,0"));
    }
    // The field keeps the text as typed until it has been read as a number.
    QString text = Normalized(Esred->text());
    const float v = ReadSingle(text);
    const char *range = "Średnica rury musi się mieścić w zakresie 32 - 1900 mm";
    // Both ends are allowed: 1900 and 32 pass unchanged, 1900,5 becomes 1900,0 and 31,9 becomes
    // 32,0.
    if (v > 1900.0f) {
        ShowDataError(Message(range, 12, "1900,0 mm"));
        text = Normalized(QStringLiteral(u"1900,0"));
    } else if (v < 32.0f) {
        ShowDataError(Message(range, 12, "32,0 mm"));
        text = Normalized(QStringLiteral(u"32,0"));
    }
    Esred->setText(text);
    ApplyDiameterFollowUp();
}

// Keeps the text of Esn and RingStiffness in step: each correction sets both, the number directly
// from a constant, before the single recalculation at the end.
void TForm1::ApplyStiffness()
{
    const char *range = "Sztywność obwodowa musi się mieścić w zakresie 0,1 - 100,0 [kPa]";
    if (FieldEmpty(Esn)) {
        ShowDataError(
            Message("Nie podano koniecznej wartości sztywności obwodowej !", 15, "8,0 [kPa]"));
        WriteCorrection(Esn, "8,0");
        RingStiffness = 8.0f;
    } else {
        NormalizeField(Esn);
        RingStiffness = ReadField(Esn);
        // The lower bound is one tenth in double: the float nearest 0,1 lies just above it.
        if (RingStiffness > 100.0f) {
            ShowDataError(Message(range, 15, "100,0 [kPa]"));
            WriteCorrection(Esn, "100,0");
            // A typed 0,1 is stored as about 0.1000000015 and passes, so the corrected value also
            // survives the next check without a message; 0,09 is raised to 0,1. The negated
            // comparison sends a NaN to the correction too.
            RingStiffness = 100.0f;
        } else if (!(static_cast<double>(RingStiffness) > 0.1)) {
            ShowDataError(Message(range, 15, "0,1 [kPa]"));
            WriteCorrection(Esn, "0,1");
            RingStiffness = 0.1f;
        }
    }
    Recalculate();
}

// Serves both limit fields with a common lower bound of 0,5 and separate upper ones: 40 is cut to
// 30,0 in Eshort but stays in Elong, which allows up to 50. Only the text is corrected here, so it
// has to be final before Recalculate() runs.
void TForm1::ApplyLimit(EditField *field)
{
    if (FieldEmpty(field)) {
        const bool isShort = field == Eshort;
        ShowDataError(
            Message("  Nie podano wartości limitu !", 0, isShort ? "9,0 [%]" : "15,0 [%]"));
        // The default must match the one named in the message above; both depend on isShort.
        field->setText(isShort ? QStringLiteral(u"9,0") : QStringLiteral(u"15,0"));
    } else {
        NormalizeField(field);
        const float v = ReadField(field);
        if (v < 0.5f) {
            ShowDataError(
                Message("Wartości limitu nie może być mniejsza niż 0,5 [%]", 15, "0,5 [%]"));
            field->setText(QStringLiteral(u"0,5"));
        } else if (field == Eshort && v > 30.0f) {
            ShowDataError(
                Message("Wartości limitu nie może być większa niż 30,0 [%]", 15, "30,0 [%]"));
            field->setText(QStringLiteral(u"30,0"));
        } else if (field == Elong && v > 50.0f) {
            ShowDataError(
                Message("Wartości limitu nie może być większa niż 50,0 [%]", 15, "50,0 [%]"));
            field->setText(QStringLiteral(u"50,0"));
        }
    }
    // Gives a written correction the user's decimal separator.
    NormalizeField(field);
    Recalculate();
}

// Shared by the three unit weight fields. No member of the window holds the weight, so the field's
// text is the value itself: 45 is replaced by 40,0 and 1,5 by 2,0, while 2 and 40 pass.
void TForm1::ApplyUnitWeight(EditField *field)
{
    const char *range = "Ciężar obj. musi się mieścić w zakresie 2,0 - 40,0 [kN/m3]";
    if (FieldEmpty(field)) {
        ShowDataError(
            Message("Nie podano koniecznej wartości ciężaru objętościowego !", 15, "19,0 [kN/m3]"));
        WriteCorrection(field, "19,0");
    } else {
        NormalizeField(field);
        const float v = ReadField(field);
        if (v > 40.0f) {
            ShowDataError(Message(range, 15, "40,0 [kN/m3]"));
            WriteCorrection(field, "40,0");
        } else if (v < 2.0f) {
            ShowDataError(Message(range, 15, "2,0 [kN/m3]"));
            WriteCorrection(field, "2,0");
        }
    }
    Recalculate();
}

// The dialog gets the modulus both as text and as a number, through ModulusText() and Modulus(),
// so every branch that ends the check leaves Emod and YoungModulus agreeing.
void TForm1::ApplyModulus()
{
    // E serves only the ring stiffness dialog: no recalculation.
    if (FieldEmpty(Emod)) {
        ShowDataError(Message("Nie podano wartośc modułu Younga !", 3, "3200 [MPa]"));
        Emod->setText(QStringLiteral(u"3200"));
        YoungModulus = 3200.0f;
        return;
    }
    NormalizeField(Emod);
    // The value stays local until its range is known, so YoungModulus never takes a number outside
    // 300 to 4000 here. A typed 250 gives 300, a typed 5000 gives 4000.
    const float v = ReadField(Emod);
    if (v < 300.0f) {
        ShowDataError(
            Message("Wartość modułu Younga nie może być mniejsza od 300 [MPa]", 22, "300 [MPa]"));
        // The corrections for E are whole numbers without a decimal separator, so they need no
        // normalizing.
        Emod->setText(QStringLiteral(u"300"));
        YoungModulus = 300.0f;
    } else if (v > 4000.0f) {
        ShowDataError(
            Message("Wartość modułu Younga nie może być większa od 4000 [MPa]", 22, "4000 [MPa]"));
        Emod->setText(QStringLiteral(u"4000"));
        YoungModulus = 4000.0f;
    } else {
        YoungModulus = v;
    }
}

void TForm1::EsredExit()
{
    ApplyDiameter();
}

void TForm1::EsredKeyDown(int key)
{
    // Enter runs the check while the field still has the focus; FormKeyPress() moves on
    // afterwards. A check run again on leaving finds the corrected text within range and shows no
    // second message.
    if (IsEnter(key))
        ApplyDiameter();
}

void TForm1::EsnExit()
{
    ApplyStiffness();
}

void TForm1::EsnKeyDown(int key)
{
    if (IsEnter(key))
        ApplyStiffness();
}

void TForm1::ELimitExit(EditField *sender)
{
    // The sender must be Eshort or Elong, because ApplyLimit() picks the default and the upper
    // bound by comparing the pointer.
    ApplyLimit(sender);
}

void TForm1::ELimitKeyDown(EditField *sender, int key)
{
    if (IsEnter(key))
        ApplyLimit(sender);
}

void TForm1::Ecw_Exit(EditField *sender)
{
    ApplyUnitWeight(sender);
}

void TForm1::Ecw_Return(EditField *sender, int key)
{
    if (IsEnter(key))
        ApplyUnitWeight(sender);
}

void TForm1::EmodExit()
{
    ApplyModulus();
}

void TForm1::EmodKeyDown(int key)
{
    if (IsEnter(key))
        ApplyModulus();
}
