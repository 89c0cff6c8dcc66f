#include "engine/plausibility.h"

#include "numtext/extended.h"

#include <array>
#include <cmath>

namespace
{

constexpr std::array<const char *, 3> kLevelFields = {"Level1", "Level2", "Level3"};
constexpr std::array<const char *, 3> kWeightFields = {"UnitWeight1", "UnitWeight2", "UnitWeight3"};

std::array<float, 3> Levels(const DesignInput &in)
{
    return {in.Level1, in.Level2, in.Level3};
}

std::array<float, 3> Weights(const DesignInput &in)
{
    return {in.UnitWeight1, in.UnitWeight2, in.UnitWeight3};
}

InputRemark Remark(const char *field, InputProblem problem)
{
    return {field, problem, ReasonEnglish(problem, field)};
}

// The sets of the whole-number inputs, as EvaluateDesign states them.
std::optional<InputRemark> CheckSets(const DesignInput &in)
{
    if (in.Layers < 1 || in.Layers > 3)
        return Remark("Layers", InputProblem::LayerCount);
    return std::nullopt;
}

std::optional<InputRemark> CheckLayers(const DesignInput &in)
{
    const std::array<float, 3> levels = Levels(in);
    const std::array<float, 3> weights = Weights(in);
    for (int i = 0; i < in.Layers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!std::isfinite(levels[at]))
            return Remark(kLevelFields[at], InputProblem::NotFinite);
        if (levels[at] > 0.0f)
            return Remark(kLevelFields[at], InputProblem::AboveGround);
        if (i > 0 && levels[at] > levels[at - 1])
            return Remark(kLevelFields[at], InputProblem::AboveLayerOver);
    }
    for (int i = 0; i < in.Layers; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!std::isfinite(weights[at]))
            return Remark(kWeightFields[at], InputProblem::NotFinite);
        if (!(weights[at] > 0.0f))
            return Remark(kWeightFields[at], InputProblem::NotPositive);
    }
    return std::nullopt;
}

// A real that no pipe can have below 0, or at 0 too unless `zeroPossible`.
std::optional<InputRemark> CheckReal(const char *field, float value, bool zeroPossible)
{
    if (!std::isfinite(value))
        return Remark(field, InputProblem::NotFinite);
    if (zeroPossible ? value < 0.0f : !(value > 0.0f))
        return Remark(field, zeroPossible ? InputProblem::Negative : InputProblem::NotPositive);
    return std::nullopt;
}

std::optional<InputRemark> CheckWater(const DesignInput &in)
{
    if (!std::isfinite(in.WaterLevel))
        return Remark("WaterLevel", InputProblem::NotFinite);
    return std::nullopt;
}

std::optional<InputRemark> CheckPipeAndLimits(const DesignInput &in)
{
    const struct {
        const char *field;
        float value;
        bool zeroPossible;
    } reals[] = {
        {"DiameterMm", in.DiameterMm, false},
        {"SN", in.SN, true},
        {"InstallationFactor", in.InstallationFactor, true},
        {"BeddingFactor", in.BeddingFactor, true},
    };
    for (const auto &r : reals)
        if (auto remark = CheckReal(r.field, r.value, r.zeroPossible))
            return remark;
    if (in.Compaction != 75 && in.Compaction != 80 && in.Compaction != 85 && in.Compaction != 90)
        return Remark("Compaction", InputProblem::CompactionSet);
    if (in.TrafficClass < 0 || in.TrafficClass > 2)
        return Remark("TrafficClass", InputProblem::TrafficSet);
    for (const auto &[field, value] :
         {std::pair{"SafetyFactor", in.SafetyFactor}, std::pair{"ShortLimit", in.ShortLimit},
          std::pair{"LongLimit", in.LongLimit}})
        if (auto remark = CheckReal(field, value, false))
            return remark;
    return std::nullopt;
}

void AddIfOutside(std::vector<InputRemark> &remarks, const char *field, float value, float low,
                  float high, InputProblem outside)
{
    if (value < low || value > high)
        remarks.push_back(Remark(field, outside));
}

// The window keeps at least 10 cm of soil over the pipe: the lowest boundary, in whole cm below
// ground, at least the diameter in cm plus 10.
bool CoverBelowWindowLeast(const DesignInput &in)
{
    const float bottom = Levels(in)[static_cast<std::size_t>(in.Layers - 1)];
    const double position = std::floor(-static_cast<double>(bottom) * 100.0 + 0.5);
    const Extended tenth = FromBits<Extended>({0x3FFB, 0xCCCCCCCCCCCCCCCD}); // nearest 0.1
    const auto allowance = static_cast<float>(Extended(in.DiameterMm) * tenth);
    return Extended(position) < Extended(allowance) + Extended(10);
}

