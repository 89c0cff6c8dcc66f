// The whole calculation in the portable extended type against the hardware one, bit for bit, on
// generated cases: the window's ranges, the edges of the rules (water on the pipe axis, H at the
// table rows), and inputs far outside them.
#include "engine/design_with.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>
#include <typeinfo>

#ifdef OBL_X87_LONG_DOUBLE

namespace
{

int CaseCount()
{
    if (const char *text = std::getenv("OBL_EXTENDED_CASES"))
        return std::atoi(text) / 4;
    return OBL_EXTENDED_CASES / 4;
}

// What an evaluation gave: the result's bits or the error.
struct Outcome {
    DesignResult result;
    std::string error;
};

template <class Ext> Outcome Evaluate(const DesignInput &in)
{
    Outcome outcome;
    const char *computing = nullptr;
    try {
        outcome.result = EvaluateDesignWith<Ext>(in, computing);
    } catch (const std::exception &e) {
        outcome.error =
            std::string(typeid(e).name()) + " " + e.what() + " in " + (computing ? computing : "-");
    }
    return outcome;
}

std::string Describe(const DesignResult &r)
{
    std::string text;
    for (const float v : {r.SoilModulus, r.TrafficLoad, r.TotalLoad, r.InitialDeflection,
                          r.LongTermDeflection, r.PmaxCohesive, r.PmaxLoose})
        text += std::to_string(std::bit_cast<std::uint32_t>(v)) + " ";
    for (const bool flag :
         {r.InitialExceeded, r.LongTermExceeded, r.CohesiveExceeded, r.LooseExceeded})
        text += flag ? '1' : '0';
    return text;
}

std::string Describe(const DesignInput &in)
{
    std::string text;
    for (const float v :
         {in.Level1, in.Level2, in.Level3, in.UnitWeight1, in.UnitWeight2, in.UnitWeight3,
          in.WaterLevel, in.DiameterMm, in.SN, in.InstallationFactor, in.BeddingFactor,
          in.SafetyFactor, in.ShortLimit, in.LongLimit})
        text += std::to_string(v) + " ";
    return text + std::to_string(in.Layers) + " " + std::to_string(in.Compaction) + " " +
           std::to_string(in.TrafficClass);
}

using Rng = std::mt19937_64;

float Uniform(Rng &rng, float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(rng);
}

// A depth as the window writes it: whole centimetres.
float Centimetres(Rng &rng, int low, int high)
{
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(rng)) / -100.0f;
}

DesignInput WindowCase(Rng &rng)
{
    DesignInput in;
    in.Layers = 1 + static_cast<int>(rng() % 3);
    in.DiameterMm = (rng() & 1) ? static_cast<float>(110 + rng() % 1900) : Uniform(rng, 100, 2000);
    const int pipe = static_cast<int>(in.DiameterMm / 10) + 10;
    in.Level1 = Centimetres(rng, 10, 1000);
    in.Level2 = Centimetres(rng, 20, 1000);
    in.Level3 = Centimetres(rng, pipe, 1000);
    float &bottom = in.Layers == 1 ? in.Level1 : in.Layers == 2 ? in.Level2 : in.Level3;
    bottom = Centimetres(rng, pipe, 1000);
    in.WaterLevel = Centimetres(rng, 0, 1000);
    if (rng() % 4 == 0) // exactly on the axis, as a float sum makes it
        in.WaterLevel = bottom + in.DiameterMm * 0.0005f;
    in.UnitWeight1 = Uniform(rng, 15, 23);
    in.UnitWeight2 = Uniform(rng, 15, 23);
    in.UnitWeight3 = Uniform(rng, 15, 23);
    in.SN = (rng() & 1) ? static_cast<float>(rng() % 17) : Uniform(rng, 0, 64);
    in.InstallationFactor = static_cast<float>(rng() % 4) * 0.5f;
    in.BeddingFactor = static_cast<float>(1 + rng() % 5);
    in.Compaction = 75 + 5 * static_cast<int>(rng() % 4);
    in.TrafficClass = static_cast<int>(rng() % 3);
    in.SafetyFactor = (rng() % 4 == 0) ? Uniform(rng, 0.5f, 4) : 2.0f;
    in.ShortLimit = Uniform(rng, 1, 20);
    in.LongLimit = Uniform(rng, 1, 30);
    return in;
}

// Any float bits for a few fields: extremes, subnormals, infinities, NaN.
DesignInput WildCase(Rng &rng)
{
    DesignInput in = WindowCase(rng);
    float *fields[] = {
        &in.Level1,     &in.Level2, &in.Level3,       &in.UnitWeight1,   &in.WaterLevel,
        &in.DiameterMm, &in.SN,     &in.SafetyFactor, &in.BeddingFactor, &in.InstallationFactor};
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n)
        *fields[rng() % std::size(fields)] =
            std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    return in;
}

} // namespace

TEST(EvaluateDesignPortable, MatchesTheHardwareBitForBit)
{
    Rng rng(687);
    for (int i = 0, n = CaseCount(); i < n; ++i) {
        const DesignInput in = (i % 8 == 0) ? WildCase(rng) : WindowCase(rng);
        const Outcome soft = Evaluate<SoftExtended>(in);
        const Outcome hard = Evaluate<long double>(in);
        ASSERT_EQ(soft.error, hard.error) << Describe(in);
        ASSERT_EQ(Describe(soft.result), Describe(hard.result)) << Describe(in);
    }
}

// Where the width of 0.0005 decides wet or dry: water on the pipe axis in real numbers, but
// 687.5 times the extended 0.0005 (a little below it) puts the axis just under the water. A
// wider or narrower constant makes it dry, E' 475.
TEST(EvaluateDesignPortable, WaterOnThePipeAxisIsWetByTheExtendedConstantInBoth)
{
    DesignInput in;
    in.Layers = 1;
    in.Level1 = -0.75f;
    in.DiameterMm = 687.5f;
    in.WaterLevel = -0.40625f;
    in.Compaction = 75;
    const Outcome soft = Evaluate<SoftExtended>(in);
    const Outcome hard = Evaluate<long double>(in);
    EXPECT_EQ(hard.result.SoilModulus, 335.0f);
    EXPECT_EQ(Describe(soft.result), Describe(hard.result));
}

#endif
