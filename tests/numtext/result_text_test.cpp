#include "localize.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

// Each result keeps its own significant digits: a tie rounds away from zero for all three, and
// the admissible loads keep one digit more than the load and the deflections.
TEST(FormatResult, EachQuantityWithItsDigits)
{
    const struct {
        ResultQuantity quantity;
        long double value;
        const char *text; // comma separator
    } cases[] = {
        {ResultQuantity::Load, 2.125L, "2,13"},
        {ResultQuantity::Deflection, 2.125L, "2,13"},
        {ResultQuantity::AdmissibleLoad, 2.125L, "2,13"},
        {ResultQuantity::Deflection, 633.333L, "633,30"},
        {ResultQuantity::AdmissibleLoad, 633.333L, "633,33"},
        {ResultQuantity::Load, 12345.678L, "1,235E4"},
        {ResultQuantity::AdmissibleLoad, 12345.678L, "12346,00"},
    };
    for (char sep : kSeparators)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " sep " + sep);
            EXPECT_EQ(FormatResult(c.quantity, ExtendedOf(c.value), sep), Localize(c.text, sep));
        }
}
