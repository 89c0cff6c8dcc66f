// The wording of a reach's notes, in English for the batch tool and in Polish for the window.
#include "line/evaluate.h"

#include "numtext/numtext.h"

#include <charconv>
#include <string_view>
#include <system_error>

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
    {"SoilModulus", "soil modulus", "moduł gruntu E'"},
    {"TrafficLoad", "traffic load", "obciążenie od ruchu"},
    {"TotalLoad", "total load", "obciążenie sumaryczne"},
    {"InitialDeflection", "initial deflection", "ugięcie początkowe"},
    {"LongTermDeflection", "long-term deflection", "ugięcie długotrwałe"},
    {"PmaxCohesive", "Pmax (cohesive soil)", "Pmax (grunty spoiste)"},
    {"PmaxLoose", "Pmax (loose soil)", "Pmax (grunty niespoiste)"},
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

std::string WhereEn(const ReachNote &note)
{
    if (note.WholeReach)
        return "in the reach from manhole " + note.Manhole;
    return std::string(note.End == ReachEnd::Start ? "at the start" : "at the end") + " (manhole " +
           note.Manhole + ")";
}

std::string WherePl(const ReachNote &note)
{
    if (note.WholeReach)
        return "na odcinku od studni " + note.Manhole;
    return std::string(note.End == ReachEnd::Start ? "na początku odcinka" : "na końcu odcinka") +
           " (studnia " + note.Manhole + ")";
}

int LayerAbove(const ReachNote &note)
{
    return note.Field == "LayerBottom2" ? 2 : 1;
}

} // namespace

std::string Describe(const ReachNote &n)
{
    switch (n.Kind) {
    case ReachIssue::None:
        return {};
    case ReachIssue::CoverNotPositive:
        return "pipe crown at or above ground " + WhereEn(n) + ": cover " + Metres(n.Value, '.');
    case ReachIssue::ChainageNotIncreasing:
        return "manhole " + n.Manhole + " does not lie beyond the one before it (reach length " +
               Metres(n.Value, '.') + ")";
    case ReachIssue::InvalidInput:
    case ReachIssue::CalculationError:
    case ReachIssue::OutsideWindowRange:
        return FieldEn(n.Field) + ": " + n.Detail + " " + WhereEn(n);
    case ReachIssue::DepthBeyond10m:
        return "pipe bottom " + Metres(n.Value, '.') + " below ground " + WhereEn(n) +
               ", deeper than the window's 10 m: traffic factor of covers over 10 m";
    case ReachIssue::WaterAboveGround:
        return "ground water " + Metres(n.Value, '.') + " above ground " + WhereEn(n) +
               ": taken at ground level";
    case ReachIssue::LayerBoundaryInPipe:
        return "bottom of layer " + std::to_string(LayerAbove(n)) + " (" + Metres(n.Value, '.') +
               " below ground) inside the pipe " + WhereEn(n) + ": the layer below is not used";
    case ReachIssue::ShortReach:
        return "reach " + Metres(n.Value, '.') +
               " long, shorter than the pipe is wide: check the chainages";
    }
    return {};
}

std::string DescribePl(const ReachNote &n)
{
    switch (n.Kind) {
    case ReachIssue::None:
        return {};
    case ReachIssue::CoverNotPositive:
        return "wierzch rury na poziomie terenu lub wyżej " + WherePl(n) + ": przykrycie " +
               Metres(n.Value, ',');
    case ReachIssue::ChainageNotIncreasing:
        return "studnia " + n.Manhole + " nie leży dalej niż poprzednia (długość odcinka " +
               Metres(n.Value, ',') + ")";
    case ReachIssue::InvalidInput:
    case ReachIssue::CalculationError:
    case ReachIssue::OutsideWindowRange:
        return FieldPl(n.Field) + ": " + n.DetailPl + " " + WherePl(n);
    case ReachIssue::DepthBeyond10m:
        return "dno rury " + Metres(n.Value, ',') + " poniżej terenu " + WherePl(n) +
               ", głębiej niż 10 m okna programu: współczynnik ruchu dla przykrycia ponad 10 m";
    case ReachIssue::WaterAboveGround:
        return "woda gruntowa " + Metres(n.Value, ',') + " ponad terenem " + WherePl(n) +
               ": przyjęto wodę na poziomie terenu";
    case ReachIssue::LayerBoundaryInPipe:
        return "spąg warstwy " + std::to_string(LayerAbove(n)) + " (" + Metres(n.Value, ',') +
               " poniżej terenu) w obrębie rury " + WherePl(n) +
               ": warstwa pod nim nie jest uwzględniona";
    case ReachIssue::ShortReach:
        return "odcinek o długości " + Metres(n.Value, ',') +
               ", krótszy niż średnica rury: sprawdź pikietaże";
    }
    return {};
}
