#include "engine/design.h"

#include "numtext/errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

// DesignInput{} holds the start values of the window: three layers with bottoms at -2, -4 and
// -6 m, unit weights 19, water at -8 m, 500 mm, SN 8, If 1.5, Bf 2, 80 %, no traffic, F 2,
// limits 9 and 15.
//
// Expected results are exact floats, worked out independently in exact rational arithmetic
// with the rounding points of the calculation (long double operations, float storage of every
// named quantity); the comment gives each to six digits.

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct DesignCase {
    const char *name;
    DesignInput in;
    DesignResult expected;
};

void ExpectSameResult(const DesignResult &actual, const DesignResult &expected)
{
    EXPECT_EQ(actual.SoilModulus, expected.SoilModulus);
    EXPECT_EQ(actual.TrafficLoad, expected.TrafficLoad);
    EXPECT_EQ(actual.TotalLoad, expected.TotalLoad);
    EXPECT_EQ(actual.InitialDeflection, expected.InitialDeflection);
    EXPECT_EQ(actual.LongTermDeflection, expected.LongTermDeflection);
    EXPECT_EQ(actual.PmaxCohesive, expected.PmaxCohesive);
    EXPECT_EQ(actual.PmaxLoose, expected.PmaxLoose);
    EXPECT_EQ(actual.InitialExceeded, expected.InitialExceeded);
    EXPECT_EQ(actual.LongTermExceeded, expected.LongTermExceeded);
    EXPECT_EQ(actual.CohesiveExceeded, expected.CohesiveExceeded);
    EXPECT_EQ(actual.LooseExceeded, expected.LooseExceeded);
}

// The result of the start values: 1500, 0, 104.5, 6.28891, 9.07781, 436.098, 1096.
constexpr DesignResult kDefaults = {1500,           0,   0x1.a2p+6f, 0x1.927d72p+2f, 0x1.227d72p+3f,
                                    0x1.b41912p+8f, 1096};

const DesignCase kWorkedExamples[] = {
    {"start values", {}, kDefaults},
    // H = 5.5 m takes k = 3.2: 12.6942, 117.194, 6.62769, 9.75538.
    {"lorry",
     {.TrafficClass = 2},
     {1500, 0x1.963702p+3f, 0x1.d4c6ep+6f, 0x1.a82c18p+2f, 0x1.382c18p+3f, 0x1.b41912p+8f, 1096}},
    {"water exactly at the pipe axis counts as dry", {.WaterLevel = -5.75f}, kDefaults},
    // Wet pair, hw = 0.01 m: 104.52, 6.97006, 10.4401, 356.072, 762.667.
    {"water just above the axis",
     {.WaterLevel = -5.74f},
     {1000, 0, 0x1.a2147cp+6f, 0x1.be1588p+2f, 0x1.4e1588p+3f, 0x1.64128ep+8f, 0x1.7d5556p+9f}},
    // Wet pair, k = 0.5 at H = 1.0 m, hw = 0.75 m, q = 0.25 * 19 + 21 * 0.75 + 60; the unit
    // weights of the layers not in use play no part: 6.65806, 9.81611, 294.702, 552.667.
    {"one wet layer under a lorry",
     {.Layers = 1,
      .Level1 = -1.5f,
      .UnitWeight2 = 25.0f,
      .UnitWeight3 = 12.0f,
      .WaterLevel = -0.5f,
      .TrafficClass = 2},
     {685, 60, 80.5f, 0x1.aa1d98p+2f, 0x1.3a1d98p+3f, 0x1.26b3dp+8f, 0x1.145556p+9f}},
    // No buckling strength for cohesive soils, so any load exceeds it: 8.23962, 12.9792.
    {"SN 0",
     {.SN = 0.0f},
     {1500, 0, 104.5f, 0x1.07aaf2p+3f, 0x1.9f55e4p+3f, 0, 1000, false, false, true, false}},
    // Layer 2 reaches 0.3 m below the crown: h = 2, 3.8, -0.3; the negative thickness enters
    // the mean unit weight with its sign: q = 2 * 19 + 3.8 * 21 - 0.3 * 17 = 112.7.
    {"negative layer thickness",
     {.Level2 = -5.8f, .UnitWeight2 = 21.0f, .UnitWeight3 = 17.0f},
     {1500, 0, 0x1.c2cccep+6f, 0x1.a07ef6p+2f, 0x1.307ef6p+3f, 0x1.b41912p+8f, 1096, false, false,
      false, false}},
};

