// The portable extended type held against the x87 hardware, bit for bit, on random and edge
// operands of every operation. Runs where long double is the x87 format (x86 with GCC or Clang).
#include "numtext/decimal.h"
#include "numtext/extended.h"
#include "numtext/numtext.h"
#include "numtext/wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#ifdef OBL_X87_LONG_DOUBLE

namespace
{

// Random cases per operation; fewer under the sanitizers (OBL_EXTENDED_CASES overrides).
int CaseCount()
{
    // The variable replaces the built-in count. A text that is no number gives 0, and the random
    // loops then run no cases; the decimal tests use a 200th of the count, so values below 200
    // leave them without cases too.
    if (const char *text = std::getenv("OBL_EXTENDED_CASES"))
        return std::atoi(text);
    return OBL_EXTENDED_CASES;
}

using Rng = std::mt19937_64;

std::string Show(ExtendedBits bits)
{
    char text[48];
    // Sign and exponent come first, then the significand: 1.0 prints as 3fff:8000000000000000.
    // With the terminating zero that is 22 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// Hard and Soft load the same bit pattern into the two types without any conversion, so a
// difference in a result comes from the operation under test and not from its operands.
long double Hard(ExtendedBits bits)
{
    return FromBits<long double>(bits);
}

SoftExtended Soft(ExtendedBits bits)
{
    return SoftExtended::FromBits(bits);
}

bool IsNaNBits(ExtendedBits bits)
{
    // The shift drops the explicit integer bit, which is set in infinity too.
    // 7fff:8000000000000000 leaves zero and is infinity, while 7fff:c000000000000000 leaves a bit
    // and is NaN.
    return (bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
}

// Same bits, or both NaN (whose payload is no part of the result).
::testing::AssertionResult SameBits(ExtendedBits soft, ExtendedBits hard)
{
    // Bits are compared rather than values, so that +0 and -0 count as different.
    if ((IsNaNBits(soft) && IsNaNBits(hard)) ||
        (soft.signExponent == hard.signExponent && soft.significand == hard.significand))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "portable " << Show(soft) << ", hardware " << Show(hard);
}

template <class T>::testing::AssertionResult SameIeee(T soft, T hard)
{
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    // isnan has to be asked first, because NaNs with different payloads have different bits. Bits
    // must match T in size, which limits this to 4-byte and 8-byte types.
    if ((std::isnan(soft) && std::isnan(hard)) ||
        std::bit_cast<Bits>(soft) == std::bit_cast<Bits>(hard))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "portable " << std::hexfloat << soft << ", hardware " << hard;
}

// Operands from every region that rounding treats apart: anywhere in the range, subnormals,
// short significands (exact results and ties), the edges of the range, special values.
ExtendedBits RandomOperand(Rng &rng)
{
    ExtendedBits bits;
    const std::uint16_t sign = (rng() & 1) ? 0x8000 : 0;
    // Bit 63 is the explicit integer bit of the format, which a normal number must have set. The
    // cases below that alter the significand either keep it, restore it or, for subnormals, clear
    // it on purpose.
    std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
    // Unless a case changes it, the exponent lies from 70 below to 69 above that of 1.0. Two such
    // operands are often close enough for their 64-bit significands to overlap in a sum, and
    // sometimes too far apart.
    int exponent = 16383 + static_cast<int>(rng() % 140) - 70;
    switch (rng() % 8) {
    case 0: // anywhere
        // The remainder stops at 0x7FFE, so this case yields no infinity or NaN. Exponent 0 can
        // occur together with a set bit 63.
        exponent = static_cast<int>(rng() % 0x7FFF);
        break;
    case 1: // subnormal
        exponent = 0;
        // A shift of 1 to 63 moves the top bit down to somewhere between bit 62 and bit 0, so the
        // value is subnormal but cannot become zero.
        significand >>= 1 + rng() % 63;
        break;
    case 2: // near the ends of the range
        exponent =
            (rng() & 1) ? 1 + static_cast<int>(rng() % 70) : 0x7FFE - static_cast<int>(rng() % 70);
        break;
    case 3: // short significands
        // A shift of s keeps the top 64 - s bits; at 63 only bit 63 remains and the value is a
        // power of two.
        significand &= ~std::uint64_t{0} << (rng() % 64);
        break;
    case 4: { // a float or double value, exact or one step off
        const int bitsKept = (rng() & 1) ? 24 : 53;
        significand &= ~std::uint64_t{0} << (64 - bitsKept);
        // The step is -1, 0 or 1, with -1 added as all ones so that the sum wraps. Stepping down
        // from a lone bit 63 clears that bit, and the next line sets it again.
        significand += static_cast<std::uint64_t>(static_cast<int>(rng() % 3) - 1);
        significand |= std::uint64_t{1} << 63;
        // Exponents from 1100 below to 1099 above that of 1.0 reach past both ends of double's
        // range, so conversions also meet overflow and underflow.
        exponent = 16383 + static_cast<int>(rng() % 2200) - 1100;
        break;
    }
    case 5: { // a float tie or near one, in the float subnormal and low normal range too
        // The mask keeps 24 bits, a full float significand, and bit 39 is exactly half of the last
        // one kept: a tie. The step of -1, 0 or 1 then puts the value just below, on or just above
        // it.
        significand = (significand & (~std::uint64_t{0} << 40)) | (std::uint64_t{1} << 39);
        significand += static_cast<std::uint64_t>(static_cast<int>(rng() % 3) - 1);
        // Powers of two from -160 to -101 span float's subnormals, which start at -149, and its
        // smallest normal at -126. The alternative below, -1080 to -1011, does the same around
        // double's -1074 and -1022.
        exponent = 16383 - 160 + static_cast<int>(rng() % 60);
        if (rng() & 1)
            exponent = 16383 - 1080 + static_cast<int>(rng() % 70); // double subnormals
        break;
    }
    case 6: { // special values
        // In order: zero, the smallest subnormal, a subnormal with its highest fraction bit set,
        // the smallest normal, the largest finite value, infinity, a quiet NaN and one. The early
        // return keeps the exponent and significand drawn above from replacing them.
        const ExtendedBits specials[] = {
            {0, 0},
            {0, 1},
            {0, std::uint64_t{1} << 62},
            {1, std::uint64_t{1} << 63},
            {0x7FFE, ~std::uint64_t{0}},
            {0x7FFF, std::uint64_t{1} << 63},
            {0x7FFF, std::uint64_t{3} << 62},
            {16383, std::uint64_t{1} << 63},
        };
        bits = specials[rng() % std::size(specials)];
        bits.signExponent |= sign;
        return bits;
    }
    default:
        break;
    }
    bits.signExponent = static_cast<std::uint16_t>(sign | exponent);
    bits.significand = significand;
    return bits;
}

// A second operand: often close to the first, for cancellation and carries.
ExtendedBits SecondOperand(Rng &rng, ExtendedBits first)
{
    if (rng() % 3 != 0)
        return RandomOperand(rng);
    ExtendedBits bits = first;
    // The new exponent stays within 70 of the first operand's. Where that would leave the normal
    // range, an unrelated operand is drawn instead, because the significand built below always has
    // bit 63 set.
    const int exponent = (first.signExponent & 0x7FFF) + static_cast<int>(rng() % 140) - 70;
    if (exponent <= 0 || exponent >= 0x7FFF)
        return RandomOperand(rng);
    bits.signExponent = static_cast<std::uint16_t>((rng() & 1 ? 0x8000 : 0) | exponent);
    // Half of the time the significand is left as it was, so with equal exponents the operands can
    // be equal or exact opposites and cancel to zero. Otherwise it moves by at most 2, which
    // leaves only the lowest bits after cancellation.
    if (rng() & 1)
        bits.significand += static_cast<std::uint64_t>(static_cast<int>(rng() % 5) - 2);
    bits.significand |= std::uint64_t{1} << 63;
    return bits;
}

} // namespace

TEST(SoftExtended, ArithmeticMatchesTheHardware)
{
    // The fixed seed makes every run draw the same operands, so a failing case comes back on the
    // next run.
    Rng rng(20261216);
    for (int i = 0, n = CaseCount(); i < n; ++i) {
        const ExtendedBits a = RandomOperand(rng);
        const ExtendedBits b = SecondOperand(rng, a);
        const long double ha = Hard(a), hb = Hard(b);
        const SoftExtended sa = Soft(a), sb = Soft(b);
        const auto operands = [&] { return Show(a) + " and " + Show(b); };
        ASSERT_TRUE(SameBits(BitsOf(sa + sb), BitsOf(ha + hb))) << "+ " << operands();
        ASSERT_TRUE(SameBits(BitsOf(sa - sb), BitsOf(ha - hb))) << "- " << operands();
        ASSERT_TRUE(SameBits(BitsOf(sa * sb), BitsOf(ha * hb))) << "* " << operands();
        ASSERT_TRUE(SameBits(BitsOf(sa / sb), BitsOf(ha / hb))) << "/ " << operands();
        // All six comparisons are checked, since with a NaN none can be derived from another: !=
        // is true and the other five are false.
        const bool soft[] = {sa == sb, sa != sb, sa<sb, sa <= sb, sa> sb, sa >= sb};
        const bool hard[] = {ha == hb, ha != hb, ha<hb, ha <= hb, ha> hb, ha >= hb};
        ASSERT_TRUE(std::equal(std::begin(soft), std::end(soft), std::begin(hard)))
            << "comparisons of " << operands();
    }
}

TEST(SoftExtended, ConversionsMatchTheHardware)
{
    Rng rng(4932);
    for (int i = 0, n = CaseCount(); i < n; ++i) {
        const ExtendedBits a = RandomOperand(rng);
        const long double ha = Hard(a);
        const SoftExtended sa = Soft(a);
        ASSERT_TRUE(SameIeee(static_cast<float>(sa), static_cast<float>(ha))) << Show(a);
        ASSERT_TRUE(SameIeee(static_cast<double>(sa), static_cast<double>(ha))) << Show(a);
        ASSERT_EQ(IsNaN(sa), std::isnan(ha)) << Show(a);
        ASSERT_EQ(IsInf(sa), std::isinf(ha)) << Show(a);
        ASSERT_EQ(SignBit(sa), std::signbit(ha)) << Show(a);
        // Converting a value outside the 64-bit range to an integer is undefined, so the hardware
        // side must not be asked. A NaN fails this comparison too and is skipped.
        if (std::fabs(ha) < 0x1p63L) {
            ASSERT_EQ(TruncateToInteger(sa), static_cast<std::int64_t>(ha)) << Show(a);
        }
        // Back from float, double and int: exact.
        const auto f = static_cast<float>(ha);
        const auto d = static_cast<double>(ha);
        // The low 32 bits of the random word become an int, so negative numbers are covered as
        // well.
        const auto whole = static_cast<int>(rng());
        ASSERT_TRUE(SameBits(BitsOf(SoftExtended(f)), BitsOf(static_cast<long double>(f))));
        ASSERT_TRUE(SameBits(BitsOf(SoftExtended(d)), BitsOf(static_cast<long double>(d))));
        ASSERT_TRUE(SameBits(BitsOf(SoftExtended(whole)), BitsOf(static_cast<long double>(whole))));
    }
}

TEST(SoftExtended, SquareRootOfADoubleMatchesTheHardware)
{
    Rng rng(1022);
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            2.0,
                            4.0,
                            0x1p-1074,
                            DBL_MIN,
                            DBL_MAX,
                            -1.0,
                            HUGE_VAL,
                            -HUGE_VAL,
                            std::numeric_limits<double>::quiet_NaN(),
                            0x1.fffffffffffffp0};
    for (const double d : edges)
        ASSERT_TRUE(SameBits(BitsOf(SoftExtended::Sqrt(d)), BitsOf(SqrtOfDouble<long double>(d))))
            << std::hexfloat << d;
    for (int i = 0, n = CaseCount(); i < n; ++i) {
        // Clearing the sign bit keeps the random arguments non-negative; negative ones appear only
        // among the edges above. Random bits may also form a NaN, which is skipped, or infinity,
        // which is not.
        double d = std::bit_cast<double>(rng() & ~(std::uint64_t{1} << 63));
        if (std::isnan(d))
            continue;
        if (i % 4 == 0) { // squares and their neighbours: exact roots and near-ties
            // The root has at most 26 bits, so its square has at most 52 and fits a double
            // exactly.
            const double root = static_cast<double>(rng() >> 38);
            d = std::nextafter(root * root, (i & 4) ? 0.0 : HUGE_VAL);
            if (i % 8 == 0)
                d = root * root;
        }
        ASSERT_TRUE(SameBits(BitsOf(SoftExtended::Sqrt(d)), BitsOf(SqrtOfDouble<long double>(d))))
            << std::hexfloat << d;
    }
}

TEST(Wide, PortableHalvesMatchTheCompilersIntegers)
{
#if defined(__SIZEOF_INT128__) && !defined(OBL_EXTENDED_NO_INT128)
    Rng rng(128);
    for (int i = 0, n = CaseCount(); i < n; ++i) {
        // The random shifts give operands of every length from 64 bits down to 1 or even zero, so
        // that products with an empty high half occur too.
        const std::uint64_t a = rng() >> (rng() % 64), b = rng() >> (rng() % 64);
        const wide::U128 product = wide::MulPortable(a, b);
        const auto expected = static_cast<wide::Native>(a) * b;
        ASSERT_EQ(product.hi, static_cast<std::uint64_t>(expected >> 64));
        ASSERT_EQ(product.lo, static_cast<std::uint64_t>(expected));
        // The divisor has its top bit set and hi is reduced below it, which keeps the quotient
        // within 64 bits. Every third hi lies at most 4 below d, for the largest quotients: hi = d
        // - 1 with lo all ones gives 2^64 - 1, remainder d - 1.
        const std::uint64_t d = rng() | (std::uint64_t{1} << 63);
        const std::uint64_t hi = (i % 3 == 0 ? d - 1 - (rng() % 4) : rng()) % d;
        const std::uint64_t lo = i % 5 == 0 ? ~std::uint64_t{0} : rng();
        std::uint64_t remainder = 0;
        const std::uint64_t quotient = wide::DivPortable(hi, lo, d, remainder);
        const auto n128 = (static_cast<wide::Native>(hi) << 64) | lo;
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(n128 / d));
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(n128 % d));
    }
