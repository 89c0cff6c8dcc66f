/*
 * Checks the two helpers on raw field text: which character NormalizeDecimal swaps for the
 * separator, and which text counts as empty. The table is written for the comma and passes through
 * Localize, so both separators run the same cases.
 */
#include "localize.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

TEST(NormalizeDecimal, TurnsOnlyTheFirstOtherCharacterIntoTheSeparator)
{
    struct Case {
        const char *text;
        const char *normalized;
    };
    const Case
        cases[] =
            {
                {"12.5", "12,5"}, {"1.2.3", "1,2.3"}, {"12,5", "12,5"}, {"1,5.5", "1,5,5"},
                {"", ""},         {"abc", "abc"},     {".", ","},       {"-.5", "-,5"},
                {"ż.ó", "ż,ó"}, // multi-byte letters around it stay intact
            };
    // Input and expectation are both localized: under the full stop "1.2.3" becomes "1,2,3" and
    // has to give "1.2,3".
    for (char sep : kSeparators) {
        for (const Case &c : cases) {
            const std::string text = Localize(c.text, sep);
            SCOPED_TRACE(std::string("sep '") + sep + "' text '" + text + "'");
            EXPECT_EQ(NormalizeDecimal(text, sep), Localize(c.normalized, sep));
        }
    }
}

TEST(NormalizeDecimal, CommaCorrectionBecomesFullStopUnderFullStopSeparator)
{
    EXPECT_EQ(NormalizeDecimal("0,5", '.'), "0.5");
    EXPECT_DOUBLE_EQ(static_cast<double>(ReadNumber(NormalizeDecimal("0,5", '.'), '.')), 0.5);
}

TEST(IsEmptyField, OnlyTheEmptyTextIsEmpty)
{
    EXPECT_TRUE(IsEmptyField(""));
    EXPECT_FALSE(IsEmptyField(" "));
    EXPECT_FALSE(IsEmptyField("0"));
}
