#include "engine/plausibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Change = std::function<void(DesignInput &)>;

std::string Fields(const std::vector<InputRemark> &remarks)
{
    std::string fields;
    for (const InputRemark &remark : remarks)
        (fields += fields.empty() ? "" : " ") += remark.Field;
    return fields;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(Plausibility, TheWindowsStartCaseIsPossibleAndInRange)
{
    EXPECT_FALSE(FindImpossibleInput(DesignInput{}));
    EXPECT_EQ(Fields(FindInputsOutsideWindowRanges(DesignInput{})), "");
}

TEST(Plausibility, NamesTheFirstImpossibleInput)
{
    const struct {
        Change change;
        const char *field;
        std::string reason;
    } cases[] = {
        {[](DesignInput &in) { in.DiameterMm = -500; }, "DiameterMm", "must be greater than 0"},
        {[](DesignInput &in) { in.DiameterMm = 0; }, "DiameterMm", "must be greater than 0"},
        {[](DesignInput &in) { in.UnitWeight2 = -19; }, "UnitWeight2", "must be greater than 0"},
        {[](DesignInput &in) { in.UnitWeight1 = 0; }, "UnitWeight1", "must be greater than 0"},
        {[](DesignInput &in) { in.Level1 = 0.5f; }, "Level1",
         "above ground level (levels are negative below ground)"},
        {[](DesignInput &in) { in.Level3 = -3; }, "Level3",
         "above Level2 (each layer's bottom lies below the one over it)"},
        {[](DesignInput &in) { in.Level2 = -1; }, "Level2",
         "above Level1 (each layer's bottom lies below the one over it)"},
        {[](DesignInput &in) { in.SN = -1; }, "SN", "must be 0 or more"},
        {[](DesignInput &in) { in.SN = -0.001f; }, "SN", "must be 0 or more"},
        {[](DesignInput &in) { in.InstallationFactor = -0.5f; }, "InstallationFactor",
         "must be 0 or more"},
        {[](DesignInput &in) { in.BeddingFactor = -1; }, "BeddingFactor", "must be 0 or more"},
        {[](DesignInput &in) { in.SafetyFactor = 0; }, "SafetyFactor", "must be greater than 0"},
        {[](DesignInput &in) { in.ShortLimit = 0; }, "ShortLimit", "must be greater than 0"},
        {[](DesignInput &in) { in.LongLimit = -15; }, "LongLimit", "must be greater than 0"},
        {[](DesignInput &in) { in.WaterLevel = NAN; }, "WaterLevel", "not a finite number"},
        {[](DesignInput &in) { in.Level2 = -kInf; }, "Level2", "not a finite number"},
        {[](DesignInput &in) { in.Layers = 0; }, "Layers", "must be 1, 2 or 3"},
        {[](DesignInput &in) { in.Compaction = 82; }, "Compaction", "must be 75, 80, 85 or 90"},
        {[](DesignInput &in) { in.TrafficClass = 3; }, "TrafficClass", "must be 0, 1 or 2"},
        // The first in field order is named.
        {[](DesignInput &in) { in.SN = -1, in.DiameterMm = -1, in.UnitWeight3 = -1; },
         "UnitWeight3", "must be greater than 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        DesignInput in;
        c.change(in);
        const std::optional<InputRemark> remark = FindImpossibleInput(in);
        ASSERT_TRUE(remark);
        EXPECT_STREQ(remark->Field, c.field);
        EXPECT_EQ(remark->Reason, c.reason);
    }
}

// The calculation reads no level or unit weight of a layer not in use, so neither counts; values
// that are merely unusual (water above ground, a zero addition, a boundary level with the one
// over it) are possible.
TEST(Plausibility, AcceptsWhatAPipeCanHave)
{
    const Change cases[] = {
        [](DesignInput &in) { in.Layers = 1, in.Level2 = 5, in.UnitWeight3 = -1; },
        [](DesignInput &in) { in.Layers = 2, in.Level3 = NAN, in.UnitWeight3 = 0; },
        [](DesignInput &in) { in.WaterLevel = 3; },
        [](DesignInput &in) { in.InstallationFactor = 0, in.BeddingFactor = 0; },
        [](DesignInput &in) { in.Level2 = -2; },
        [](DesignInput &in) { in.Level1 = 0; },
        [](DesignInput &in) { in.DiameterMm = 5000, in.SN = 1000, in.Level3 = -30; },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        DesignInput in;
        cases[i](in);
        const std::optional<InputRemark> remark = FindImpossibleInput(in);
        EXPECT_FALSE(remark) << remark->Field << ": " << remark->Reason;
    }
}

TEST(Plausibility, ListsInputsOutsideTheWindowsRanges)
{
    const struct {
        Change change;
        std::string fields;
    } cases[] = {
        {[](DesignInput &in) { in.DiameterMm = 32, in.SN = 100, in.ShortLimit = 30; }, ""},
        {[](DesignInput &in) { in.LongLimit = 50, in.UnitWeight1 = 2, in.UnitWeight2 = 40; }, ""},
        {[](DesignInput &in) { in.SN = 0.1f, in.ShortLimit = 0.5f, in.LongLimit = 0.5f; }, ""},
        {[](DesignInput &in) { in.Level3 = -10, in.WaterLevel = 0; }, ""},
        {[](DesignInput &in) { in.DiameterMm = 31.9f; }, "DiameterMm"},
        {[](DesignInput &in) { in.DiameterMm = 1901; }, "DiameterMm"},
        {[](DesignInput &in) { in.SN = 0.09f; }, "SN"},
        {[](DesignInput &in) { in.SN = 0; }, "SN"},
        {[](DesignInput &in) { in.SN = 100.5f; }, "SN"},
        {[](DesignInput &in) { in.UnitWeight3 = 1.5f, in.UnitWeight1 = 41; },
         "UnitWeight1 UnitWeight3"},
        {[](DesignInput &in) { in.ShortLimit = 31, in.LongLimit = 0.4f; }, "ShortLimit LongLimit"},
        {[](DesignInput &in) { in.LongLimit = 30.5f; }, ""},
        {[](DesignInput &in) { in.Level3 = -10.5f, in.WaterLevel = -12; }, "Level3 WaterLevel"},
        {[](DesignInput &in) { in.WaterLevel = 0.5f; }, "WaterLevel"},
        {[](DesignInput &in) { in.Layers = 1, in.UnitWeight2 = 90, in.Level3 = -20; }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        DesignInput in;
        c.change(in);
        ASSERT_FALSE(FindImpossibleInput(in));
        EXPECT_EQ(Fields(FindInputsOutsideWindowRanges(in)), c.fields);
    }
}

// A caller that looks at a design's own inputs once and at each case's placement per case must
// find what the whole check finds, in the same order.
TEST(Plausibility, TheCheckInPartsIsTheWholeCheck)
{
    const Change cases[] = {
        [](DesignInput &) {},
        [](DesignInput &in) { in.UnitWeight3 = 1.5f, in.UnitWeight1 = 41, in.WaterLevel = -12; },
        [](DesignInput &in) { in.Level3 = -10.5f, in.SN = 0, in.LongLimit = 0.4f; },
        [](DesignInput &in) { in.Layers = 1, in.Level1 = -0.3f, in.DiameterMm = 1901; },
        [](DesignInput &in) { in.UnitWeight2 = 50, in.ShortLimit = 31, in.DiameterMm = 20; },
        [](DesignInput &in) { in.Level2 = -1, in.SN = -1; },
        [](DesignInput &in) { in.SN = -1, in.UnitWeight2 = 90; },
        [](DesignInput &in) { in.WaterLevel = NAN, in.Compaction = 82; },
        [](DesignInput &in) { in.TrafficClass = 3, in.LongLimit = 0; },
        [](DesignInput &in) { in.Layers = 4; },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        DesignInput in;
        cases[i](in);
        std::optional<InputRemark> parts = FindImpossiblePlacement(in);
        if (!parts)
            parts = FindImpossiblePipeOrLimit(in);
        const std::optional<InputRemark> whole = FindImpossibleInput(in);
        ASSERT_EQ(bool(parts), bool(whole));
        if (!whole)
            continue;
        EXPECT_STREQ(parts->Field, whole->Field);
        EXPECT_EQ(parts->Problem, whole->Problem);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        DesignInput in;
        cases[i](in);
        if (in.Layers < 1 || in.Layers > 3)
            continue; // the ranges are listed for possible cases only
        std::vector<InputRemark> soil, placement;
        AddInputsOutsideWindowRanges(in, soil, RangeScope::Soil);
        AddInputsOutsideWindowRanges(in, placement, RangeScope::Placement);
        std::vector<InputRemark> parts = soil;
        AddInputsOutsideWindowRanges(in, parts, RangeScope::Pipe);
        EXPECT_EQ(Fields(parts), Fields(FindInputsOutsideWindowRanges(in)));
        std::erase_if(soil, [](const InputRemark &r) {
            return std::string_view(r.Field).starts_with("UnitWeight");
        });
        EXPECT_EQ(Fields(placement), Fields(soil));
    }
}

// The window keeps the lowest boundary, in whole cm, at least the diameter in cm plus 10 cm below
// ground. Every depth its scale can show is marked exactly when the window would have moved it.
TEST(Plausibility, MarksLessSoilOverThePipeThanTheWindowKeeps)
{
    for (const float diameter : {32.0f, 110.0f, 500.0f, 600.0f, 1234.5f, 1900.0f}) {
        for (int layers = 1; layers <= 3; ++layers) {
            for (int cm = 1; cm <= 1000; ++cm) {
                DesignInput in;
                in.Layers = layers;
                in.DiameterMm = diameter;
                in.Level1 = layers == 1 ? static_cast<float>(-cm / 100.0L) : -0.01f;
                in.Level2 = layers == 2 ? static_cast<float>(-cm / 100.0L) : -0.01f;
                in.Level3 = static_cast<float>(-cm / 100.0L);
                const bool windowMoves = cm < static_cast<float>(diameter * 0.1L) + 10.0L;
                const std::vector<InputRemark> remarks = FindInputsOutsideWindowRanges(in);
                const bool marked =
                    !remarks.empty() && remarks.front().Reason.find("0.1 m") != std::string::npos;
                ASSERT_EQ(marked, windowMoves) << diameter << " mm, " << cm << " cm";
            }
        }
    }
}

// A pipe type whose SN is not yet derived is computed, and its remark says what SN 0 means.
TEST(Plausibility, MarksAnSnNotYetDerived)
{
    DesignInput in;
    in.SN = 0;
    ASSERT_FALSE(FindImpossibleInput(in));
    const std::vector<InputRemark> remarks = FindInputsOutsideWindowRanges(in);
    ASSERT_EQ(Fields(remarks), "SN");
    EXPECT_NE(remarks[0].Reason.find("not yet derived"), std::string::npos) << remarks[0].Reason;
}

TEST(Plausibility, RefusesPositionsNoPipeCanHave)
{
    const struct {
        double metres;
        bool possible;
    } cases[] = {{0, true},       {-11034, true},     {100000, true},
                 {-100000, true}, {100000.01, false}, {1e39, false},
                 {-1e300, false}, {HUGE_VAL, false},  {NAN, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(FindImpossiblePosition(c.metres) == InputProblem::None, c.possible);
    }
}
