/*
 * Checks the conversions between CSV text and values in both directions. Raw fields, quotes
 * included, are turned into texts, real numbers and whole numbers, and a refusal must come with
 * its exact reason. Texts and numbers are also written and then read back through CsvReader, which
 * ties the writing and reading halves together: a change to quoting, to the guard against formulas
 * or to the decimal sign on one side has to be matched on the other.
 */
#include "csv/csv_reader.h"
#include "csv/csv_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

TEST(CsvText, FieldValues)
{
    // Blanks are trimmed outside quotes and kept inside them. A quote counts as quoting only as
    // the first character of the raw field: in the last case a blank comes first, so the blanks go
    // and the quotes stay as text.
    const struct {
        std::string raw;
        std::string value;
    } cases[] = {
        {"plain", "plain"},
        {" \t blanks trimmed \t", "blanks trimmed"},
        {"\"quoted\"", "quoted"},
        {"\" kept blanks \"", " kept blanks "},
        {"\"a,b\"\"c\"\"\"", "a,b\"c\""},
        {"\"two\nlines\"", "two\nlines"},
        {"rura 8\"", "rura 8\""},
        {"\"closed\"then", "closedthen"},
        {"\"open", "open"},
        {"", ""},
        {" \"x\" ", "\"x\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        std::string scratch;
        EXPECT_EQ(CsvFieldValue(c.raw, scratch), c.value);
    }
}

// Each dialect takes its own decimal separator only: "1.500" in a Polish spreadsheet may mean
// fifteen hundred, so it is refused rather than read as one and a half.
TEST(CsvText, ReadsNumbersInTheirDialect)
{
    // NaN marks a refusal and is tested with isnan, because it compares unequal even to itself.
    // Too small and too large differ: 1e-400 is accepted as 0, 1e999 is refused as out of range.
    const struct {
        std::string text;
        CsvDialect dialect;
        double value; // NaN: refused with `reason`
        std::string reason;
    } cases[] = {
        {"1.5", kCommaDialect, 1.5, ""},
        {" -2.25 ", kCommaDialect, -2.25, ""},
        {"+8e0", kCommaDialect, 8, ""},
        {"1e-400", kCommaDialect, 0, ""},
        {"1,5", kSemicolonDialect, 1.5, ""},
        {"-0,5E1", kSemicolonDialect, -5, ""},
        {",5", kSemicolonDialect, 0.5, ""},
        {"12", kSemicolonDialect, 12, ""},
        {"1,5", kCommaDialect, NAN, "'1,5' is not a number"},
        {"1.5", kSemicolonDialect, NAN, "'1.5' is not a number"},
        {"1,500,0", kSemicolonDialect, NAN, "'1,500,0' is not a number"},
        {"", kSemicolonDialect, NAN, "missing value"},
        {"inf", kCommaDialect, NAN, "'inf' is not a number"},
        {"1e999", kCommaDialect, NAN, "'1e999' is out of range"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0;
        std::string reason;
        EXPECT_EQ(ReadCsvNumber(c.text, c.dialect, value, reason), !std::isnan(c.value));
        if (!std::isnan(c.value)) {
            EXPECT_EQ(value, c.value);
        }
        // Checked for accepted numbers too, where the reason must still be empty. It has to come
        // before the float read below, which is given the same string.
        EXPECT_EQ(reason, c.reason);
        float single = 0;
        EXPECT_EQ(ReadCsvNumber(c.text, c.dialect, single, reason), !std::isnan(c.value));
    }
}

// Short decimals take a quicker way than the standard library's conversion; the value must be
// the same to the bit, in both types, for every form a table holds.
template <typename Real> void ExpectAsFromChars(const std::string &text)
{
    SCOPED_TRACE(text);
    Real expected{};
    // std::from_chars does not accept a leading plus sign, so the reference skips it. The text
    // must not be empty, since front() is called on it.
    const char *start = text.data() + (text.front() == '+');
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), expected);
    Real read{};
    std::string reason;
    const bool ok = ReadCsvNumber(text, kCommaDialect, read, reason);
    // Acceptance must agree as well as the value: the reference counts as a success only if it
    // used up the whole text. The check is fatal, so values are compared only when both sides
    // agree.
    ASSERT_EQ(ok, error == std::errc() && end == text.data() + text.size()) << reason;
    if (ok) {
        // -0.0 == 0.0 is true, so a lost minus sign on zero would pass the comparison of values
        // alone.
        EXPECT_EQ(std::signbit(read), std::signbit(expected));
        EXPECT_EQ(read, expected);
    }
}