#else
    GTEST_SKIP() << "no unsigned __int128 to compare with";
#endif
}

// The decimal reader against glibc's correctly rounded strtold, on texts from short to long
// across the whole range (fewer cases: the large powers of ten take their time).
TEST(DecimalToExtended, MatchesACorrectlyRoundingReader)
{
    Rng rng(10);
    for (int i = 0, n = CaseCount() / 200; i < n; ++i) {
        std::string digits;
        const int length = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 60 : 25));
        for (int k = 0; k < length; ++k)
            digits += static_cast<char>('0' + rng() % 10);
        if (i % 7 == 0) // a run of 0s or 9s after a 5 or 4: ties and near-ties
            digits += std::string(1, (rng() & 1) ? '5' : '4') +
                      std::string(20 + rng() % 30, (rng() & 1) ? '0' : '9');
        // The exponent counts from the end of the digits, so the value is the whole digit string
        // times 10^exponent. The span from -4950 to 4949 reaches past both ends of the extended
        // range.
        const int exponent = static_cast<int>(rng() % 9900) - 4950;
        const std::string text = digits + "e" + std::to_string(exponent);
        SCOPED_TRACE(text);
        long double expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        ExtendedBits bits;
        const DecimalRead read = DecimalToExtended(digits, exponent, bits);
        // This one error stands for too large and too small alike and leaves `expected` unset, so
        // all that can be asked is that the reader gives no value.
        if (error == std::errc::result_out_of_range) {
            ASSERT_NE(read, DecimalRead::Value);
            continue;
        }
        ASSERT_EQ(error, std::errc());
        // Zero and subnormal results count as TooSmall for the reader, although from_chars
        // delivers them. A string of nothing but zeros ends here as well.
        if (expected == 0 || std::fabs(expected) < LDBL_MIN) {
            ASSERT_EQ(read, DecimalRead::TooSmall);
            continue;
        }
        ASSERT_EQ(read, DecimalRead::Value);
        ASSERT_TRUE(SameBits(bits, BitsOf(expected)));
    }
}

