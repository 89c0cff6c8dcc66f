// The overridable fields of a reach and how overrides resolve against the line's defaults.
#include "line/line.h"

#include <cmath>
#include <cstddef>
#include <limits>

const std::array<ReachFieldInfo, kReachFieldCount> ReachFields = {{
    {ReachField::Layers, "Layers", true, "Liczba warstw", "Warstwy"},
    {ReachField::SoilType1, "SoilType1", true, "Grunt warstwy 1", "Grunt 1"},
    {ReachField::SoilType2, "SoilType2", true, "Grunt warstwy 2", "Grunt 2"},
    {ReachField::SoilType3, "SoilType3", true, "Grunt warstwy 3", "Grunt 3"},
    {ReachField::UnitWeight1, "UnitWeight1", false, "Ciężar obj. warstwy 1 [kN/m3]", "γ1 [kN/m3]"},
    {ReachField::UnitWeight2, "UnitWeight2", false, "Ciężar obj. warstwy 2 [kN/m3]", "γ2 [kN/m3]"},
    {ReachField::UnitWeight3, "UnitWeight3", false, "Ciężar obj. warstwy 3 [kN/m3]", "γ3 [kN/m3]"},
    {ReachField::LayerBottom1, "LayerBottom1", false, "Spąg warstwy 1 [m p.p.t.]", "Spąg 1 [m]"},
    {ReachField::LayerBottom2, "LayerBottom2", false, "Spąg warstwy 2 [m p.p.t.]", "Spąg 2 [m]"},
    {ReachField::HasWater, "HasWater", true, "Woda gruntowa", "Woda"},
    {ReachField::WaterLevel, "WaterLevel", false, "Rzędna wody [m n.p.m.]", "Woda [m n.p.m.]"},
    {ReachField::InstallationType, "InstallationType", true, "Instalacja", "Wykop"},
    {ReachField::InstallationFactor, "InstallationFactor", false, "If [%]", "If [%]"},
    {ReachField::BeddingType, "BeddingType", true, "Podłoże", "Podłoże"},
    {ReachField::BeddingFactor, "BeddingFactor", false, "Bf [%]", "Bf [%]"},
    {ReachField::Compaction, "Compaction", true, "Zagęszczenie [%]", "Zagęszcz. [%]"},
    {ReachField::TrafficClass, "TrafficClass", true, "Obciążenie ruchem", "Ruch"},
    {ReachField::SafetyFactor, "SafetyFactor", false, "Współczynnik bezpieczeństwa F", "F"},
    {ReachField::PipeType, "PipeType", true, "Rodzaj rury", "Rura"},
    {ReachField::DiameterMm, "DiameterMm", false, "Średnica zewnętrzna [mm]", "Średnica [mm]"},
    {ReachField::SN, "SN", false, "SN [kPa]", "SN [kPa]"},
    {ReachField::YoungModulus, "YoungModulus", false, "Moduł Younga [MPa]", "E [MPa]"},
    {ReachField::ShortLimit, "ShortLimit", false, "Ugięcie dopuszczalne krótkotrwałe [%]",
     "Limit krótk. [%]"},
    {ReachField::LongLimit, "LongLimit", false, "Ugięcie dopuszczalne długotrwałe [%]",
     "Limit długotr. [%]"},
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

std::size_t Slot(ReachField field)
{
    return static_cast<std::size_t>(field);
}

} // namespace

const ReachFieldInfo *FindReachField(std::string_view key)
{
    for (const ReachFieldInfo &info : ReachFields)
        if (key == info.Key)
            return &info;
    return nullptr;
}

double FieldValue(const ReachDesign &d, ReachField field)
{
    switch (field) {
    case ReachField::Layers:
        return d.Layers;
    case ReachField::SoilType1:
        return d.SoilType[0];
    case ReachField::SoilType2:
        return d.SoilType[1];
    case ReachField::SoilType3:
        return d.SoilType[2];
    case ReachField::UnitWeight1:
        return d.UnitWeight[0];
    case ReachField::UnitWeight2:
        return d.UnitWeight[1];
    case ReachField::UnitWeight3:
        return d.UnitWeight[2];
    case ReachField::LayerBottom1:
        return d.LayerBottom[0];
    case ReachField::LayerBottom2:
        return d.LayerBottom[1];
    case ReachField::HasWater:
        return d.HasWater ? 1.0 : 0.0;
    case ReachField::WaterLevel:
        return d.WaterLevel;
    case ReachField::InstallationType:
        return d.InstallationType;
    case ReachField::InstallationFactor:
        return d.InstallationFactor;
    case ReachField::BeddingType:
        return d.BeddingType;
    case ReachField::BeddingFactor:
        return d.BeddingFactor;
    case ReachField::Compaction:
        return d.Compaction;
    case ReachField::TrafficClass:
        return d.TrafficClass;
    case ReachField::SafetyFactor:
        return d.SafetyFactor;
    case ReachField::PipeType:
        return d.PipeType;
    case ReachField::DiameterMm:
        return d.DiameterMm;
    case ReachField::SN:
        return d.SN;
    case ReachField::YoungModulus:
        return d.YoungModulus;
    case ReachField::ShortLimit:
        return d.ShortLimit;
    case ReachField::LongLimit:
        return d.LongLimit;
    }
    return 0.0;
}

void SetFieldValue(ReachDesign &d, ReachField field, double v)
{
    switch (field) {
    case ReachField::Layers:
        d.Layers = ToWhole(v);
        break;
    case ReachField::SoilType1:
        d.SoilType[0] = ToWhole(v);
        break;
    case ReachField::SoilType2:
        d.SoilType[1] = ToWhole(v);
        break;
    case ReachField::SoilType3:
        d.SoilType[2] = ToWhole(v);
        break;
    case ReachField::UnitWeight1:
        d.UnitWeight[0] = ToFloat(v);
        break;
    case ReachField::UnitWeight2:
        d.UnitWeight[1] = ToFloat(v);
        break;
    case ReachField::UnitWeight3:
        d.UnitWeight[2] = ToFloat(v);
        break;
    case ReachField::LayerBottom1:
        d.LayerBottom[0] = ToFloat(v);
        break;
    case ReachField::LayerBottom2:
        d.LayerBottom[1] = ToFloat(v);
        break;
    case ReachField::HasWater:
        d.HasWater = v != 0.0;
        break;
    case ReachField::WaterLevel:
        d.WaterLevel = v;
        break;
    case ReachField::InstallationType:
        d.InstallationType = ToWhole(v);
        break;
    case ReachField::InstallationFactor:
        d.InstallationFactor = ToFloat(v);
        break;
    case ReachField::BeddingType:
        d.BeddingType = ToWhole(v);
        break;
    case ReachField::BeddingFactor:
        d.BeddingFactor = ToFloat(v);
        break;
    case ReachField::Compaction:
        d.Compaction = ToWhole(v);
        break;
    case ReachField::TrafficClass:
        d.TrafficClass = ToWhole(v);
        break;
    case ReachField::SafetyFactor:
        d.SafetyFactor = ToFloat(v);
        break;
    case ReachField::PipeType:
        d.PipeType = ToWhole(v);
        break;
    case ReachField::DiameterMm:
        d.DiameterMm = ToFloat(v);
        break;
    case ReachField::SN:
        d.SN = ToFloat(v);
        break;
    case ReachField::YoungModulus:
        d.YoungModulus = ToFloat(v);
        break;
    case ReachField::ShortLimit:
        d.ShortLimit = ToFloat(v);
        break;
    case ReachField::LongLimit:
        d.LongLimit = ToFloat(v);
        break;
    }
}

ReachDesign Resolve(const ReachDesign &defaults, const ReachOverrides &overrides)
{
    ReachDesign design = defaults;
    for (const ReachFieldInfo &info : ReachFields)
        if (const std::optional<double> &value = overrides[Slot(info.Field)])
            SetFieldValue(design, info.Field, *value);
    return design;
}