// Cases whose last bit depends on one rounding rule each: a float stored at every named
// quantity, long double (not double) evaluation, and 8.3, 16.6, 0.122 and 5.63 entering as
// double values. A result one unit in the last place off here means that rule was broken.
const DesignCase kRoundingSensitive[] = {
    // 542, 96.1385, 111.753, 8.62823, 15.7565, 185.363, 409.333.
    {"layer thicknesses, t and gamma stored as float",
     {.Layers = 2,
      .Level1 = -1.21f,
      .Level2 = -1.42f,
      .Level3 = -2.96f,
      .UnitWeight1 = 19.5f,
      .UnitWeight3 = 18.5f,
      .WaterLevel = -9.7f,
      .DiameterMm = 630.0f,
      .SN = 4.0f,
      .InstallationFactor = 0.5f,
      .BeddingFactor = 1.0f,
      .Compaction = 75,
      .TrafficClass = 2},
     {542, 0x1.808dc6p+6f, 0x1.bf0388p+6f, 0x1.141a74p+3f, 0x1.f834e8p+3f, 0x1.72b9dap+7f,
      0x1.995556p+8f, false, true, false, false}},
    // 875, 16.2024, 99.6629, 4.91566, 7.83132, 391.629, 716.053.
    {"0.122 as a double value, cover height H stored as float",
     {.Level1 = -3.11f,
      .Level2 = -4.26f,
      .Level3 = -4.75f,
      .UnitWeight2 = 20.5f,
      .UnitWeight3 = 18.5f,
      .WaterLevel = -8.99f,
      .DiameterMm = 447.0f,
      .SN = 11.06f,
      .InstallationFactor = 0.0f,
      .BeddingFactor = 2.0f,
      .Compaction = 75,
      .TrafficClass = 2},
     {875, 0x1.033ceap+4f, 0x1.8ea6c8p+6f, 0x1.3a9a2cp+2f, 0x1.f53458p+2f, 0x1.87a11p+8f,
      0x1.6606d4p+9f}},
    // 2488.8, 22.2101, 83.1641, 4.14001, 4.78002, 1382.12, 2240.36.
    {"evaluated in long double, not double",
     {.Level1 = -2.55f,
      .Level2 = -2.96f,
      .Level3 = -3.87f,
      .UnitWeight2 = 18.0f,
      .UnitWeight3 = 21.0f,
      .WaterLevel = -9.28f,
      .DiameterMm = 666.0f,
      .SN = 48.43f,
      .InstallationFactor = 0.5f,
      .BeddingFactor = 3.0f,
      .Compaction = 90,
      .TrafficClass = 2},
     {0x1.37199ap+11f, 0x1.635c6ep+4f, 0x1.4ca8p+6f, 0x1.08f5f6p+2f, 0x1.31ebeap+2f,
      0x1.5987a8p+10f, 0x1.180b86p+11f}},
    // 1696, 10.5075, 134.073, 10.1367, 14.7734, 235.766, 1155.48.
    {"8.3 as a double value",
     {.Level1 = -2.6f,
      .Level2 = -5.45f,
      .Level3 = -6.8f,
      .UnitWeight1 = 17.5f,
      .UnitWeight2 = 17.5f,
      .UnitWeight3 = 17.5f,
      .WaterLevel = -1.86f,
      .DiameterMm = 661.0f,
      .SN = 2.068f,
      .InstallationFactor = 0.5f,
      .BeddingFactor = 5.0f,
      .Compaction = 85,
      .TrafficClass = 2},
     {1696, 0x1.503d88p+3f, 0x1.0c2582p+7f, 0x1.445fdap+3f, 0x1.d8bfb2p+3f, 0x1.d7885p+7f,
      0x1.20dee4p+10f, true, false, false, false}},
    // 3000, 5.55135, 118.959, 5.42844, 7.35689, 658.674, 2109.5.
    {"16.6 as a double value",
     {.Level1 = -0.51f,
      .Level2 = -3.53f,
      .Level3 = -6.0f,
      .UnitWeight1 = 18.0f,
      .UnitWeight2 = 20.5f,
      .UnitWeight3 = 18.0f,
      .WaterLevel = -7.62f,
      .DiameterMm = 119.0f,
      .SN = 9.125f,
      .Compaction = 90,
      .TrafficClass = 1},
     {3000, 0x1.63496p+2f, 0x1.dbd66p+6f, 0x1.5b6b9ap+2f, 0x1.d6d736p+2f, 0x1.495642p+9f,
      0x1.07bp+11f}},
    // 1516.8, 0, 107.16, 5.17938, 6.85877, 719.505, 1269.62.
    {"5.63 as a double value",
     {.Layers = 1, .Level1 = -6.14f, .WaterLevel = -12.0f, .SN = 21.5354f},
     {0x1.7b3332p+10f, 0, 0x1.aca3d6p+6f, 0x1.4b7b02p+2f, 0x1.b6f604p+2f, 0x1.67c0aep+9f,
      0x1.3d67fcp+10f}},
};