void AddSoilOutside(const DesignInput &in, std::vector<InputRemark> &remarks, bool weights)
{
    const std::array<float, 3> levels = Levels(in);
    const std::array<float, 3> unitWeights = Weights(in);
    const auto layers = static_cast<std::size_t>(in.Layers);
    for (std::size_t i = 0; i < layers; ++i)
        AddIfOutside(remarks, kLevelFields[i], levels[i], -10.0f, 0.0f,
                     InputProblem::OutsideDepths);
    if (CoverBelowWindowLeast(in))
        remarks.push_back(Remark(kLevelFields[layers - 1], InputProblem::CoverBelowWindow));
    for (std::size_t i = 0; weights && i < layers; ++i)
        AddIfOutside(remarks, kWeightFields[i], unitWeights[i], 2.0f, 40.0f,
                     InputProblem::OutsideUnitWeights);
    AddIfOutside(remarks, "WaterLevel", in.WaterLevel, -10.0f, 0.0f, InputProblem::OutsideDepths);
}

void AddPipeOutside(const DesignInput &in, std::vector<InputRemark> &remarks)
{
    AddIfOutside(remarks, "DiameterMm", in.DiameterMm, 32.0f, 1900.0f,
                 InputProblem::OutsideDiameters);
    // The window's lower bound is one tenth in double: the float nearest 0.1 lies just above it.
    if (in.SN == 0.0f)
        remarks.push_back(Remark("SN", InputProblem::SnNotDerived));
    else if (!(static_cast<double>(in.SN) > 0.1) || in.SN > 100.0f)
        remarks.push_back(Remark("SN", InputProblem::OutsideSn));
    AddIfOutside(remarks, "ShortLimit", in.ShortLimit, 0.5f, 30.0f,
                 InputProblem::OutsideShortLimits);
    AddIfOutside(remarks, "LongLimit", in.LongLimit, 0.5f, 50.0f, InputProblem::OutsideLongLimits);
}

} // namespace

std::optional<InputRemark> FindImpossiblePlacement(const DesignInput &in)
{
    if (auto remark = CheckSets(in))
        return remark;
    if (auto remark = CheckLayers(in))
        return remark;
    return CheckWater(in);
}

std::optional<InputRemark> FindImpossiblePipeOrLimit(const DesignInput &in)
{
    return CheckPipeAndLimits(in);
}

std::optional<InputRemark> FindImpossibleInput(const DesignInput &in)
{
    if (auto remark = FindImpossiblePlacement(in))
        return remark;
    return CheckPipeAndLimits(in);
}

std::vector<InputRemark> FindInputsOutsideWindowRanges(const DesignInput &in)
{
    std::vector<InputRemark> remarks;
    AddInputsOutsideWindowRanges(in, remarks);
    return remarks;
}

void AddInputsOutsideWindowRanges(const DesignInput &in, std::vector<InputRemark> &remarks,
                                  RangeScope scope)
{
    if (scope != RangeScope::Pipe)
        AddSoilOutside(in, remarks, scope != RangeScope::Placement);
    if (scope == RangeScope::WholeCase || scope == RangeScope::Pipe)
        AddPipeOutside(in, remarks);
}

InputProblem FindImpossiblePosition(double metres)
{
    if (!std::isfinite(metres))
        return InputProblem::NotFinite;
    if (std::fabs(metres) > 100000.0)
        return InputProblem::BeyondReach;
    return InputProblem::None;
}

std::string_view ReasonEnglish(InputProblem problem, std::string_view field)
{
    switch (problem) {
    case InputProblem::None:
        return {};
    case InputProblem::NotFinite:
        return "not a finite number";
    case InputProblem::NotPositive:
        return "must be greater than 0";
    case InputProblem::Negative:
        return "must be 0 or more";
    case InputProblem::LayerCount:
        return "must be 1, 2 or 3";
    case InputProblem::CompactionSet:
        return "must be 75, 80, 85 or 90";
    case InputProblem::TrafficSet:
        return "must be 0, 1 or 2";
    case InputProblem::AboveGround:
        return "above ground level (levels are negative below ground)";
    case InputProblem::AboveLayerOver:
        return field == "Level3" ? "above Level2 (each layer's bottom lies below the one over it)"
                                 : "above Level1 (each layer's bottom lies below the one over it)";
    case InputProblem::NoCatalogueRow:
        return "no such catalogue row";
    case InputProblem::NotBelowLayer1:
        return "must lie deeper than the bottom of layer 1";
    case InputProblem::BeyondReach:
        return "more than 100 km from 0, where no pipe lies";
    case InputProblem::OutsideDepths:
        return "outside the window's depths of 0 to 10 m";
    case InputProblem::CoverBelowWindow:
        return "less than the window's 0.1 m of soil over the pipe";
    case InputProblem::OutsideUnitWeights:
        return "outside the window's 2 to 40 kN/m3";
    case InputProblem::OutsideDiameters:
        return "outside the window's 32 to 1900 mm";
    case InputProblem::SnNotDerived:
        return "0, not yet derived: no buckling strength in cohesive soil (PmaxCohesive 0)";
    case InputProblem::OutsideSn:
        return "outside the window's 0.1 to 100 kPa";
    case InputProblem::OutsideShortLimits:
        return "outside the window's 0.5 to 30 %";
    case InputProblem::OutsideLongLimits:
        return "outside the window's 0.5 to 50 %";
    }
    return {};
}
