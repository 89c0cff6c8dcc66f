/*
 * Recomputes from field texts what the window should display, so that the monkey can compare the
 * two. FieldNumber turns a text into a float, ResultsFor runs the design calculation on such
 * numbers and formats the outcome, and the geometry functions turn positions and diameters into
 * texts and pixels. Intermediate values are deliberately kept in float or in extended precision,
 * because a truncation that follows can differ by one otherwise. BoxFault checks message boxes
 * against fixed lists and the field texts.
 */
#include "monkey_oracle.h"

#include "numtext/numtext.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>

namespace
{

QString Blanks(int count)
{
    return QString(count, u' ');
}

// Every text of the data-error box ("Błąd danych"): the checks of the main window's fields and of
// the stiffness dialog.
QStringList DataErrorTexts()
{
    // BoxFault compares whole texts, so spelling, the number of padding blanks and each line break
    // count. A changed message in the program needs the same change here.
    const QString range = u"Średnica rury musi się mieścić w zakresie 32 - 1900 mm\n"_qs;
    const QString sn = u"Sztywność obwodowa musi się mieścić w zakresie 0,1 - 100,0 [kPa]\n"_qs;
    const QString below = u"Wartości limitu nie może być mniejsza niż 0,5 [%]\n"_qs;
    const QString weight = u"Ciężar obj. musi się mieścić w zakresie 2,0 - 40,0 [kN/m3]\n"_qs;
    const QString fix = u"dokonano korekty na "_qs;
    return {
        u"     Nie podano średnicy rury !\n dokonano korekty na 500,0 mm"_qs,
        range + Blanks(12) + fix + u"32,0 mm"_qs,
        range + Blanks(12) + fix + u"1900,0 mm"_qs,
        u"Nie podano koniecznej wartości sztywności obwodowej !\n"_qs + Blanks(15) + fix +
            u"8,0 [kPa]"_qs,
        sn + Blanks(15) + fix + u"100,0 [kPa]"_qs,
        sn + Blanks(15) + fix + u"0,1 [kPa]"_qs,
        u"  Nie podano wartości limitu !\ndokonano korekty na 9,0 [%]"_qs,
        u"  Nie podano wartości limitu !\ndokonano korekty na 15,0 [%]"_qs,
        below + Blanks(15) + fix + u"0,5 [%]"_qs,
        u"Wartości limitu nie może być większa niż 30,0 [%]\n"_qs + Blanks(15) + fix +
            u"30,0 [%]"_qs,
        u"Wartości limitu nie może być większa niż 50,0 [%]\n"_qs + Blanks(15) + fix +
            u"50,0 [%]"_qs,
        u"Nie podano koniecznej wartości ciężaru objętościowego !\n"_qs + Blanks(15) + fix +
            u"19,0 [kN/m3]"_qs,
        weight + Blanks(15) + fix + u"40,0 [kN/m3]"_qs,
        weight + Blanks(15) + fix + u"2,0 [kN/m3]"_qs,
        u"Nie podano wartośc modułu Younga !\n   dokonano korekty na 3200 [MPa]"_qs,
        u"Wartość modułu Younga nie może być mniejsza od 300 [MPa]\n"_qs + Blanks(22) + fix +
            u"300 [MPa]"_qs,
        u"Wartość modułu Younga nie może być większa od 4000 [MPa]\n"_qs + Blanks(22) + fix +
            u"4000 [MPa]"_qs,
        u"Trzeba koniecznie podać jedną z wartości"_qs,
        u"Podany moduł Younga nie może być równy 0.0"_qs,
        u"Nieprawidłowa wartość SDR !"_qs,
        u"Nieprawidłowa wartość grubości ścianki !"_qs,
        u"Podaj jedną z wymaganych wartości\n  (grubość ścianki rury lub jej SDR)."_qs,
    };
}

// The trapped floating-point errors, as the error box shows them.
const QStringList kMathErrors = {u"Floating point overflow."_qs,
                                 u"Floating point division by zero."_qs,
                                 u"Invalid floating point operation."_qs};

// Values from this magnitude on round to infinity when stored in single precision.
bool FitsSingle(long double value)
{
    // This is half a step above the largest float, about 3.4028236E38, so 3E38 fits and 4E38 does
    // not. A NaN fails the comparison and counts as not fitting.
    const long double limit = std::ldexp(2.0L - std::ldexp(1.0L, -24), 127);
    return std::fabs(value) < limit;
}

QString ConversionFault(const QString &text, const QStringList &fieldTexts)
{
    // The quoted text is whatever the user typed, so the greedy group runs to the last quote that
    // still lets the fixed ending match.
    static const QRegularExpression pattern(
        u"\\A'(.*)' is not a valid floating point value\\.\\z"_qs,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return u"an error box the program never shows"_qs;
    const QString quoted = match.captured(1);
    for (const QString &field : fieldTexts) {
        QString normalized = field;
        // Only the first full stop is replaced: for a field holding 1.2.3 the box may quote 1.2.3
        // or 1,2.3, but not 1,2,3.
        const qsizetype stop = normalized.indexOf(u'.');
        if (stop >= 0)
            normalized[stop] = u',';
        if (quoted == field || quoted == normalized)
            return {};
    }
    return u"a conversion error about a text that no field holds"_qs;
}

} // namespace

std::optional<float> FieldNumber(const QString &text)
{
    long double value = 0;
    try {
        value = LongDoubleOf(ReadNumber(text.toStdString(), ','));
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // The range is tested before the cast, since converting a value beyond float's range is
    // undefined.
    if (!FitsSingle(value))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<ExpectedResults> ResultsFor(const DesignInput &input)
{
    DesignResult r;
    try {
        r = EvaluateDesign(input);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const auto text = [](float value, int precision) {
        return QString::fromStdString(FormatFixed(value, precision, 2, ','));
    };
    ExpectedResults expected;
    expected.texts = {text(r.TotalLoad, 4), text(r.InitialDeflection, 4),
                      text(r.LongTermDeflection, 4), text(r.PmaxCohesive, 5), text(r.PmaxLoose, 5)};
    // Total load has no limit flag, so exceeded[i] belongs to texts[i + 1].
    expected.exceeded = {r.InitialExceeded, r.LongTermExceeded, r.CohesiveExceeded,
                         r.LooseExceeded};
    return expected;
}

QString DepthTextOf(int position)
{
    // Position 250 gives -2.5 metres. The integer is negated before the division, so position 0
    // gives plain zero and not a negative zero.
    return QString::fromStdString(FormatFixed(ExtendedOf(-position / 100.0L), 4, 2, ','));
}

int LineTopOf(int position)
{
    const auto step = static_cast<float>(475 / 11.5); // pixels per metre, stored as a float
    const double s = step;
    // Depth zero lies one metre, about 41.3 pixels, below the panel's top. Position 250 gives
    // 41.30 + 103.26 = 144.57, truncated to 144, plus 1 = 145.
    return static_cast<int>(std::trunc(s + position * (s * 0.01))) + 1;
}

int PipeSizeOf(float diameterMm)
{
    const auto perMm = static_cast<float>(475 / 11500.0);
    // The product is not stored, so it keeps extended precision before the truncation.
    const long double product = std::trunc(diameterMm) * static_cast<long double>(perMm);
    // A diameter of 500 mm gives 20.65 and so 20 pixels; 32 mm gives 1.32, which the minimum
    // raises to 4.
    const int size = static_cast<int>(std::trunc(product));
    return size < 4 ? 4 : size;
}

std::optional<int> TypedPosition(float metres)
{
    const long double product = metres * -100.0L;
    if (!FitsSingle(product))
        return std::nullopt;
    // Storing the product as a float before truncating matters: -2.3 as a float gives 229.999995,
    // which rounds to 230 here, while truncating the product directly would give 229.
    const auto centimetres = static_cast<float>(product);
    const float whole = std::trunc(centimetres);
    // The limits are applied to the float, because a huge typed depth would not fit an int. A
    // depth of -11 m gives 1000 and a positive one gives 0.
    return whole < 0 ? 0 : whole > 1000 ? 1000 : static_cast<int>(whole);
}

int PipeFloorOf(float diameterMm)
{
    // A tenth of the millimetres is the diameter in centimetres, to which 10 cm are added: 500 mm
    // gives 60, and 32 mm gives 13.2, truncated to 13.
    const auto allowance = static_cast<float>(diameterMm * 0.1L);
    return static_cast<int>(std::trunc(allowance + 10.0L));
}

QString BoxFault(QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QStringList &fieldTexts)
{
    static const QStringList dataErrors = DataErrorTexts();
    if (icon == QMessageBox::NoIcon && title == u"Błąd danych")
        return dataErrors.contains(text) ? QString() : u"a data error the program never shows"_qs;
    // Icon and title must both match; a critical box that is no trapped arithmetic error has to be
    // a conversion error about a current field text.
    if (icon == QMessageBox::Critical && title == u"Obliczenia")
        return kMathErrors.contains(text) ? QString() : ConversionFault(text, fieldTexts);
    return u"a message box of unknown kind"_qs;
}