void RunCases(const DesignCase *begin, const DesignCase *end)
{
    for (const DesignCase *c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        ExpectSameResult(EvaluateDesign(c->in), c->expected);
    }
}

} // namespace

TEST(EvaluateDesign, WorkedExamples)
{
    RunCases(std::begin(kWorkedExamples), std::end(kWorkedExamples));
}

TEST(EvaluateDesign, RoundsExactlyWhereTheQuantitiesAreNamed)
{
    RunCases(std::begin(kRoundingSensitive), std::end(kRoundingSensitive));
}

TEST(EvaluateDesign, UnusedLayerFieldsAreNeverRead)
{
    const DesignInput oneLayer = {.Layers = 1, .Level1 = -4.0f, .WaterLevel = -3.0f};
    DesignInput garbage = oneLayer;
    garbage.Level2 = kNaN;
    garbage.Level3 = -kInf;
    garbage.UnitWeight2 = kInf;
    garbage.UnitWeight3 = kNaN;
    ExpectSameResult(EvaluateDesign(garbage), EvaluateDesign(oneLayer));
}

// SN 56 and F 32 make the admissible load for loose soils exactly 62.5 + 42 = 104.5 = q.
TEST(EvaluateDesign, FlagsNeedAResultStrictlyAboveItsLimit)
{
    DesignInput in = {.SN = 56.0f, .SafetyFactor = 32.0f};
    const DesignResult first = EvaluateDesign(in);
    ASSERT_EQ(first.TotalLoad, first.PmaxLoose);
    EXPECT_FALSE(first.LooseExceeded);
    EXPECT_TRUE(first.CohesiveExceeded);

    in.ShortLimit = first.InitialDeflection;
    in.LongLimit = first.LongTermDeflection;
    const DesignResult equal = EvaluateDesign(in);
    EXPECT_FALSE(equal.InitialExceeded);
    EXPECT_FALSE(equal.LongTermExceeded);

    in.ShortLimit = std::nextafter(first.InitialDeflection, 0.0f);
    in.LongLimit = std::nextafter(first.LongTermDeflection, 0.0f);
    in.SafetyFactor = std::nextafter(32.0f, 64.0f);
    const DesignResult above = EvaluateDesign(in);
    EXPECT_TRUE(above.InitialExceeded);
    EXPECT_TRUE(above.LongTermExceeded);
    EXPECT_TRUE(above.LooseExceeded);
}

// The row of the traffic factor is trunc(2 H); above 10 m the factor is 4.5.
TEST(ComputeTrafficLoad, FactorRowBoundaries)
{
    const struct {
        float bottomLevel; // m, with a 500 mm pipe
        double cover;      // m, nominal H
        double k;
    } cases[] = {
        {-0.8f, 0.3, 0.5},    {-1.99f, 1.49, 0.5},   {-2.0f, 1.5, 0.7},
        {-2.5f, 2.0, 1.2},    {-6.0f, 5.5, 3.2},     {-10.49f, 9.99, 4.15},
        {-10.5f, 10.0, 4.25}, {-10.51f, 10.01, 4.5}, {-20.0f, 19.5, 4.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cover);
        const float lorry = ComputeTrafficLoad(2, c.bottomLevel, 500.0f);
        const double expected = c.k * 120.0 / (c.cover * c.cover);
        EXPECT_NEAR(lorry, expected, expected * 1e-5);
        EXPECT_EQ(ComputeTrafficLoad(0, c.bottomLevel, 500.0f), 0.0f);
    }
}

