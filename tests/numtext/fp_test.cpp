/*
 * Exercises narrowing to float and checked division, where a bad result has to surface as an
 * exception and not as an infinity or NaN. MathError turns each call into its error message, so a
 * table row states either a value or a message.
 */
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Runs the call and returns the message of the floating-point error, or "" when none.
template <typename F> std::string MathError(F call)
{
    // Catches EMathError alone; another exception escapes to the test framework and fails the test
    // there.
    try {
        call();
    } catch (const EMathError &error) {
        return error.what();
    }
    return "";
}

const std::string kOverflow = "Floating point overflow";
const std::string kZeroDivide = "Floating point division by zero";
const std::string kInvalid = "Invalid floating point operation";

} // namespace

TEST(StoreSingle, RoundsToFloatAndTrapsOverflowAndNaN)
{
    struct Case {
        long double value;
        float stored;
        std::string error;
    };
    // FLT_MAX is 2^128 - 2^104, so adding 2^103 lands midway to 2^128. The row 1E20 below this sum
    // still has to store FLT_MAX.
    const long double halfUlpAboveMax = FLT_MAX + 0x1p103L; // ties to even: rounds up to 2^128
    const Case cases[] = {
        {0.1L, 0.1f, ""},
        {-2.5L, -2.5f, ""},
        {1E-50L, 0.0f, ""},
        {1E-40L, 1E-40f, ""}, // a float denormal, no error
        {FLT_MAX, FLT_MAX, ""},
        {halfUlpAboveMax - 1E20L, FLT_MAX, ""},
        {halfUlpAboveMax, 0.0f, kOverflow},
        {1E50L, 0.0f, kOverflow},
        {-1E50L, 0.0f, kOverflow},
        {kInf, 0.0f, kOverflow},
        {kNaN, 0.0f, kInvalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        float stored = 0.0f;
        EXPECT_EQ(MathError([&] { stored = StoreSingle(ExtendedOf(c.value)); }), c.error);
        // After a throw nothing was assigned, so the value is compared only where no error is
        // expected.
        if (c.error.empty()) {
            EXPECT_EQ(stored, c.stored);
        }
    }
}

TEST(CheckedDivide, DividesAndTrapsZeroDivisionInvalidAndOverflow)
{
    struct Case {
        long double numerator;
        long double denominator;
        long double quotient;
        std::string error;
    };
    // Zero by zero counts as invalid; the zero-divide message is expected for a nonzero numerator,
    // whatever the sign of the zero below it.
    const Case cases[] = {
        {6.0L, 3.0L, 2.0L, ""},
        {1.0L, 3.0L, 1.0L / 3.0L, ""},
        {0.0L, 5.0L, 0.0L, ""},
        {1E-4000L, 1E4000L, 0.0L, ""}, // underflow is no error
        {1.0L, 0.0L, 0.0L, kZeroDivide},
        {-1.0L, -0.0L, 0.0L, kZeroDivide},
        {0.0L, 0.0L, 0.0L, kInvalid},
        {kNaN, 1.0L, 0.0L, kInvalid},
        {1.0L, kNaN, 0.0L, kInvalid},
        {kInf, kInf, 0.0L, kInvalid},
        {1E4000L, 1E-4000L, 0.0L, kOverflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.numerator)) + " / " +
                     std::to_string(static_cast<double>(c.denominator)));
        long double quotient = 0.0L;
        EXPECT_EQ(MathError([&] {
                      quotient = LongDoubleOf(
                          CheckedDivide(ExtendedOf(c.numerator), ExtendedOf(c.denominator)));
                  }),
                  c.error);
        if (c.error.empty()) {
            EXPECT_EQ(quotient, c.quotient);
        }
    }
}
