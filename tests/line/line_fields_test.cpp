// The table of a reach's overridable fields: every row names its own field, has a key, a name
// and a title, and reaches that field and no other.
#include "line/line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <variant>

using namespace sewer;

namespace
{

TEST(ReachFields, EveryRowNamesItsFieldWithAKeyAndATitle)
{
    std::set<std::string> keys;
    for (std::size_t i = 0; i < ReachFields.size(); ++i) {
        const ReachFieldInfo &info = ReachFields[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<std::size_t>(info.Field), i);
        ASSERT_NE(info.Key, nullptr);
        ASSERT_NE(info.NamePl, nullptr);
        ASSERT_NE(info.TitlePl, nullptr);
        EXPECT_STRNE(info.NamePl, "");
        EXPECT_STRNE(info.TitlePl, "");
        EXPECT_TRUE(keys.insert(info.Key).second) << info.Key << " twice";
        EXPECT_EQ(FindReachField(info.Key), &info);
        ReachDesign design;
        const FieldPlace place = info.Place(design);
        const bool whole =
            std::holds_alternative<int *>(place) || std::holds_alternative<bool *>(place);
        EXPECT_EQ(info.Whole, whole) << info.Key;
    }
}

// Each field set to a value no field has at the start changes that field alone.
TEST(ReachFields, SettingAFieldChangesItAndNoOther)
{
    for (const ReachFieldInfo &info : ReachFields) {
        SCOPED_TRACE(info.Key);
        const ReachDesign before;
        ReachDesign after = before;
        const double value = info.Field == ReachField::HasWater ? 1.0 : 7.0;
        SetFieldValue(after, info.Field, value);
        for (const ReachFieldInfo &other : ReachFields) {
            if (other.Field == info.Field)
                EXPECT_EQ(FieldValue(after, other.Field), value);
            else
                EXPECT_EQ(FieldValue(after, other.Field), FieldValue(before, other.Field))
                    << other.Key;
        }
    }
}

// Overrides held only for the fields written to must still act as one value per field: written
// in any order, each field reads back its own value and every other field nothing, and a field
// written and cleared again is the same as one never written.
TEST(ReachOverrides, ActsAsOneValuePerField)
{
    const std::size_t order[] = {23, 0, 12, 5, 22, 1, 19, 9};
    ReachOverrides overrides;
    for (const std::size_t field : order)
        overrides[field] = 100.0 + static_cast<double>(field);
    const ReachOverrides &held = overrides;
    for (std::size_t field = 0; field < kReachFieldCount; ++field) {
        SCOPED_TRACE(field);
        const bool written =
            std::find(std::begin(order), std::end(order), field) != std::end(order);
        EXPECT_EQ(held[field],
                  written ? std::optional(100.0 + static_cast<double>(field)) : std::nullopt);
    }

    ReachOverrides same;
    for (const std::size_t field : {9, 19, 1, 22, 5, 12, 0, 23})
        same[static_cast<std::size_t>(field)] = 100.0 + field;
    EXPECT_TRUE(overrides == same);
    same[7] = 1.0;
    EXPECT_FALSE(overrides == same);
    same[7] = std::nullopt;
    EXPECT_TRUE(overrides == same);
    EXPECT_TRUE(ReachOverrides{} == ReachOverrides{});
    EXPECT_EQ(ReachOverrides{}.SetFields(), 0u);
    std::uint32_t bits = 0;
    for (const std::size_t field : order)
        bits |= std::uint32_t{1} << field;
    EXPECT_EQ(held.SetFields(), bits);
    same[0] = std::nullopt;
    EXPECT_FALSE(overrides == same);
    EXPECT_EQ(same.SetFields(), bits & ~std::uint32_t{1});

    // A reference taken for a field sets that field, whatever was written before it.
    ReachOverrides byReference;
    std::optional<double> &last = byReference[20];
    last = 4.0;
    byReference[2] = 1.0;
    EXPECT_EQ(byReference[20], 4.0);
    EXPECT_EQ(byReference[2], 1.0);
}

} // namespace
