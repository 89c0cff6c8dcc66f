// The engine words its input checks in English for the batch tool; the line window shows them in
// Polish, from the same codes.
#include "line/reason_pl.h"

namespace sewer
{

// Each text is a string literal, so the returned view stays valid for the whole run and the caller
// has nothing to free. The texts are fragments without a closing full stop. The limits quoted in
// them are plain words, not taken from the check's constants, so a changed bound has to be changed
// here by hand too.
std::string_view ReasonPl(InputProblem problem)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a newly added problem that has no wording yet.
    switch (problem) {
    case InputProblem::None:
        return {};
    case InputProblem::NotFinite:
        return "to nie jest skończona liczba";
    case InputProblem::NotPositive:
        return "wartość musi być większa od 0";
    case InputProblem::Negative:
        return "wartość nie może być ujemna";
    case InputProblem::LayerCount:
        return "wartość musi wynosić 1, 2 lub 3";
    case InputProblem::CompactionSet:
        return "wartość musi wynosić 75, 80, 85 lub 90";
    case InputProblem::TrafficSet:
        return "wartość musi wynosić 0, 1 lub 2";
    case InputProblem::AboveGround:
        return "powyżej poziomu terenu";
    case InputProblem::AboveLayerOver:
        return "powyżej spągu warstwy leżącej wyżej";
    case InputProblem::NoCatalogueRow:
        return "nie ma takiej pozycji w katalogu";
    case InputProblem::NotBelowLayer1:
        return "musi leżeć głębiej niż spąg warstwy 1";
    case InputProblem::BeyondReach:
        return "ponad 100 km od 0, gdzie nie leży żadna rura";
    case InputProblem::OutsideDepths:
        return "poza zakresem okna programu: głębokości od 0 do 10 m";
    case InputProblem::CoverBelowWindow:
        return "mniej niż 0,1 m gruntu nad rurą, najmniej tyle przyjmuje okno programu";
    case InputProblem::OutsideUnitWeights:
        return "poza zakresem okna programu: od 2 do 40 kN/m3";
    case InputProblem::OutsideDiameters:
        return "poza zakresem okna programu: od 32 do 1900 mm";
    case InputProblem::SnNotDerived:
        // The two adjacent literals join into one string; the space that ends the first keeps the
        // words apart.
        return "0, jeszcze nie wyznaczona: brak nośności na wyboczenie w gruntach zwięzłych "
               "(Pmax 0)";
    case InputProblem::OutsideSn:
        return "poza zakresem okna programu: od 0,1 do 100 kPa";
    case InputProblem::OutsideShortLimits:
        return "poza zakresem okna programu: od 0,5 do 30 %";
    case InputProblem::OutsideLongLimits:
        return "poza zakresem okna programu: od 0,5 do 50 %";
    }
    // Reached only by a value that matches no case; it gives the same empty text as None.
    return {};
}

} // namespace sewer