// The digits FormatFixed starts from against glibc's correctly rounded printf.
void ExpectDigitsOfAWriter(ExtendedBits bits)
{
    const long double value = Hard(bits);
    if (value == 0 || !std::isfinite(value))
        return;
    SCOPED_TRACE(Show(bits));
    char text[64];
    // One digit before the point and 17 after it make the 18 digits asked of ExtendedToDecimal
    // below. The fixed offsets into the text hold only without a minus sign, so callers must pass
    // values that are not negative.
    const char *end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17).ptr;
    // text is d.ddddddddddddddddde<exp>
    std::string expected = std::string(1, text[0]) + std::string(text + 2, 17);
    // ExtendedToDecimal gives its digits without trailing zeros, so they are cut here before
    // comparing.
    expected.erase(expected.find_last_not_of('0') + 1);
    int exponent = 0;
    // A digit, the point, 17 digits and the e fill 20 characters, so the exponent starts at offset
    // 20. from_chars does not accept a plus sign, hence the step over it.
    const char *at = text + 20;
    std::from_chars(at + (*at == '+'), end, exponent);
    const DecimalDigits decimal = ExtendedToDecimal(bits, 18);
    ASSERT_EQ(decimal.digits, expected);
    // ExtendedToDecimal puts the point before the first digit, the text after it. 1.5 is written
    // with exponent 0 but comes back as digits 15 with exponent 1, that is 0.15 times 10.
    ASSERT_EQ(decimal.exponent, exponent + 1);
}