TEST(CsvText, ShortDecimalsReadAsTheStandardLibraryReadsThem)
{
    const char *forms[] = {"0",
                           "-0",
                           "-0.0",
                           "00012.50",
                           "1.",
                           ".5",
                           "+2.25",
                           "999999",
                           "9999999",
                           "1234567.8",
                           "0.1",
                           "0.3",
                           "2.675",
                           "-0.80",
                           "1e5",
                           "0.0000001",
                           "1.0000000001",
                           "123456789012345",
                           "0.00000000000000000000001"};
    for (const char *form : forms) {
        ExpectAsFromChars<float>(form);
        ExpectAsFromChars<double>(form);
    }
    // A fixed seed gives the same 20000 texts in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift runs from 16 to 55 bits, which leaves numbers of 48 down to 9 bits and so
        // texts of at most 15 digits.
        const auto digits = std::to_string(state >> (16 + state % 40));
        // The point may fall anywhere, both ends included: "1234" becomes "0.1234" at 0, "12.34"
        // at 2 and stays without a point at 4.
        const std::size_t point = (state >> 8) % (digits.size() + 1);
        std::string text = (state & 1 ? "-" : "") + digits.substr(0, point);
        if (point < digits.size())
            text += (point == 0 ? "0." : ".") + digits.substr(point);
        ExpectAsFromChars<float>(text);
        ExpectAsFromChars<double>(text);
    }
}

