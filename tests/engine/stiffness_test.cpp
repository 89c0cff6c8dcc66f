// The ring stiffness both stiffness dialogs derive from a wall thickness or an SDR.
#include "engine/stiffness.h"
#include "numtext/errors.h"

#include <gtest/gtest.h>

namespace
{

TEST(StiffnessFormula, MatchesTheRingStiffnessOfThinWalledPipes)
{
    // SN = E × 1000 / 12 × (1 / (SDR − 1))³ in kPa for E in MPa.
    const struct {
        float sdr, modulus;
        double expected;
    } cases[] = {{11.0f, 1000.0f, 1e6 / 12 / 1000},
                 {17.0f, 800.0f, 8e5 / 12 / 4096},
                 {33.0f, 3200.0f, 3.2e6 / 12 / 32768}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sdr);
        EXPECT_FLOAT_EQ(RingStiffnessFromSdr(c.sdr, c.modulus), static_cast<float>(c.expected));
    }
}

TEST(StiffnessFormula, AThinWallGivesItsSdrAndNoWallOrSdrOfOneIsADivisionByZero)
{
    EXPECT_EQ(SdrFromWall(400.0f, 12.5f), 32.0f);
    EXPECT_THROW(SdrFromWall(400.0f, 0.0f), EZeroDivide);
    EXPECT_THROW(RingStiffnessFromSdr(1.0f, 3200.0f), EZeroDivide);
}

} // namespace
