#include "localize.h"
#include "numtext/decimal.h"
#include "numtext/extended.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{

struct Case {
    long double value;
    int precision;
    int decimals;
    const char *text;  // comma separator
    long double shown; // the value the text reads back as
};

template <std::size_t N> void CheckCases(const Case (&cases)[N])
{
    for (char sep : kSeparators) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string("sep '") + sep + "' expected '" + c.text + "' P " +
                         std::to_string(c.precision) + " D " + std::to_string(c.decimals));
            const std::string text = FormatFixed(ExtendedOf(c.value), c.precision, c.decimals, sep);
            EXPECT_EQ(text, Localize(c.text, sep));
            EXPECT_EQ(ReadNumber(text, sep), ExtendedOf(c.shown));
        }
    }
}

} // namespace

TEST(FormatFixed, WorkedResults)
{
    const Case cases[] = {
        {8.0L, 4, 2, "8,00", 8.0L},
        {500.0L, 5, 1, "500,0", 500.0L},
        {1150.0L, 4, 0, "1150", 1150.0L},
        {-2.0L, 4, 2, "-2,00", -2.0L},
        {0.125L, 4, 2, "0,13", 0.13L},
        {0.005L, 4, 2, "0,01", 0.01L},
        {-0.001L, 4, 2, "0,00", 0.0L},
        {1234.567L, 4, 2, "1235,00", 1235.0L},
        {633.333L, 4, 2, "633,30", 633.3L},
        {5000.0L, 4, 3, "5000,000", 5000.0L},
        {12345.678L, 4, 2, "1,235E4", 12350.0L},
        {250000.0L, 4, 2, "2,5E5", 250000.0L},
        {99999.0L, 4, 2, "1E5", 100000.0L},
        {19000.0L, 4, 3, "1,9E4", 19000.0L},
        {-12345.0L, 4, 2, "-1,235E4", -12350.0L},
    };
    CheckCases(cases);
}

TEST(FormatFixed, RoundsAtEighteenDigitsThenAtTheKeptDigits)
{
    const Case cases[] = {
        {0.0L, 4, 2, "0,00", 0.0L},
        {-0.0L, 4, 2, "0,00", 0.0L},
        {2.675L, 4, 2, "2,68", 2.68L},    // just below the half in binary
        {1.0005L, 5, 3, "1,001", 1.001L}, // likewise
        {9.996L, 4, 2, "10,00", 10.0L},   // carry lengthens the integer part
        {999.96L, 4, 2, "1000,00", 1000.0L},
        {9999.6L, 4, 2, "1E4", 10000.0L}, // carry pushes it into exponent form
        {0.5L, 4, 0, "1", 1.0L},          // nothing kept, the dropped 5 rounds up
        {-0.5L, 4, 0, "-1", -1.0L},
        {0.49L, 4, 0, "0", 0.0L},
        {-0.4L, 4, 0, "0", 0.0L},
        {0.004L, 4, 2, "0,00", 0.0L},   // rounded to nothing: no digits kept
        {-0.0009L, 4, 2, "0,00", 0.0L}, // one digit short of the decimals: no rounding up
        {1E-30L, 4, 2, "0,00", 0.0L},   // far below the decimals
        {1E-5L, 4, 18, "0,000010000000000000", 1E-5L},
        {-0.012356L, 3, 5, "-0,01240", -0.0124L}, // precision caps the decimals
        {0.123456789L, 18, 18, "0,123456789000000000", 0.123456789L},
        {123456789012345678.0L, 18, 0, "123456789012345678", 123456789012345678.0L},
        {1234567890123456789.0L, 18, 2, "1,23456789012345679E18", 1.23456789012345679E18L},
        {1E300L, 4, 2, "1E300", 1E300L},
        {-1.5E4000L, 4, 2, "-1,5E4000", -1.5E4000L},
    };
    CheckCases(cases);
}

// The digits FormatFixed(value, 18, 18) shows of the value's 18: below 1 only 18 decimals,
// the first digit dropped rounding the rest half up.
std::string KeptDigits(const DecimalDigits &decimal)
{
    std::string digits = decimal.digits;
    const auto kept = static_cast<std::size_t>(std::min(18, 18 + decimal.exponent));
    if (digits.size() <= kept)
        return digits;
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    while (up && !digits.empty() && digits.back() == '9')
        digits.pop_back();
    if (up && digits.empty())
        digits = "1";
    else if (up)
        ++digits.back();
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// A double's 18 digits come from the standard library, any other value's from our own exact
// conversion: both must round to nearest with ties to even. 12345 + k / 2^14 has 19 significant
// digits ending in 5, an exact tie at the 18th.
TEST(FormatFixed, DoublesRoundTiesToEvenAtEighteenDigits)
{
    const Case cases[] = {
        {12345.0L + 1.0L / 16384, 18, 13, "12345,0000610351562", 12345.0000610351562L},
        {12345.0L + 3.0L / 16384, 18, 13, "12345,0001831054688", 12345.0001831054688L},
        {-(12345.0L + 3.0L / 16384), 18, 13, "-12345,0001831054688", -12345.0001831054688L},
        {12345.0L + 1.0L / 16384, 18, 14, "12345,00006103515620", 12345.0000610351562L},
    };
    CheckCases(cases);
    // The same 18 digits from both, for doubles from 2^-8 to 2^52 with every bit of the
    // mantissa in play: integers scaled for the common range, the standard library outside it.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 40000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t exponent = 1015 + (state >> 58) % 60;
        const double value = std::bit_cast<double>((exponent << 52) | (state & 0xFFFFFFFFFFFFFu));
        SCOPED_TRACE(value);
        std::string digits;
        for (const char c : FormatFixed(value, 18, 18, '.'))
            if (c != '.')
                digits += c;
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        EXPECT_EQ(digits, KeptDigits(ExtendedToDecimal(BitsOf(Extended(value)), 18)));
    }
}

TEST(FormatFixed, LimitsPrecisionAndDecimals)
{
    const Case cases[] = {
        {123.0L, 1, 0, "1,2E2", 120.0L}, // precision below 2 counts as 2
        {123.0L, -5, 1, "1,2E2", 120.0L},
        {1.0L / 3.0L, 30, 30, "0,333333333333333333", 0.333333333333333333L}, // 18 and 18
        {2.5L, 4, -3, "3", 3.0L}, // negative decimals count as 0
    };
    CheckCases(cases);
}

TEST(FormatFixed, WritesInfinitiesAndNaNAsWords)
{
    EXPECT_EQ(FormatFixed(ExtendedOf(std::numeric_limits<long double>::infinity()), 4, 2, ','),
              "INF");
    EXPECT_EQ(FormatFixed(ExtendedOf(-std::numeric_limits<long double>::infinity()), 4, 2, ','),
              "-INF");
    EXPECT_EQ(FormatFixed(ExtendedOf(std::numeric_limits<long double>::quiet_NaN()), 4, 2, ','),
              "NAN");
}