// There is no dialect here: a whole number has no decimal sign, so both "3,0" and "3.0" are
// refused. An empty reason marks the cases that must succeed, and the value is compared only for
// those.
TEST(CsvText, ReadsWholeNumbers)
{
    const struct {
        std::string text;
        int value;
        std::string reason;
    } cases[] = {
        {" 3 ", 3, ""},
        {"-2", -2, ""},
        {"3,0", 0, "'3,0' is not a whole number"},
        {"3.0", 0, "'3.0' is not a whole number"},
        {"99999999999", 0, "'99999999999' is out of range"},
        {"", 0, "missing value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        std::string reason;
        EXPECT_EQ(ReadCsvWhole(c.text, value, reason), c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(reason, c.reason);
    }
}

// What the writer writes, the reader reads back as the same texts and values, in both dialects.
TEST(CsvText, WrittenFieldsReadBack)
{
    // Texts that a careless writer would change: separators of either dialect, quotes, line ends,
    // outer blanks that are trimmed unless quoted, and beginnings that look like formulas or like
    // the guard against them.
    const std::vector<std::string> texts = {"plain",      "a,b",        "a;b",
                                            "say \"hi\"", "rura 8\"",   "\"",
                                            "two\nlines", "cr\rlf\r\n", " Żwiry i pospółki",
                                            "trailing ",  "",           "1,5",
                                            "=1+2",       "-x",         "'=x",
                                            "''\tx",      "'plain",     "\rx"};
    const std::vector<double> numbers = {0.0, -0.0, 1.5, -2.25, 1e-300, 3.4e38, 6.2889066, 1500};
    for (const CsvDialect dialect : {kCommaDialect, kSemicolonDialect}) {
        SCOPED_TRACE(dialect.Separator);
        std::string line;
        for (const std::string &text : texts)
            AppendCsvField(line, text, dialect), line += dialect.Separator;
        for (const double number : numbers) {
            AppendCsvNumber(line, number, dialect), line += dialect.Separator;
            // Each number takes two fields, first as a double and then as a float.
            AppendCsvNumber(line, static_cast<float>(number), dialect), line += dialect.Separator;
        }
        // Without this the last separator would add an empty field and the count below would not
        // match.
        line.pop_back();
        std::istringstream in(line + "\r\n");
        CsvReader reader(in, dialect);
        ASSERT_TRUE(reader.Next());
        const std::vector<std::string_view> &fields = reader.Fields();
        ASSERT_EQ(fields.size(), texts.size() + 2 * numbers.size());
        std::string scratch, reason;
        // CsvTextValue must also take off the apostrophe the writer puts before a formula, so that
        // =1+2 comes back without it.
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(CsvTextValue(fields[i], scratch), texts[i]);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // Starts at 1, which is not among the numbers, so a read that leaves the variable
            // alone cannot pass.
            double wide = 1;
            float single = 1;
            // With 18 texts, number 2 (1.5) is at 18 + 2 * 2 = 22 as a double and at 23 as a
            // float.
            const std::size_t at = texts.size() + 2 * i;
            EXPECT_TRUE(ReadCsvNumber(fields[at], dialect, wide, reason)) << reason;
            EXPECT_TRUE(ReadCsvNumber(fields[at + 1], dialect, single, reason)) << reason;
            EXPECT_EQ(wide, numbers[i]);
            EXPECT_EQ(std::signbit(wide), std::signbit(numbers[i]));
            EXPECT_EQ(single, static_cast<float>(numbers[i]));
        }
        // The line breaks inside the quoted texts must not have split the line into more records.
        EXPECT_FALSE(reader.Next());
    }
}

// A text a spreadsheet would take for a formula is written so that it shows as text; anything
// else, a number in a text column included, as it stands.
TEST(CsvText, GuardsTextsThatLookLikeFormulas)
{
    // A guarded text gets one apostrophe and is quoted. A text that already has an apostrophe
    // before a formula sign gets another, so that taking one off restores it: '=x is written as
    // ''=x. An apostrophe before anything else needs no guard.
    const struct {
        std::string_view text;
        std::string_view written;
    } cases[] = {
        {"=1+2", "\"'=1+2\""},
        {"=HIPERŁĄCZE(\"x\")", "\"'=HIPERŁĄCZE(\"\"x\"\")\""},
        {"+48", "\"'+48\""},
        {"-K1", "\"'-K1\""},
        {"@A1", "\"'@A1\""},
        {"\tx", "\"'\tx\""},
        {"'=x", "\"''=x\""},
        {"'x", "'x"},
        {"K-1 =", "K-1 ="},
        {"", ""},
        {"'", "'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::string line;
        AppendCsvField(line, c.text, kSemicolonDialect);
        EXPECT_EQ(line, c.written);
    }
    // A number written as a number is not guarded, although it begins with a minus sign like the
    // text -K1 above.
    std::string line;
    AppendCsvNumber(line, -2.5, kSemicolonDialect);
    EXPECT_EQ(line, "-2,5");
}

TEST(CsvText, NumbersTakeTheDialectsDecimalSeparator)
{
    // The blanks are added by the test to keep the numbers apart. The floats must come out in
    // their shortest form, 6,2889066 without the extra digits of a double, and the exponent form
    // takes the decimal comma too.
    std::string line;
    AppendCsvNumber(line, 6.2889066f, kSemicolonDialect);
    line += ' ';
    AppendCsvNumber(line, 3.4e38f, kSemicolonDialect);
    line += ' ';
    AppendCsvNumber(line, 1500.0f, kSemicolonDialect);
    line += ' ';
    AppendCsvNumber(line, 0.5, kCommaDialect);
    EXPECT_EQ(line, "6,2889066 3,4e+38 1500 0.5");
}
