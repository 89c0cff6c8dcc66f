// Every formula is evaluated in the extended type and rounded to float where the quantity is
// named; the rounding points and the constants' widths are part of the result, so they are kept
// exactly as the calculation defines them. The steps are templates on the extended type so that
// the tests can run them in the portable type beside the hardware one.
#include "engine/design.h"

#include "engine/design_with.h"
#include "engine/tables.h"
#include "numtext/errors.h"
#include "numtext/traps.h"

#include <cmath>
#include <cstddef>
#include <utility>

InvalidDesignInput::InvalidDesignInput(std::string field, std::string reason)
    : m_field(std::move(field)), m_reason(std::move(reason))
{
}

namespace
{

constexpr const char *kCoverReason = "pipe crown at or above ground level (cover height 0 or less)";

const CompactionModulus &CompactionRow(int compaction)
{
    for (const CompactionModulus &row : CompactionModuli)
        if (row.Compaction == compaction)
            return row;
    throw InvalidDesignInput("Compaction", "must be 75, 80, 85 or 90");
}

void RequireTrafficClass(int trafficClass)
{
    if (trafficClass < 0 || trafficClass >= static_cast<int>(WheelLoads.size()))
        throw InvalidDesignInput("TrafficClass", "must be 0, 1 or 2");
}

const char *PipeBottomField(int layers)
{
    static constexpr const char *names[] = {"Level1", "Level2", "Level3"};
    return names[layers - 1];
}

float PipeBottomLevel(const DesignInput &in)
{
    return in.Layers == 1 ? in.Level1 : in.Layers == 2 ? in.Level2 : in.Level3;
}

void RequireFinite(const DesignInput &in)
{
    const std::pair<const char *, float> used[] = {
        {"Level1", in.Level1},
        {"Level2", in.Layers >= 2 ? in.Level2 : 0.0f},
        {"Level3", in.Layers >= 3 ? in.Level3 : 0.0f},
        {"UnitWeight1", in.UnitWeight1},
        {"UnitWeight2", in.Layers >= 2 ? in.UnitWeight2 : 0.0f},
        {"UnitWeight3", in.Layers >= 3 ? in.UnitWeight3 : 0.0f},
        {"WaterLevel", in.WaterLevel},
        {"DiameterMm", in.DiameterMm},
        {"SN", in.SN},
        {"InstallationFactor", in.InstallationFactor},
        {"BeddingFactor", in.BeddingFactor},
        {"SafetyFactor", in.SafetyFactor},
        {"ShortLimit", in.ShortLimit},
        {"LongLimit", in.LongLimit},
    };
    for (const auto &[name, value] : used)
        if (!std::isfinite(value))
            throw InvalidDesignInput(name, "not a finite number");
}

// Inputs the window never supplies; rejected before anything is computed.
void Validate(const DesignInput &in)
{
    if (in.Layers < 1 || in.Layers > 3)
        throw InvalidDesignInput("Layers", "must be 1, 2 or 3");
    CompactionRow(in.Compaction);
    RequireTrafficClass(in.TrafficClass);
    RequireFinite(in);
    if (!(in.SafetyFactor > 0.0f))
        throw InvalidDesignInput("SafetyFactor", "must be greater than 0");
}

struct Cover {
    float h[3] = {0.0f, 0.0f, 0.0f}; // layer thicknesses above the crown, m
    float t = 0.0f;                  // their sum, m
};

// The calculation's steps in one extended type.
template <class Ext> struct Calculation {
    static Ext X(float v) { return Ext(v); }

    // StoreSingle and CheckedDivide with their common case inline: a finite result is exactly
    // what they return, and anything else goes to them to raise its error. The batch tool makes
    // millions of calls, and the out-of-line checks would cost more than the arithmetic.
    static float Store(Ext value)
    {
        const auto stored = static_cast<float>(value);
        if (std::isfinite(stored)) [[likely]]
            return stored;
        return StoreSingleOf(value);
    }

    static Ext Divide(Ext numerator, Ext denominator)
    {
        const Ext quotient = numerator / denominator;
        if (denominator != kZero && IsFinite(quotient)) [[likely]]
            return quotient;
        return CheckedDivideOf(numerator, denominator);
    }

    // 0.001 and 0.0005 are the extended values nearest them; 8.3, 16.6, 0.122 and 5.63 enter as
    // the double nearest their decimal value, not the extended one.
    static inline const Ext kThousandth = FromBits<Ext>({0x3FF5, 0x83126E978D4FDF3B});
    static inline const Ext kHalfThousandth = FromBits<Ext>({0x3FF4, 0x83126E978D4FDF3B});
    static inline const Ext k8_3 = Ext(8.3);
    static inline const Ext k16_6 = Ext(16.6);
    static inline const Ext k0_122 = Ext(0.122);
    static inline const Ext k5_63 = Ext(5.63);
    // Whole constants once, not at every use (the portable type builds each one).
    static inline const Ext kZero = Ext(0), kHalf = Ext(0.5), kTwo = Ext(2), kThree = Ext(3),
                            kFour = Ext(4), kSixteen = Ext(16), kTwentyOne = Ext(21),
                            kTwentyFour = Ext(24);

    // D: outside diameter, m.
    static Ext DiameterMetres(float diameterMm) { return X(diameterMm) * kThousandth; }

    // H: cover height above the pipe crown, m.
    static Ext CoverHeight(float pipeBottomLevel, float diameterMm)
    {
        return -(DiameterMetres(diameterMm) + X(pipeBottomLevel));
    }

    // The lowest layer's thickness: from its top level down to the crown, m.
    static Ext AboveCrown(float topLevel, float pipeBottomLevel, float D)
    {
        return X(topLevel) - (X(pipeBottomLevel) + X(D));
    }

    // The row of the traffic factors for a cover height H >= 0.
    static std::size_t TrafficRow(float H)
    {
        return H > 10.0f ? TrafficFactors.size()
                         : static_cast<std::size_t>(TruncateToInteger(kTwo * X(H)));
    }

    // Traffic pressure for a cover height H >= 0, kPa.
    static float TrafficPressure(int trafficClass, float H)
    {
        const Ext k = X(TrafficFactorOfRow(TrafficRow(H)));
        const Ext P = X(WheelLoads[static_cast<std::size_t>(trafficClass)]);
        const Ext h = H == 0.0f ? X(0.1f) : X(H);
        return Store(Divide(k * P, h * h));
    }

    static Cover LayerThicknesses(const DesignInput &in, float D)
    {
        Cover c;
        if (in.Layers == 1) {
            c.h[0] = Store(AboveCrown(0.0f, in.Level1, D));
        } else if (in.Layers == 2) {
            c.h[0] = Store(-X(in.Level1));
            c.h[1] = Store(AboveCrown(in.Level1, in.Level2, D));
        } else {
            c.h[0] = Store(-X(in.Level1));
            c.h[1] = Store(X(in.Level1) - X(in.Level2));
            c.h[2] = Store(AboveCrown(in.Level2, in.Level3, D));
        }
        c.t = Store(X(c.h[0]) + X(c.h[1]) + X(c.h[2]));
        return c;
    }

    // Mean unit weight over the cover. Layers not in use have no thickness and are left out, so
    // their unit weights never reach the result.
    static float MeanUnitWeight(const DesignInput &in, const Cover &c)
    {
        const float weights[] = {in.UnitWeight1, in.UnitWeight2, in.UnitWeight3};
        Ext sum = X(c.h[0]) * X(weights[0]);
        for (int i = 1; i < in.Layers; ++i)
            sum = sum + X(c.h[i]) * X(weights[i]);
        return Store(Divide(sum, X(c.t)));
    }

    // hw: height of the water level above the pipe axis, 0 when the water is at or below it.
    static float WaterHeight(const DesignInput &in, float D, float pipeBottomLevel)
    {
        const Ext axis = kHalf * X(D) + X(pipeBottomLevel);
        if (axis >= X(in.WaterLevel))
            return 0.0f;
        return Store(X(in.WaterLevel) - axis);
    }

    static float Deflection(Ext factor, float q, float N, const DesignInput &in)
    {
        const Ext quotient = Divide(factor * X(q), X(N));
        return Store(quotient + X(in.BeddingFactor) + X(in.InstallationFactor));
    }

    static float BucklingCohesive(float SN, float soilModulus, float F)
    {
        const Ext arg = kTwo * X(SN) * X(soilModulus);
        if (arg < kZero)
            throw EInvalidOp();
        const Ext root = SqrtOfDouble<Ext>(static_cast<double>(arg));
        return Store(root * Divide(k5_63, X(F)));
    }

    static float BucklingLoose(float SN, float soilModulus, float F)
    {
        return Store(Divide(kFour * X(soilModulus), kThree * X(F)) +
                     Divide(kTwentyFour * X(SN), X(F)));
    }

    static float SoilModulus(const CompactionModulus &row, float waterLevel, float pipeBottomLevel,
                             float diameterMm)
    {
        const float w =
            Store(X(waterLevel) - (X(diameterMm) * kHalfThousandth + X(pipeBottomLevel)));
        const bool wet = w > 0.0f;
        const Ext a = X(wet ? row.WetA : row.DryA);
        const Ext b = X(wet ? row.WetB : row.DryB);
        return Store(-X(pipeBottomLevel) * a + b);
    }

    static DesignResult Evaluate(const DesignInput &in, const char *&computing)
    {
        Validate(in);
        const float bottom = PipeBottomLevel(in);
        computing = "TrafficLoad";
        const float H = Store(CoverHeight(bottom, in.DiameterMm));
        computing = "TotalLoad";
        const float D = Store(DiameterMetres(in.DiameterMm));
        const Cover cover = LayerThicknesses(in, D);
        if (!(H > 0.0f) || !(cover.t > 0.0f))
            throw InvalidDesignInput(PipeBottomField(in.Layers), kCoverReason);

        DesignResult r;
        computing = "SoilModulus";
        r.SoilModulus =
            SoilModulus(CompactionRow(in.Compaction), in.WaterLevel, bottom, in.DiameterMm);
        computing = "TrafficLoad";
        r.TrafficLoad = TrafficPressure(in.TrafficClass, H);
        computing = "TotalLoad";
        const float gamma = MeanUnitWeight(in, cover);
        const float hw = WaterHeight(in, D, bottom);
        r.TotalLoad =
            Store((X(cover.t) - X(hw)) * X(gamma) + kTwentyOne * X(hw) + X(r.TrafficLoad));

        computing = "InitialDeflection";
        const float N = Store(k0_122 * X(r.SoilModulus) + kSixteen * X(in.SN));
        r.InitialDeflection = Deflection(k8_3, r.TotalLoad, N, in);
        computing = "LongTermDeflection";
        r.LongTermDeflection = Deflection(k16_6, r.TotalLoad, N, in);
        computing = "PmaxCohesive";
        r.PmaxCohesive = BucklingCohesive(in.SN, r.SoilModulus, in.SafetyFactor);
        computing = "PmaxLoose";
        r.PmaxLoose = BucklingLoose(in.SN, r.SoilModulus, in.SafetyFactor);
        computing = nullptr;

        r.InitialExceeded = r.InitialDeflection > in.ShortLimit;
        r.LongTermExceeded = r.LongTermDeflection > in.LongLimit;
        r.CohesiveExceeded = r.TotalLoad > r.PmaxCohesive;
        r.LooseExceeded = r.TotalLoad > r.PmaxLoose;
        return r;
    }
};

} // namespace