TEST(ExtendedToDecimal, MatchesACorrectlyRoundingWriter)
{
    Rng rng(18);
    for (int i = 0, n = CaseCount() / 200; i < n; ++i) {
        ExtendedBits bits = RandomOperand(rng);
        bits.signExponent &= 0x7FFF;
        // A failed ASSERT in the helper leaves only the helper; this wrapper makes it end the test
        // too.
        ASSERT_NO_FATAL_FAILURE(ExpectDigitsOfAWriter(bits));
    }
}

// The values tables and reports write most (metres to the millimetre and halfway between, whole
// numbers, floats, percentages near 2^-64 and 2^64), which take the two-word path.
TEST(ExtendedToDecimal, MatchesACorrectlyRoundingWriterOnEverydayValues)
{
    Rng rng(1000);
    std::uniform_real_distribution<double> metres(0.0, 1.0e5);
    std::uniform_int_distribution<std::uint64_t> word;
    for (int i = 0, n = CaseCount() / 200; i < n; ++i) {
        const double m = metres(rng);
        // Any 64-bit word converts to long double exactly. Scaled by 2^-64 or less it gives values
        // below 1, and shifted right it gives whole numbers of every length. A zero among the
        // values is passed over by the helper.
        for (const long double value :
             {static_cast<long double>(m),
              static_cast<long double>(std::round(m * 1000.0) / 1000.0),
              (std::floor(m * 1000.0) + 0.5) / 1000.0L, static_cast<long double>(std::floor(m)),
              static_cast<long double>(static_cast<float>(m)),
              std::ldexp(static_cast<long double>(word(rng)), -64 - static_cast<int>(i % 64)),
              static_cast<long double>(word(rng) >> (i % 64))})
            ASSERT_NO_FATAL_FAILURE(ExpectDigitsOfAWriter(BitsOf(value)));
    }
}

#endif
