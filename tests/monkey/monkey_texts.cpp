/*
 * Makes the texts the monkey types into fields. RandomText mixes plausible values, fixed edge
 * cases, loosely built number syntax and junk, so that both accepted and rejected input occurs;
 * NumberText repeats plausible values until one reads as a number. Every draw comes from the
 * caller's generator, so adding, removing or reordering a draw changes all that follows for a
 * given seed.
 */
#include "monkey_texts.h"

#include "monkey_oracle.h"

#include <QStringList>
#include <array>

namespace
{

struct Range {
    double low, high;
};

// Somewhat wider than the accepted range, so that corrections happen too.
Range RangeOf(FieldKind kind)
{
    // Diameters, for example, run from 10 to 2100 while the program's message names 32 to 1900, so
    // both the lower and the upper correction can be reached.
    switch (kind) {
    case FieldKind::Depth:
        return {-11.0, 0.5};
    case FieldKind::Diameter:
        return {10.0, 2100.0};
    case FieldKind::Modulus:
        return {100.0, 5000.0};
    case FieldKind::Stiffness:
        return {-5.0, 120.0};
    case FieldKind::Limit:
        return {0.0, 60.0};
    case FieldKind::UnitWeight:
        return {0.0, 45.0};
    case FieldKind::Thickness:
        return {0.0, 300.0};
    case FieldKind::Sdr:
        return {0.0, 900.0};
    }
    return {0.0, 1.0};
}

int Uniform(std::mt19937 &rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool Chance(std::mt19937 &rng, double p)
{
    return std::bernoulli_distribution(p)(rng);
}

QChar Separator(std::mt19937 &rng)
{
    return Chance(rng, 0.75) ? u',' : u'.';
}

// A plausible number: fixed form with 0 to 3 decimals, now and then the exponent form or blanks.
QString Plausible(std::mt19937 &rng, FieldKind kind)
{
    const Range range = RangeOf(kind);
    const double value = std::uniform_real_distribution<double>(range.low, range.high)(rng);
    QString text = QString::number(value, 'f', Uniform(rng, 0, 3));
    // The exponent form replaces the fixed one, for example 5.0e+02 for 500, and then goes through
    // the same separator change and blanks.
    if (Chance(rng, 0.05))
        text = QString::number(value, 'e', Uniform(rng, 0, 2));
    text.replace(u'.', Separator(rng));
    if (Chance(rng, 0.05))
        text = u' ' + text;
    if (Chance(rng, 0.05))
        text += u' ';
    return text;
}

// The edges of number reading: empty and blank texts, lone signs and separators, huge and tiny
// numbers, exponents without digits, a unit after the number.
QString EdgeCase(std::mt19937 &rng)
{
    // 3E38 and 4E38 lie on either side of the largest float, about 3.4E38, while 1E50 is an
    // ordinary long double that only the single-precision check turns down.
    static const QStringList cases = {
        u""_qs,      u" "_qs,     u"1E50"_qs,  u"-1E50"_qs, u"1E-50"_qs, u"1e400"_qs, u"9E999"_qs,
        u","_qs,     u"-,5"_qs,   u"."_qs,     u"+"_qs,     u"-"_qs,     u"E5"_qs,    u"1E"_qs,
        u"1,5e1"_qs, u"1.2.3"_qs, u" 7 "_qs,   u"7 m"_qs,   u"0"_qs,     u"-0"_qs,    u"3E38"_qs,
        u"-3E38"_qs, u"4E38"_qs,  u"1E-45"_qs, u"00000"_qs, u"+,"_qs,    u"1,,2"_qs,  u"e"_qs,
    };
    return cases.at(Uniform(rng, 0, static_cast<int>(cases.size()) - 1));
}

// A number in any syntax the reader knows, with all parts optional.
QString AnySyntax(std::mt19937 &rng)
{
    QString text;
    const auto digits = [&rng](int most) {
        QString run;
        // The count may be zero, so each run of digits can be missing: the result ranges from
        // -12,5E+3 to a lone separator or nothing.
        for (int i = Uniform(rng, 0, most); i > 0; --i)
            run += QChar(u'0' + Uniform(rng, 0, 9));
        return run;
    };
    if (Chance(rng, 0.1))
        text += u' ';
    if (Chance(rng, 0.4))
        text += Chance(rng, 0.7) ? u'-' : u'+';
    text += digits(3);
    if (Chance(rng, 0.5))
        text += Separator(rng) + digits(3);
    if (Chance(rng, 0.3)) {
        text += Chance(rng, 0.5) ? u'e' : u'E';
        if (Chance(rng, 0.5))
            text += Chance(rng, 0.5) ? u'-' : u'+';
        text += digits(3);
    }
    return text;
}

QString Junk(std::mt19937 &rng)
{
    static const QString alphabet = u"0123456789,.+-eE abxyzAZ"_qs;
    QString text;
    for (int i = Uniform(rng, 0, 6); i > 0; --i)
        text += alphabet.at(Uniform(rng, 0, static_cast<int>(alphabet.size()) - 1));
    return text;
}

} // namespace

QString RandomText(std::mt19937 &rng, FieldKind kind, int limit)
{
    const int roll = Uniform(rng, 0, 99);
    QString text;
    if (roll < 55)
        text = Plausible(rng, kind);
    else if (roll < 70)
        text = EdgeCase(rng);
    else if (roll < 88)
        text = AnySyntax(rng);
    else
        text = Junk(rng);
    // A limit of zero or less means no limit. The cut can leave a broken number, such as 1,5e from
    // 1,5e1 at four characters.
    return limit > 0 ? text.left(limit) : text;
}

QString NumberText(std::mt19937 &rng, FieldKind kind, int limit)
{
    for (;;) {
        QString text = Plausible(rng, kind);
        if (limit > 0)
            text.truncate(limit);
        // The test comes after the cut, as the shortened text is what gets typed. FieldNumber
        // reads only the decimal comma, so a copy is converted and the text keeps its own
        // separator. The number may still lie outside the accepted range.
        QString normalized = text;
        if (FieldNumber(normalized.replace(u'.', u',')))
            return text;
    }
}
