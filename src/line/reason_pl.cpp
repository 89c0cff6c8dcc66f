// The engine states its reasons in English for the batch tool; the line window shows them in
// Polish. The reasons are fixed texts or a fixed lead with a range after it.
#include "line/reason_pl.h"

namespace
{

struct Wording {
    std::string_view English;
    const char *Polish;
};

constexpr Wording kWhole[] = {
    {"not a finite number", "to nie jest skończona liczba"},
    {"must be greater than 0", "wartość musi być większa od 0"},
    {"must be 0 or more", "wartość nie może być ujemna"},
    {"must be 1, 2 or 3", "wartość musi wynosić 1, 2 lub 3"},
    {"must be 75, 80, 85 or 90", "wartość musi wynosić 75, 80, 85 lub 90"},
    {"must be 0, 1 or 2", "wartość musi wynosić 0, 1 lub 2"},
    {"less than the window's 0.1 m of soil over the pipe",
     "mniej niż 0,1 m gruntu nad rurą, najmniej tyle przyjmuje okno programu"},
    {"pipe crown at or above ground level (cover height 0 or less)",
     "wierzch rury na poziomie terenu lub wyżej"},
    {"0, not yet derived: no buckling strength in cohesive soil (PmaxCohesive 0)",
     "0, jeszcze nie wyznaczona: brak nośności na wyboczenie w gruntach spoistych (Pmax 0)"},
    {"more than 100 km from 0, where no pipe lies", "ponad 100 km od 0, gdzie nie leży żadna rura"},
};

constexpr Wording kLeads[] = {
    {"above ground level", "powyżej poziomu terenu"},
    {"above Level", "powyżej spągu warstwy leżącej wyżej"},
};

constexpr std::string_view kOutside = "outside the window's ";
constexpr std::string_view kDepths = "depths of ";

// "depths of 0 to 10 m" as "głębokości od 0 do 10 m", "0.5 to 30 %" as "od 0,5 do 30 %".
std::string RangePl(std::string_view range)
{
    std::string text;
    if (range.starts_with(kDepths)) {
        text = "głębokości ";
        range.remove_prefix(kDepths.size());
    }
    text += "od ";
    for (std::size_t i = 0; i < range.size(); ++i) {
        if (range.substr(i).starts_with(" to ")) {
            text += " do ";
            i += 3;
        } else {
            text += range[i] == '.' ? ',' : range[i];
        }
    }
    return text;
}

} // namespace

std::string ReasonPl(std::string_view english)
{
    for (const Wording &w : kWhole)
        if (english == w.English)
            return w.Polish;
    for (const Wording &w : kLeads)
        if (english.starts_with(w.English))
            return w.Polish;
    if (english.starts_with(kOutside))
        return "poza zakresem okna programu: " + RangePl(english.substr(kOutside.size()));
    return "wartość niedopuszczalna (" + std::string(english) + ")";
}