// The rows at their float boundaries: 0.5 m opens row 1, 10 m is still row 20, the next float
// above takes the factor for covers over 10 m.
TEST(TrafficFactorRow, BoundariesAtTheNextFloat)
{
    const struct {
        float cover;
        std::size_t row;
        float k;
    } cases[] = {
        {0.0f, 0, 0.5f},    {std::nextafter(0.5f, 0.0f), 0, 0.5f},
        {0.5f, 1, 0.5f},    {std::nextafter(10.0f, 0.0f), 19, 4.15f},
        {10.0f, 20, 4.25f}, {std::nextafter(10.0f, 11.0f), 21, 4.5f},
        {1e30f, 21, 4.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cover);
        EXPECT_EQ(TrafficFactorRow(c.cover), c.row);
        EXPECT_EQ(TrafficFactorOfRow(c.row), c.k);
    }
}

// The cover and the lowest layer's thickness are what the calculation refuses a case by: both
// positive, it computes; either at 0 or below, it refuses. At a crown 0.5 m down, D in metres is
// the float 0.5 while H keeps the extended 500 * 0.001, a little above 0.5: the two can
// disagree, which is why both are given.
TEST(PipePlacement, CoverAndLowestLayerDecideWhatTheCalculationComputes)
{
    const struct {
        float level;      // m, bottom of the only layer = pipe bottom
        float diameterMm; // mm
    } cases[] = {
        {-0.5f, 500.0f},
        {std::nextafter(-0.5f, -1.0f), 500.0f},
        {std::nextafter(-0.5f, 0.0f), 500.0f},
        {-0.16f, 160.0f},
        {std::nextafter(-0.16f, -1.0f), 160.0f},
        {-1.0f, 315.0f},
        {-0.2f, 315.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " m, " << c.diameterMm << " mm");
        DesignInput in;
        in.Layers = 1;
        in.Level1 = c.level;
        in.DiameterMm = c.diameterMm;
        const float D = PipeDiameterMetres(c.diameterMm);
        EXPECT_EQ(D, static_cast<float>(c.diameterMm / 1000.0));
        const bool computes =
            CoverHeight(c.level, c.diameterMm) > 0.0f && LayerAboveCrown(0.0f, c.level, D) > 0.0f;
        if (computes)
            EXPECT_NO_THROW(EvaluateDesign(in));
        else
            EXPECT_THROW(EvaluateDesign(in), InvalidDesignInput);
    }
    EXPECT_EQ(LayerAboveCrown(-2.0f, -4.0f, 0.5f), 1.5f);
    EXPECT_EQ(CoverHeight(-4.0f, 500.0f), 3.5f);
}

// A cover of exactly 0 takes row 0 and divides by 0.1 squared instead of 0.
TEST(ComputeTrafficLoad, ZeroCoverDividesByATenth)
{
    EXPECT_EQ(ComputeTrafficLoad(2, 0.0f, 0.0f), 6000.0f);
    EXPECT_EQ(ComputeTrafficLoad(1, 0.0f, 0.0f), 3000.0f);
}

TEST(ComputeSoilModulus, PairByWaterAgainstTheAxis)
{
    const struct {
        int compaction;
        float waterLevel;
        float expected; // bottom at -6 m, 500 mm: axis at -5.75 m
    } cases[] = {
        {75, -5.75f, 1000.0f}, {75, -5.74f, 650.0f}, {80, -8.0f, 1500.0f}, {80, -5.74f, 1000.0f},
        {85, -5.75f, 2000.0f}, {85, 0.0f, 1600.0f},  {90, -6.0f, 3000.0f}, {90, -1.0f, 2350.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.compaction << " % water " << c.waterLevel);
        EXPECT_EQ(ComputeSoilModulus(c.compaction, c.waterLevel, -6.0f, 500.0f), c.expected);
    }
}

