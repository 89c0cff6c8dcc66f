#include "batch/columns.h"

#include "csv/csv_text.h"

const std::array<InputColumn, 17> InputColumns = {{
    {"Layers", nullptr, &DesignInput::Layers},
    {"Level1", &DesignInput::Level1, nullptr},
    {"Level2", &DesignInput::Level2, nullptr},
    {"Level3", &DesignInput::Level3, nullptr},
    {"UnitWeight1", &DesignInput::UnitWeight1, nullptr},
    {"UnitWeight2", &DesignInput::UnitWeight2, nullptr},
    {"UnitWeight3", &DesignInput::UnitWeight3, nullptr},
    {"WaterLevel", &DesignInput::WaterLevel, nullptr},
    {"DiameterMm", &DesignInput::DiameterMm, nullptr},
    {"SN", &DesignInput::SN, nullptr},
    {"InstallationFactor", &DesignInput::InstallationFactor, nullptr},
    {"BeddingFactor", &DesignInput::BeddingFactor, nullptr},
    {"Compaction", nullptr, &DesignInput::Compaction},
    {"TrafficClass", nullptr, &DesignInput::TrafficClass},
    {"SafetyFactor", &DesignInput::SafetyFactor, nullptr},
    {"ShortLimit", &DesignInput::ShortLimit, nullptr},
    {"LongLimit", &DesignInput::LongLimit, nullptr},
}};

const std::array<const char *, 12> ResultColumns = {
    "SoilModulus",        "TrafficLoad",      "TotalLoad",     "InitialDeflection",
    "LongTermDeflection", "PmaxCohesive",     "PmaxLoose",     "InitialExceeded",
    "LongTermExceeded",   "CohesiveExceeded", "LooseExceeded", "OutsideWindowRange",
};

namespace
{

bool ReadColumn(const InputColumn &column, std::string_view text, CsvDialect dialect,
                DesignInput &in, std::string &reason)
{
    if (column.Real)
        return ReadCsvNumber(text, dialect, in.*column.Real, reason);
    return ReadCsvWhole(text, in.*column.Whole, reason);
}

} // namespace

const InputColumn *ReadInputs(const ColumnPositions &columns,
                              const std::vector<std::string_view> &fields, CsvDialect dialect,
                              DesignInput &in, std::string &scratch, std::string &reason)
{
    for (const auto &[position, column] : columns)
        if (!ReadColumn(*column, CsvFieldValue(fields[position], scratch), dialect, in, reason))
            return column;
    return nullptr;
}

void AppendPassedFields(const std::vector<std::string_view> &fields, std::size_t count,
                        CsvDialect dialect, std::string &line, std::string &scratch)
{
    float number = 0.0f;
    std::string reason;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            line += dialect.Separator;
        const std::string_view value = CsvFieldValue(fields[i], scratch);
        if (CsvLooksLikeFormula(value) && !ReadCsvNumber(value, dialect, number, reason))
            AppendCsvField(line, value, dialect);
        else
            line += fields[i];
    }
}

void AppendResults(const DesignResult &result, CsvDialect dialect, std::string &line)
{
    for (const float value :
         {result.SoilModulus, result.TrafficLoad, result.TotalLoad, result.InitialDeflection,
          result.LongTermDeflection, result.PmaxCohesive, result.PmaxLoose}) {
        line += dialect.Separator;
        AppendCsvNumber(line, value, dialect);
    }
    for (const bool flag : {result.InitialExceeded, result.LongTermExceeded,
                            result.CohesiveExceeded, result.LooseExceeded}) {
        line += dialect.Separator;
        line += flag ? '1' : '0';
    }
}
