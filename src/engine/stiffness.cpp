#include "engine/stiffness.h"

#include "numtext/numtext.h"

#include <cmath>

float SdrFromWall(float diameterMm, float thicknessMm)
{
    return StoreSingle(CheckedDivide(Extended(diameterMm), Extended(thicknessMm)));
}

float RingStiffnessFromSdr(float sdr, float youngModulusMpa)
{
    // The cube is taken in double, as the calculation rules have it.
    const auto ratio = static_cast<double>(CheckedDivide(Extended(1), Extended(sdr) - Extended(1)));
    const Extended cube = std::pow(ratio, 3.0);
    return StoreSingle(cube *
                       (Extended(youngModulusMpa) * Extended(1000) * (Extended(1) / Extended(12))));
}