float ComputeSoilModulus(int compaction, float waterLevel, float pipeBottomLevel, float diameterMm)
{
    EnsureExtendedPrecision();
    return Calculation<Extended>::SoilModulus(CompactionRow(compaction), waterLevel,
                                              pipeBottomLevel, diameterMm);
}

float ComputeTrafficLoad(int trafficClass, float pipeBottomLevel, float diameterMm)
{
    EnsureExtendedPrecision();
    RequireTrafficClass(trafficClass);
    const float H = Calculation<Extended>::Store(
        Calculation<Extended>::CoverHeight(pipeBottomLevel, diameterMm));
    if (H < 0.0f)
        throw InvalidDesignInput("Level3", kCoverReason); // the bottom of the default 3 layers
    return Calculation<Extended>::TrafficPressure(trafficClass, H);
}

float PipeDiameterMetres(float diameterMm)
{
    EnsureExtendedPrecision();
    return static_cast<float>(Calculation<Extended>::DiameterMetres(diameterMm));
}

float CoverHeight(float pipeBottomLevel, float diameterMm)
{
    EnsureExtendedPrecision();
    return static_cast<float>(Calculation<Extended>::CoverHeight(pipeBottomLevel, diameterMm));
}

float LayerAboveCrown(float topLevel, float pipeBottomLevel, float diameterM)
{
    EnsureExtendedPrecision();
    return static_cast<float>(
        Calculation<Extended>::AboveCrown(topLevel, pipeBottomLevel, diameterM));
}

std::size_t TrafficFactorRow(float coverHeight)
{
    EnsureExtendedPrecision();
    return Calculation<Extended>::TrafficRow(coverHeight);
}

float TrafficFactorOfRow(std::size_t row)
{
    return row < TrafficFactors.size() ? TrafficFactors[row] : TrafficFactorAbove10m;
}

template <class Ext> DesignResult EvaluateDesignWith(const DesignInput &in, const char *&computing)
{
    return Calculation<Ext>::Evaluate(in, computing);
}

template DesignResult EvaluateDesignWith<SoftExtended>(const DesignInput &, const char *&);
#ifdef OBL_X87_LONG_DOUBLE
template DesignResult EvaluateDesignWith<long double>(const DesignInput &, const char *&);
#endif

DesignResult EvaluateDesign(const DesignInput &in)
{
    const char *computing = nullptr;
    return EvaluateDesign(in, computing);
}

DesignResult EvaluateDesign(const DesignInput &in, const char *&computing)
{
    EnsureExtendedPrecision();
    return Calculation<Extended>::Evaluate(in, computing);
}
