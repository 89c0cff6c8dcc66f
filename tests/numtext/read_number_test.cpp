/*
 * Pins down how text becomes a number: the forms ReadNumber takes, its exponent and range limits,
 * its rounding, and the wording when it refuses. Errors are compared as full messages, which
 * FloatMessage builds and ReadError fetches. ReadNumber cases run under both separators, while
 * ReadInteger takes no separator and has stricter rules of its own.
 */
#include "localize.h"
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

// The text is quoted as passed in, blanks included, so the comparison also proves that the message
// carries the untrimmed input.
std::string FloatMessage(const std::string &text)
{
    return "'" + text + "' is not a valid floating point value";
}

// Runs ReadNumber and returns the message of the conversion error, or "" when it read.
std::string ReadError(const std::string &text, char sep)
{
    // The value read is dropped here; an exception other than EConvertError goes through and fails
    // the calling test.
    try {
        ReadNumber(text, sep);
    } catch (const EConvertError &error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ReadNumber, AcceptsTheFullSyntax)
{
    struct Case {
        const char *text;
        long double value;
    };
    // A separator may stand without digits: "," and ",E5" both read as 0, whereas "E5" with
    // neither is refused further down. An exponent mark without digits changes nothing, so "1E"
    // and "1e-" read as 1.
    const Case cases[] = {
        {"7", 7.0L},
        {" 7 ", 7.0L},
        {"   +7,25   ", 7.25L},
        {"-12,5", -12.5L},
        {"0,1", 0.1L}, // correctly rounded in extended precision, not via double
        {"5,", 5.0L},
        {",5", 0.5L},
        {"-,5", -0.5L},
        {",", 0.0L},
        {",E5", 0.0L},
        {"007", 7.0L},
        {"1E", 1.0L},
        {"1e-", 1.0L},
        {"1,5e1", 15.0L},
        {"1,5E+1", 15.0L},
        {"1,5E-1", 0.15L},
        {"25E-1 ", 2.5L},
        {"1E499", 1E499L},
        {"1E0499", 1E499L},
        {"-2,5E4000", -2.5E4000L},
        {"1,18973149535723176502E4932", 1.18973149535723176502E4932L}, // largest extended
        {"1E-4930", 1E-4930L},
    };
    for (char sep : kSeparators) {
        for (const Case &c : cases) {
            const std::string text = Localize(c.text, sep);
            SCOPED_TRACE(std::string("sep '") + sep + "' text '" + text + "'");
            EXPECT_EQ(ReadNumber(text, sep), ExtendedOf(c.value));
        }
    }
}

TEST(ReadNumber, TakesExponentDigitsUpTo500)
{
    // 499 takes a fourth digit (4999) and overflows; 500 stops and leaves the next digit over.
    for (char sep : kSeparators) {
        // The negative exponents tell the two failures apart: 1E-4999 is read whole and underflows
        // to 0 without error, while 1E-5000 stops after 500 and fails on the leftover 0, however
        // small its value.
        SCOPED_TRACE(std::string("sep '") + sep + "'");
        EXPECT_EQ(ReadNumber("1E500", sep), ExtendedOf(1E500L));
        EXPECT_EQ(ReadNumber("1E-500", sep), ExtendedOf(1E-500L));
        EXPECT_EQ(ReadNumber("1E-4999", sep), ExtendedOf(0.0L));
        EXPECT_EQ(ReadError("1E4999", sep), FloatMessage("1E4999"));
        EXPECT_EQ(ReadError("1E5000", sep), FloatMessage("1E5000"));
        EXPECT_EQ(ReadError("1E-5000", sep), FloatMessage("1E-5000"));
        EXPECT_EQ(ReadError("1E5001", sep), FloatMessage("1E5001"));
    }
}

TEST(ReadNumber, ReadsLongMantissasExactly)
{
    // The long runs of zeros and the exponent cancel out: 10^4000 times 10^-4000, and 10^-4001
    // times 10^4001, both have to give exactly 1. Neither the digit count nor an intermediate
    // power may cost precision.
    const std::string zeros(4000, '0');
    const std::string thirds(4000, '3');
    for (char sep : kSeparators) {
        SCOPED_TRACE(std::string("sep '") + sep + "'");
        EXPECT_EQ(ReadNumber("1" + zeros + "E-4000", sep), ExtendedOf(1.0L));
        EXPECT_EQ(ReadNumber(std::string(1, sep) + zeros + "1E4001", sep), ExtendedOf(1.0L));
        EXPECT_EQ(ReadNumber(std::string(1, sep) + thirds, sep),
                  ExtendedOf(0.333333333333333333333333L));
        EXPECT_EQ(ReadNumber(zeros + "12" + sep + "5", sep), ExtendedOf(12.5L));
        // A digit far beyond the 64-bit mantissa still decides a tie: 1 + 2^-64 lies halfway.
        const std::string halfway = std::string("1") + sep + "0000000000000000000" +
                                    "542101086242752217003726400434970855712890625";
        // Extended numbers just above 1 are 2^-63 apart. The exact tie goes to the even mantissa,
        // which is 1; a single nonzero digit 4000 places further on has to tip the result to 1 +
        // 2^-63.
        EXPECT_EQ(ReadNumber(halfway, sep), ExtendedOf(1.0L));
        EXPECT_EQ(ReadNumber(halfway + zeros + "1", sep), ExtendedOf(1.0L + 0x1p-63L));
    }
}

TEST(ReadNumber, RejectsOtherTextsWithTheTextInTheMessage)
{
    // Tabs and the no-break space are not trimmed as plain blanks are. "9E4932" is well formed but
    // exceeds the largest extended value, and it gets the same message as bad syntax.
    const char *const texts[] = {
        "",    " ",     "\t7",   "7\t",       "7 m",    "+",       "-",      "E5",   "e5",
        "+E5", "1,2,3", "1,2.3", "1 000",     "--1",    "+-1",     "1E+-5",  "1E5E", "0x10",
        "inf", "nan",   "1,5 E", "7\xC2\xA0", "9E4932", "-9E4932", "1E4933",
    };
    for (char sep : kSeparators) {
        for (const char *raw : texts) {
            const std::string text = Localize(raw, sep);
            SCOPED_TRACE(std::string("sep '") + sep + "' text '" + text + "'");
            EXPECT_EQ(ReadError(text, sep), FloatMessage(text));
        }
    }
}

TEST(ReadNumber, DoesNotEndTheTextAtANul)
{
    // The explicit length 2 keeps the NUL in the string; from the literal alone it would be "7",
    // which reads without error.
    EXPECT_THROW(ReadNumber(std::string("7\0", 2), ','), EConvertError);
}

TEST(ReadNumber, ArbitraryTextsReadOrFailCleanly)
{
    // Texts from the characters a number is made of and a few that are not.
    const std::string alphabet = " +-0123456789,.eE\t\xff";
    // A fixed seed repeats the same texts on every run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(12345);
    // Both bounds are inclusive, hence the - 1; an index equal to size() would pick the
    // terminating NUL.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        for (char sep : kSeparators) {
            // Two outcomes are allowed: a finite number, or EConvertError naming this text. An
            // overflow that came back as infinity would fail here.
            try {
                EXPECT_TRUE(IsFinite(ReadNumber(text, sep))) << text;
            } catch (const EConvertError &error) {
                EXPECT_EQ(error.what(), FloatMessage(text));
            }
        }
    }
}

