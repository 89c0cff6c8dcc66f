// The catalogue data of the program. Names keep their leading blank and their exact spelling:
// the pickers show them as they stand and the report copies them.
#include "engine/tables.h"

// Columns are name and unit weight in kN/m3. All lie within the 2 to 40 that
// AddInputsOutsideWindowRanges accepts.
const std::array<SoilType, 16> SoilTypes = {{
    {" Żwiry i pospółki", 19.0f},
    {" Piaski grube i średnie", 18.5f},
    {" Piaski drobne i pylaste", 17.5f},
    {" Żwiry i pospółki gliniaste", 21.0f},
    {" Piaski gliniaste", 21.0f},
    {" Pyły piaszczyste", 20.5f},
    {" Pyły", 20.0f},
    {" Gliny piaszczyste", 21.0f},
    {" Gliny", 20.5f},
    {" Gliny pylaste", 20.0f},
    {" Gliny piaszczyste i cięzkie", 20.5f},
    {" Gliny ciężkie", 20.0f},
    {" Gliny pylaste cieżkie", 19.0f},
    {" Iły piaszczyste", 19.5f},
    {" Iły", 18.5f},
    {" Iły pylaste", 18.0f},
}};

// The 0.0 in the second row is a real value, not a gap, and CheckPipeAndLimits lets an
// InstallationFactor of 0 through.
const std::array<InstallationType, 4> InstallationTypes = {{
    {" Wykop stopniowy bez nadzoru", 1.5f},
    {" Wykop stopniowy z nadzorem", 0.0f},
    {" Duże obciążenie ruchem oraz H<1,5m", 1.5f},
    {" Zagęszczenie zasypki cięzkim sprzętem", 0.5f},
}};

const std::array<BeddingType, 8> BeddingTypes = {{
    {" Bez nadzoru, bez kamieni, wyk. staranne", 2.0f},
    {" Bez nadzoru, bez kamieni, wyk. zwykłe", 4.0f},
    {" Bez nadzoru, z kamieniami, wyk. staranne", 3.0f},
    {" Bez nadzoru, z kamieniami, wyk. zwykłe", 5.0f},
    {" Z nadzorem, bez kamieni, wyk. staranne", 1.0f},
    {" Z nadzorem, bez kamieni, wyk. zwykłe", 2.0f},
    {" Z nadzorem, z kamieniami, wyk. staranne", 2.0f},
    {" Z nadzorem, z kamieniami, wyk. zwykłe", 3.0f},
}};

// Rows with SN 0 need a stiffness derived from their E: with E 1000 and an SDR of 11,
// RingStiffnessFromSdr gives 1000 × 1000 / 12 × 0.1³, about 83.3 kPa.
const std::array<PipeType, 8> PipeTypes = {{
    {" Velkora®", 8.0f, 1150.0f, 9.0f, 15.0f},
    {" PVC gładka, klasa L", 2.0f, 3200.0f, 8.0f, 15.0f},
    {" PVC gładka, klasa N", 4.0f, 3200.0f, 8.0f, 15.0f},
    {" PVC gładka, klasa T", 8.0f, 3200.0f, 8.0f, 15.0f},
    {" PE 80 gładka", 0.0f, 700.0f, 9.0f, 15.0f},
    {" PE 100 gładka", 0.0f, 1000.0f, 9.0f, 15.0f},
    {" PP gładka", 0.0f, 1150.0f, 9.0f, 15.0f},
    {" Inna", 0.0f, 1150.0f, 9.0f, 15.0f},
}};

// Rows 0 to 20 at half-metre steps span 0 to 10 m. Row 21 is not an element here;
// TrafficFactorAbove10m holds the factor beyond 10 m.
const std::array<float, 21> TrafficFactors = {
    0.5f, 0.5f, 0.5f,  0.7f, 1.2f,  1.55f, 1.9f,  2.25f, 2.5f,  2.75f, 2.95f,
    3.2f, 3.3f, 3.45f, 3.6f, 3.75f, 3.85f, 3.95f, 4.05f, 4.15f, 4.25f,
};

// Indexed by TrafficClass, as are the names below, so both must keep three entries in step with
// the 0 to 2 that CheckPipeAndLimits accepts.
const std::array<float, 3> WheelLoads = {0.0f, 60.0f, 120.0f};

const std::array<const char *, 3> TrafficClassNames = {" Brak", " Osobowy", " Ciężarowy"};

// The first column must match the set tested in CheckPipeAndLimits; a new row needs that test and
// its wording extended too.
const std::array<CompactionModulus, 4> CompactionModuli = {{
    {75, 100.0f, 400.0f, 60.0f, 290.0f},
    {80, 120.0f, 780.0f, 70.0f, 580.0f},
    {85, 120.0f, 1280.0f, 120.0f, 880.0f},
    {90, 240.0f, 1560.0f, 190.0f, 1210.0f},
}};
