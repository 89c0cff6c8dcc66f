// The table of a reach's overridable fields: every row names its own field, has a key, a name
// and a title, and reaches that field and no other.
#include "line/line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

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

} // namespace