TEST(ReadNumber, StoredInSingleOverflowsOrBecomesZero)
{
    for (char sep : kSeparators) {
        SCOPED_TRACE(std::string("sep '") + sep + "'");
        // 1E50 is an ordinary extended value, so the overflow arises in StoreSingle and not in the
        // reader. 1E-50 lies below the smallest float denormal and becomes 0 silently.
        EXPECT_THROW(StoreSingle(ReadNumber("1E50", sep)), EOverflow);
        EXPECT_EQ(StoreSingle(ReadNumber("1E-50", sep)), 0.0f);
        EXPECT_EQ(StoreSingle(ReadNumber(Localize("12,5", sep), sep)), 12.5f);
    }
}

TEST(ReadInteger, ReadsWholeNumbers)
{
    struct Case {
        const char *text;
        int value;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    const Case cases[] = {
        {"80", 80},
        {"  75", 75},
        {"+5", 5},
        {"-12", -12},
        {"0090", 90},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInteger(c.text), c.value);
    }
}

TEST(ReadInteger, RejectsOtherTextsWithTheTextInTheMessage)
{
    // Leading blanks pass but a trailing one is refused, unlike in ReadNumber. The last three lie
    // outside the range of int and have to fail, not wrap around.
    const char *const texts[] = {
        "",    " ",    "80 ",        "8,0",         "8.0",
        "-",   "+",    "+-5",        "-+5",         "0x50",
        "80a", "\t80", "2147483648", "-2147483649", "99999999999999999999",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        try {
            ReadInteger(text);
            // Reached only when nothing was thrown; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}
