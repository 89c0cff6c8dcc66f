// The overridable fields of a reach and how overrides resolve against the line's defaults.
#include "line/line.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace sewer
{

const std::array<ReachFieldInfo, kReachFieldCount> ReachFields = {{
    {ReachField::Layers, "Layers", true, "Liczba warstw", "Warstwy",
     [](ReachDesign &d) -> FieldPlace { return &d.Layers; }},
    {ReachField::SoilType1, "SoilType1", true, "Grunt warstwy 1", "Grunt 1",
     [](ReachDesign &d) -> FieldPlace { return &d.SoilType[0]; }},
    {ReachField::SoilType2, "SoilType2", true, "Grunt warstwy 2", "Grunt 2",
     [](ReachDesign &d) -> FieldPlace { return &d.SoilType[1]; }},
    {ReachField::SoilType3, "SoilType3", true, "Grunt warstwy 3", "Grunt 3",
     [](ReachDesign &d) -> FieldPlace { return &d.SoilType[2]; }},
    {ReachField::UnitWeight1, "UnitWeight1", false, "Ciężar obj. warstwy 1 [kN/m3]", "γ1 [kN/m3]",
     [](ReachDesign &d) -> FieldPlace { return &d.UnitWeight[0]; }},
    {ReachField::UnitWeight2, "UnitWeight2", false, "Ciężar obj. warstwy 2 [kN/m3]", "γ2 [kN/m3]",
     [](ReachDesign &d) -> FieldPlace { return &d.UnitWeight[1]; }},
    {ReachField::UnitWeight3, "UnitWeight3", false, "Ciężar obj. warstwy 3 [kN/m3]", "γ3 [kN/m3]",
     [](ReachDesign &d) -> FieldPlace { return &d.UnitWeight[2]; }},
    {ReachField::LayerBottom1, "LayerBottom1", false, "Spąg warstwy 1 [m p.p.t.]", "Spąg 1 [m]",
     [](ReachDesign &d) -> FieldPlace { return &d.LayerBottom[0]; }},
    {ReachField::LayerBottom2, "LayerBottom2", false, "Spąg warstwy 2 [m p.p.t.]", "Spąg 2 [m]",
     [](ReachDesign &d) -> FieldPlace { return &d.LayerBottom[1]; }},
    {ReachField::HasWater, "HasWater", true, "Woda gruntowa", "Woda",
     [](ReachDesign &d) -> FieldPlace { return &d.HasWater; }},
    {ReachField::WaterLevel, "WaterLevel", false, "Rzędna wody [m n.p.m.]", "Woda [m n.p.m.]",
     [](ReachDesign &d) -> FieldPlace { return &d.WaterLevel; }},
    {ReachField::InstallationType, "InstallationType", true, "Instalacja", "Wykop",
     [](ReachDesign &d) -> FieldPlace { return &d.InstallationType; }},
    {ReachField::InstallationFactor, "InstallationFactor", false, "If [%]", "If [%]",
     [](ReachDesign &d) -> FieldPlace { return &d.InstallationFactor; }},
    {ReachField::BeddingType, "BeddingType", true, "Podłoże", "Podłoże",
     [](ReachDesign &d) -> FieldPlace { return &d.BeddingType; }},
    {ReachField::BeddingFactor, "BeddingFactor", false, "Bf [%]", "Bf [%]",
     [](ReachDesign &d) -> FieldPlace { return &d.BeddingFactor; }},
    {ReachField::Compaction, "Compaction", true, "Zagęszczenie [%]", "Zagęszcz. [%]",
     [](ReachDesign &d) -> FieldPlace { return &d.Compaction; }},
    {ReachField::TrafficClass, "TrafficClass", true, "Obciążenie ruchem", "Ruch",
     [](ReachDesign &d) -> FieldPlace { return &d.TrafficClass; }},
    {ReachField::SafetyFactor, "SafetyFactor", false, "Współczynnik bezpieczeństwa F", "F",
     [](ReachDesign &d) -> FieldPlace { return &d.SafetyFactor; }},
    {ReachField::PipeType, "PipeType", true, "Rodzaj rury", "Rura",
     [](ReachDesign &d) -> FieldPlace { return &d.PipeType; }},
    {ReachField::DiameterMm, "DiameterMm", false, "Średnica zewnętrzna [mm]", "Średnica [mm]",
     [](ReachDesign &d) -> FieldPlace { return &d.DiameterMm; }},
    {ReachField::SN, "SN", false, "SN [kPa]", "SN [kPa]",
     [](ReachDesign &d) -> FieldPlace { return &d.SN; }},
    {ReachField::YoungModulus, "YoungModulus", false, "Moduł Younga [MPa]", "E [MPa]",
     [](ReachDesign &d) -> FieldPlace { return &d.YoungModulus; }},
    {ReachField::ShortLimit, "ShortLimit", false, "Ugięcie dopuszczalne krótkotrwałe [%]",
     "Limit krótk. [%]", [](ReachDesign &d) -> FieldPlace { return &d.ShortLimit; }},
    {ReachField::LongLimit, "LongLimit", false, "Ugięcie dopuszczalne długotrwałe [%]",
     "Limit długotr. [%]", [](ReachDesign &d) -> FieldPlace { return &d.LongLimit; }},
}};

namespace
{

// Saturating, so that a value a caller did not check can never make the conversion undefined;
// the file readers refuse such values before they get here.
int ToWhole(double value)
{
    if (!(value >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Beyond float's range becomes an infinity (and NaN stays NaN), which the check refuses as
// not finite, instead of a conversion the language leaves undefined.
float ToFloat(double value)
{
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value));
    return static_cast<float>(value);
}

} // namespace

const ReachFieldInfo *FindReachField(std::string_view key)
{
    for (const ReachFieldInfo &info : ReachFields)
        if (key == info.Key)
            return &info;
    return nullptr;
}

bool HeldAsFloat(ReachField field)
{
    return !Info(field).Whole && field != ReachField::WaterLevel;
}

double FieldValue(const ReachDesign &d, ReachField field)
{
    // The place is only read here.
    const FieldPlace place = Info(field).Place(const_cast<ReachDesign &>(d));
    return std::visit([](const auto *value) { return static_cast<double>(*value); }, place);
}

void SetFieldValue(ReachDesign &d, ReachField field, double v)
{
    std::visit(
        [v](auto *value) {
            using Held = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Held, int>)
                *value = ToWhole(v);
            else if constexpr (std::is_same_v<Held, float>)
                *value = ToFloat(v);
            else if constexpr (std::is_same_v<Held, bool>)
                *value = v != 0.0;
            else
                *value = v;
        },
        Info(field).Place(d));
}

ReachDesign Resolve(const ReachDesign &defaults, const ReachOverrides &overrides)
{
    ReachDesign design = defaults;
    // Only the fields set, lowest first: a reach overrides one or two if any.
    for (std::uint32_t set = overrides.SetFields(); set != 0; set &= set - 1) {
        const auto field = static_cast<std::size_t>(std::countr_zero(set));
        SetFieldValue(design, static_cast<ReachField>(field), *overrides[field]);
    }
    return design;
}

ReachBottoms ReachBottomLevels(const SewerLine &line, std::size_t reach)
{
    const Manhole &start = line.Manholes[reach];
    return {start.StartBottom.value_or(start.BottomLevel),
            start.EndBottom.value_or(line.Manholes[reach + 1].BottomLevel)};
}

} // namespace sewer