TEST(EvaluateDesign, RefusesInputsTheWindowNeverSupplies)
{
    const struct {
        DesignInput in;
        const char *field;
        const char *reason;
    } cases[] = {
        {{.Layers = 0}, "Layers", "must be 1, 2 or 3"},
        {{.Layers = 4}, "Layers", "must be 1, 2 or 3"},
        {{.Compaction = 70}, "Compaction", "must be 75, 80, 85 or 90"},
        {{.Compaction = 0}, "Compaction", "must be 75, 80, 85 or 90"},
        {{.TrafficClass = -1}, "TrafficClass", "must be 0, 1 or 2"},
        {{.TrafficClass = 3}, "TrafficClass", "must be 0, 1 or 2"},
        {{.SafetyFactor = 0.0f}, "SafetyFactor", "must be greater than 0"},
        {{.SafetyFactor = -2.0f}, "SafetyFactor", "must be greater than 0"},
        {{.Level3 = -0.5f},
         "Level3",
         "pipe crown at or above ground level (cover height 0 or less)"},
        {{.Layers = 2, .Level1 = -0.2f, .Level2 = -0.3f},
         "Level2",
         "pipe crown at or above ground level (cover height 0 or less)"},
        {{.Layers = 1, .Level1 = 1.0f},
         "Level1",
         "pipe crown at or above ground level (cover height 0 or less)"},
        {{.Level1 = kNaN}, "Level1", "not a finite number"},
        {{.UnitWeight3 = kInf}, "UnitWeight3", "not a finite number"},
        {{.WaterLevel = -kInf}, "WaterLevel", "not a finite number"},
        {{.DiameterMm = kNaN}, "DiameterMm", "not a finite number"},
        {{.SafetyFactor = kNaN}, "SafetyFactor", "not a finite number"},
        {{.LongLimit = kNaN}, "LongLimit", "not a finite number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        try {
            EvaluateDesign(c.in);
            ADD_FAILURE() << "no error";
        } catch (const InvalidDesignInput &e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
        }
    }
    EXPECT_THROW(ComputeSoilModulus(95, -8.0f, -6.0f, 500.0f), InvalidDesignInput);
    EXPECT_THROW(ComputeTrafficLoad(3, -6.0f, 500.0f), InvalidDesignInput);
    EXPECT_THROW(ComputeTrafficLoad(2, -0.3f, 500.0f), InvalidDesignInput);
}

// Numbers beyond any real pipe still never give an infinity or a NaN: the floating-point
// error is raised, and `computing` names the result it arose in.
TEST(EvaluateDesign, FloatingPointErrorsNameTheResult)
{
    const struct {
        const char *name;
        DesignInput in;
        const std::type_info &error;
        const char *message;
        const char *computing;
    } cases[] = {
        {"negative SN under the square root",
         {.SN = -1.0f},
         typeid(EInvalidOp),
         "Invalid floating point operation",
         "PmaxCohesive"},
        {"stiffness term beyond float",
         {.SN = 3e38f},
         typeid(EOverflow),
         "Floating point overflow",
         "InitialDeflection"},
        {"load beyond float",
         {.UnitWeight1 = 3e38f, .UnitWeight2 = 3e38f, .UnitWeight3 = 3e38f},
         typeid(EOverflow),
         "Floating point overflow",
         "TotalLoad"},
        {"cover height beyond float",
         {.Level3 = -FLT_MAX, .DiameterMm = -FLT_MAX},
         typeid(EOverflow),
         "Floating point overflow",
         "TrafficLoad"},
        // A negative diameter lifts the pipe bottom to 6.5 m above ground, where the soil
        // modulus is 0; with SN 0 the deflection divides by zero.
        {"deflection over a zero stiffness",
         {.Layers = 1, .Level1 = 6.5f, .DiameterMm = -7000.0f, .SN = 0.0f},
         typeid(EZeroDivide),
         "Floating point division by zero",
         "InitialDeflection"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const char *computing = nullptr;
        try {
            EvaluateDesign(c.in, computing);
            ADD_FAILURE() << "no error";
        } catch (const EMathError &e) {
            EXPECT_EQ(typeid(e), c.error);
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_STREQ(computing, c.computing);
        }
    }
}

#if defined(_WIN32) && defined(OBL_HARDWARE_EXTENDED)
// A thread whose x87 runs at double precision (as the MSVC runtime and some DLLs leave it) still
// calculates in 64 bits: the calculation sets the precision where it starts.
TEST(EvaluateDesign, SetsExtendedPrecisionOnAThreadLeftAtDouble)
{
    unsigned short control = 0x027F; // 53-bit precision, to nearest, all exceptions masked
    __asm__ __volatile__("fldcw %0" : : "m"(control));
    ExpectSameResult(EvaluateDesign(DesignInput{}), kDefaults);
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    EXPECT_EQ(control & 0x0F00, 0x0300);
}
#endif
