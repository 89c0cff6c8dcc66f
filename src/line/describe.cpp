// The wording of a reach's notes, from one table per language: English for the batch tool,
// Polish for the window and its report.
#include "line/evaluate.h"

#include "line/reason_pl.h"
#include "numtext/numtext.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace sewer
{

namespace
{

struct Names {
    const char *Key;
    const char *En;
    const char *Pl;
};

// The manhole's own fields and the engine's results, which ReachFields does not hold.
constexpr Names kOtherNames[] = {
    {"Chainage", "chainage", "Pikietaż [m]"},
    {"GroundLevel", "ground level", "Rzędna terenu [m n.p.m.]"},
    {"BottomLevel", "pipe-bottom level", "Rzędna dna [m n.p.m.]"},
    {"StartBottomLevel", "reach's start level", "Dno pocz. odc. [m n.p.m.]"},
    {"EndBottomLevel", "reach's end level", "Dno końca odc. [m n.p.m.]"},
    {"InvertLevels", "levels are inverts", "rzędne wewnętrznego dna"},
    {"SoilModulus", "soil modulus", "moduł gruntu E'"},
    {"TrafficLoad", "traffic load", "obciążenie od ruchu"},
    {"TotalLoad", "total load", "obciążenie sumaryczne"},
    {"InitialDeflection", "initial deflection", "ugięcie początkowe"},
    {"LongTermDeflection", "long-term deflection", "ugięcie długotrwałe"},
    {"PmaxCohesive", "Pmax (cohesive soil)", "Pmax (grunty zwięzłe)"},
    {"PmaxLoose", "Pmax (loose soil)", "Pmax (grunty luźne)"},
};

std::string FieldPl(std::string_view key)
{
    if (const ReachFieldInfo *info = FindReachField(key))
        return info->NamePl;
    for (const Names &names : kOtherNames)
        if (key == names.Key)
            return names.Pl;
    return std::string(key);
}

std::string FieldEn(std::string_view key)
{
    for (const Names &names : kOtherNames)
        if (key == names.Key)
            return names.En;
    return std::string(key);
}

// Two decimals; plain to_chars, as a line of thousands of remarks words each one.
std::string Metres(double value, char sep)
{
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return FormatFixed(value, 15, 2, sep) + " m";
    std::string metres(text, end);
    if (const std::size_t point = metres.find('.'); point != std::string::npos)
        metres[point] = sep;
    return metres + " m";
}

// One language's wording: a pattern per issue, in which {where} stands for the place of the note,
// {m} for its value in metres, {manhole} for its manhole's name, {layer} for the layer above a
// boundary, {field} for the field's name, {reason} for what is wrong with it and {level} for the
// words that say a level is the reach's own (nothing for a manhole's).
struct Wording {
    char Decimal;
    const char *Start;
    const char *End;
    const char *WholeReach;
    const char *OwnLevel;
    std::array<const char *, 13> Issues; // by ReachIssue
    std::string (*Field)(std::string_view key);
    std::string_view (*Reason)(InputProblem problem);
    std::string ReachNote::*Detail; // the text from elsewhere that stands for a reason
};

std::string_view English(InputProblem problem)
{
    return ReasonEnglish(problem, {});
}

const Wording kEnglish{
    '.',
    "at the start (manhole {manhole})",
    "at the end (manhole {manhole})",
    "in the reach from manhole {manhole}",
    ", at the reach's own pipe-bottom level",
    {"", "pipe crown at or above ground {where}{level}: cover {m}",
     "manhole {manhole} does not lie beyond the one before it (reach length {m})",
     "{field}: {reason} {where}", "{field}: {reason} {where}",
     "the reach's own pipe-bottom level {where} lies {m} below the manhole's lowest level (its "
     "pipe-bottom level)",
     "pipe bottom {m} below ground {where}, deeper than the window's 10 m: traffic factor of "
     "covers over 10 m",
     "ground water {m} above ground {where}: taken at ground level",
     "bottom of layer {layer} ({m} below ground) inside the pipe {where}: the layer below is not "
     "used",
     "reach {m} long, shorter than the pipe is wide: check the chainages",
     "{field}: {reason} {where}",
     "counter-drop {where}: the pipe leaves {m} higher than the pipe entering the manhole ends",
     "wall thickness unknown, levels are inverts {where}: set the pipe-bottom levels"},
    FieldEn,
    English,
    &ReachNote::Detail,
};

const Wording kPolish{
    ',',
    "na początku odcinka (studnia {manhole})",
    "na końcu odcinka (studnia {manhole})",
    "na odcinku od studni {manhole}",
    ", przy własnej rzędnej dna odcinka",
    {"", "wierzch rury na poziomie terenu lub wyżej {where}{level}: przykrycie {m}",
     "studnia {manhole} nie leży dalej niż poprzednia (długość odcinka {m})",
     "{field}: {reason} {where}", "{field}: {reason} {where}",
     "własna rzędna dna odcinka {where} leży {m} poniżej najniższej rzędnej studni (jej rzędnej "
     "dna)",
     "dno rury {m} poniżej terenu {where}, głębiej niż 10 m okna programu: współczynnik ruchu dla "
     "przykrycia ponad 10 m",
     "woda gruntowa {m} ponad terenem {where}: przyjęto wodę na poziomie terenu",
     "spąg warstwy {layer} ({m} poniżej terenu) w obrębie rury {where}: warstwa pod nim nie jest "
     "uwzględniona",
     "odcinek o długości {m}, krótszy niż średnica rury: sprawdź pikietaże",
     "{field}: {reason} {where}",
     "uskok odwrotny {where}: rura wychodzi {m} wyżej, niż kończy się rura wpływająca do studni",
     "grubość ścianki nieznana, rzędne są rzędnymi wewnętrznego dna rury {where}: podaj rzędne "
     "dna zewnętrznego"},
    FieldPl,
    ReasonPl,
    &ReachNote::DetailPl,
};

void Fill(std::string &text, std::string_view pattern, const ReachNote &note, const Wording &w);

void Place(std::string &text, const ReachNote &note, const Wording &w)
{
    if (note.WholeReach)
        Fill(text, w.WholeReach, note, w);
    else
        Fill(text, note.End == ReachEnd::Start ? w.Start : w.End, note, w);
}

// Appends the part a pattern names; into the text itself, as a line of thousands of remarks
// words each one.
void Part(std::string &text, std::string_view name, const ReachNote &note, const Wording &w)
{
    if (name == "where")
        Place(text, note, w);
    else if (name == "m")
        text += Metres(note.Value, w.Decimal);
    else if (name == "manhole")
        text += note.Manhole;
    else if (name == "level")
        text += note.Field == "BottomLevel" ? "" : w.OwnLevel;
    else if (name == "layer")
        text += note.Field == "LayerBottom2" ? "2" : "1";
    else if (name == "field")
        text += w.Field(note.Field);
    else if (note.Problem != InputProblem::None)
        text += w.Reason(note.Problem);
    else
        text += note.*w.Detail;
}

void Fill(std::string &text, std::string_view pattern, const ReachNote &note, const Wording &w)
{
    for (std::size_t open = pattern.find('{'); open != std::string_view::npos;
         open = pattern.find('{')) {
        const std::size_t close = pattern.find('}', open);
        text += pattern.substr(0, open);
        Part(text, pattern.substr(open + 1, close - open - 1), note, w);
        pattern.remove_prefix(close + 1);
    }
    text += pattern;
}

std::string Describe(const ReachNote &n, const Wording &w)
{
    std::string text;
    Fill(text, w.Issues[static_cast<std::size_t>(n.Kind)], n, w);
    return text;
}

} // namespace

std::string Describe(const ReachNote &n)
{
    return Describe(n, kEnglish);
}

std::string DescribePl(const ReachNote &n)
{
    return Describe(n, kPolish);
}

} // namespace sewer
