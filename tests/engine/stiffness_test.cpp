// The ring stiffness both stiffness dialogs derive from a wall thickness or an SDR.
#include "engine/stiffness.h"
#include "numtext/errors.h"

#include <gtest/gtest.h>

#include <iomanip>

namespace
{

// SN = E × 1000 / 12 × (1 / (SDR − 1))³ in kPa for E in MPa, bit for bit: each expected float is
// the formula's exact value rounded to single precision, which the prescribed roundings (1/(SDR-1)
// in extended, the cube in double, the product in extended) reach for these inputs. Worked in
// float throughout, all but one come out an ulp away.
TEST(StiffnessFormula, GivesTheRingStiffnessToTheBit)
{
    const struct {
        float sdr, modulus, expected;
    } cases[] = {
        {11.0f, 1000.0f, 83.333336f},     {17.0f, 800.0f, 16.276041f},
        {33.0f, 3200.0f, 8.1380205f},     {17.0f, 700.0f, 14.241536f},
        {26.0f, 1150.0f, 6.133333f},      {17.6f, 1000.0f, 18.21774f},
        {2.01f, 700.0f, 56617.76f},       {800.0f, 700.0f, 0.000114360606f},
        {2.0008004f, 700.0f, 58193.492f}, {21.978022f, 1000.0f, 9.02662f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sdr);
        const float stiffness = RingStiffnessFromSdr(c.sdr, c.modulus);
        EXPECT_EQ(stiffness, c.expected) << std::setprecision(9) << stiffness;
    }
}

TEST(StiffnessFormula, GivesTheSdrOfAWallToTheBit)
{
    const struct {
        float diameter, thickness, expected;
    } cases[] = {
        {500.0f, 29.4f, 17.006804f},
        {500.0f, 30.0f, 16.666666f},
        {500.0f, 249.9f, 2.0008004f},
        {400.0f, 18.2f, 21.978022f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.thickness);
        const float sdr = SdrFromWall(c.diameter, c.thickness);
        EXPECT_EQ(sdr, c.expected) << std::setprecision(9) << sdr;
    }
}

TEST(StiffnessFormula, AThinWallGivesItsSdrAndNoWallOrSdrOfOneIsADivisionByZero)
{
    EXPECT_EQ(SdrFromWall(400.0f, 12.5f), 32.0f);
    EXPECT_THROW(SdrFromWall(400.0f, 0.0f), EZeroDivide);
    EXPECT_THROW(RingStiffnessFromSdr(1.0f, 3200.0f), EZeroDivide);
}

} // namespace
