// What makes a reach's design impossible before its ends are built, field by field in table
// order.
#include "line/design_check.h"

#include "engine/tables.h"

#include <cmath>
#include <cstddef>

namespace sewer
{

namespace
{

// Rows count from 0, so with 5 rows 0 to 4 pass while -1 and 5 are refused.
std::optional<InputProblem> RowProblem(int row, std::size_t rows)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows)
        return InputProblem::NoCatalogueRow;
    return std::nullopt;
}

std::optional<InputProblem> PositiveProblem(double value)
{
    // Tested before the sign, so that minus infinity is named as not finite rather than as not
    // positive.
    if (!std::isfinite(value))
        return InputProblem::NotFinite;
    if (!(value > 0.0))
        return InputProblem::NotPositive;
    return std::nullopt;
}

// A design of n layers uses n soil types and n - 1 boundaries: with 2 layers, SoilType2 and
// LayerBottom1 count, SoilType3 and LayerBottom2 do not. Layers itself takes the default branch,
// so a count of 0 is still looked at and refused.
bool UsedByLayers(ReachField field, int layers)
{
    switch (field) {
    case ReachField::SoilType2:
    case ReachField::LayerBottom1:
        return layers >= 2;
    case ReachField::SoilType3:
    case ReachField::LayerBottom2:
        return layers >= 3;
    default:
        return true;
    }
}

std::optional<InputProblem> Problem(const ReachDesign &d, ReachField field)
{
    switch (field) {
    case ReachField::Layers:
        if (d.Layers < 1 || d.Layers > 3)
            return InputProblem::LayerCount;
        return std::nullopt;
    case ReachField::SoilType1:
        return RowProblem(d.SoilType[0], SoilTypes.size());
    case ReachField::SoilType2:
        return RowProblem(d.SoilType[1], SoilTypes.size());
    case ReachField::SoilType3:
        return RowProblem(d.SoilType[2], SoilTypes.size());
    case ReachField::InstallationType:
        return RowProblem(d.InstallationType, InstallationTypes.size());
    case ReachField::BeddingType:
        return RowProblem(d.BeddingType, BeddingTypes.size());
    case ReachField::PipeType:
        return RowProblem(d.PipeType, PipeTypes.size());
    case ReachField::LayerBottom1:
        return PositiveProblem(d.LayerBottom[0]);
    case ReachField::LayerBottom2:
        if (!std::isfinite(d.LayerBottom[1]))
            return InputProblem::NotFinite;
        // Depths grow downward, and equal ones are refused too: 2.0 under 2.0 would leave the
        // second layer no thickness. The negated form also refuses when the first boundary is NaN.
        if (!(d.LayerBottom[1] > d.LayerBottom[0]))
            return InputProblem::NotBelowLayer1;
        return std::nullopt;
    case ReachField::WaterLevel:
        if (d.HasWater && !std::isfinite(d.WaterLevel))
            return InputProblem::NotFinite;
        return std::nullopt;
    case ReachField::YoungModulus:
        return PositiveProblem(d.YoungModulus);
    default:
        return std::nullopt; // held by the design case too: checked at each end
    }
}

} // namespace

// Must name every field that Problem or UsedByLayers depends on. LineCheck in evaluate.cpp reuses
// the defaults' verdict for a reach that overrides none of these, so a check added to Problem but
// not here would be skipped for such a reach.
bool IsCheckedField(ReachField field)
{
    switch (field) {
    case ReachField::Layers:
    case ReachField::SoilType1:
    case ReachField::SoilType2:
    case ReachField::SoilType3:
    case ReachField::InstallationType:
    case ReachField::BeddingType:
    case ReachField::PipeType:
    case ReachField::LayerBottom1:
    case ReachField::LayerBottom2:
    // Has no case in Problem, yet switching it on makes the water level count.
    case ReachField::HasWater:
    case ReachField::WaterLevel:
    case ReachField::YoungModulus:
        return true;
    default:
        return false;
    }
}

std::optional<FieldProblem> FirstImpossibleField(const ReachDesign &design)
{
    for (const ReachFieldInfo &info : ReachFields) {
        // Skipped before Problem, which does not itself ask whether a layer is in use.
        if (!UsedByLayers(info.Field, design.Layers))
            continue;
        if (const std::optional<InputProblem> problem = Problem(design, info.Field))
            return FieldProblem{info.Key, *problem};
    }
    return std::nullopt;
}

} // namespace sewer
