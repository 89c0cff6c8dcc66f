/*
 * Pins the engine's constant tables: one test checks the form of the names, one the full text of
 * chosen names, one selected numbers. Rows are addressed by fixed index, so inserting or
 * reordering rows can fail these tests though no value changed.
 */
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Copies pointers, not text, so a null name reaches the caller as null.
std::vector<const char *> AllNames()
{
    std::vector<const char *> names;
    for (const auto &row : SoilTypes)
        names.push_back(row.Name);
    for (const auto &row : InstallationTypes)
        names.push_back(row.Name);
    for (const auto &row : BeddingTypes)
        names.push_back(row.Name);
    for (const auto &row : PipeTypes)
        names.push_back(row.Name);
    for (const char *name : TrafficClassNames)
        names.push_back(name);
    return names;
}

} // namespace

// A row left out of an initializer list would leave a null name at the end of its table.
TEST(Tables, EveryNameIsPresentAndBeginsWithOneBlank)
{
    for (const char *name : AllNames()) {
        // Has to be fatal: the lines below read through the pointer.
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name);
        EXPECT_EQ(name[0], ' ');
        EXPECT_NE(name[1], ' ');
        // A name of one blank alone passes the check above, as its terminator is no blank; this
        // rejects it.
        EXPECT_NE(name[1], '\0');
    }
    for (const auto &row : SoilTypes)
        EXPECT_GT(row.UnitWeight, 0.0f) << row.Name;
}

TEST(Tables, NamesKeepTheirExactSpelling)
{
    const struct {
        const char *actual;
        const char *expected;
    } cases[] = {
        {SoilTypes[0].Name, " Żwiry i pospółki"},
        {SoilTypes[10].Name, " Gliny piaszczyste i cięzkie"},
        {SoilTypes[12].Name, " Gliny pylaste cieżkie"},
        {SoilTypes[15].Name, " Iły pylaste"},
        {InstallationTypes[2].Name, " Duże obciążenie ruchem oraz H<1,5m"},
        {BeddingTypes[7].Name, " Z nadzorem, z kamieniami, wyk. zwykłe"},
        {PipeTypes[0].Name, " Velkora®"},
        {PipeTypes[7].Name, " Inna"},
        {TrafficClassNames[2], " Ciężarowy"},
    };
    // std::string makes this compare characters; two plain pointers would compare addresses.
    for (const auto &c : cases)
        EXPECT_EQ(std::string(c.actual), c.expected);
}

TEST(Tables, ValuesThatTheCalculationAndPickersRelyOn)
{
    EXPECT_EQ(SoilTypes[1].UnitWeight, 18.5f);
    EXPECT_EQ(SoilTypes[15].UnitWeight, 18.0f);
    EXPECT_EQ(InstallationTypes[3].If, 0.5f);
    EXPECT_EQ(BeddingTypes[3].Bf, 5.0f);
    // Runs to the table's end, so a pipe type appended later must also have an SN of 0.
    for (std::size_t row = 4; row < PipeTypes.size(); ++row)
        EXPECT_EQ(PipeTypes[row].SN, 0.0f) << "row " << row;
    EXPECT_EQ(PipeTypes[6].E, PipeTypes[0].E);
    EXPECT_EQ(PipeTypes[6].ShortLimit, PipeTypes[0].ShortLimit);
    EXPECT_EQ(PipeTypes[1].E, 3200.0f);
    EXPECT_EQ(PipeTypes[1].ShortLimit, 8.0f);
    for (const auto &pipe : PipeTypes)
        EXPECT_EQ(pipe.LongLimit, 15.0f) << pipe.Name;

    EXPECT_EQ(TrafficFactors[2], 0.5f);
    // Compared exactly, so the f suffix matters: 0.7 as a double differs from 0.7f.
    EXPECT_EQ(TrafficFactors[3], 0.7f);
    EXPECT_EQ(TrafficFactors[11], 3.2f);
    EXPECT_EQ(TrafficFactors[20], 4.25f);
    EXPECT_EQ(TrafficFactorAbove10m, 4.5f);
    EXPECT_EQ(WheelLoads[1], 60.0f);
    EXPECT_EQ(WheelLoads[2], 120.0f);

    EXPECT_EQ(CompactionModuli[0].Compaction, 75);
    EXPECT_EQ(CompactionModuli[2].Compaction, 85);
    // In this row only the B values, 1280 and 880, tell dry from wet.
    EXPECT_EQ(CompactionModuli[2].DryA, CompactionModuli[2].WetA);
    EXPECT_EQ(CompactionModuli[2].DryB, 1280.0f);
    EXPECT_EQ(CompactionModuli[2].WetB, 880.0f);
    EXPECT_EQ(CompactionModuli[3].WetA, 190.0f);
}
