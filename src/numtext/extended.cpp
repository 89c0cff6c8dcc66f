// The portable extended type: every operation unpacks its operands into a sign, an exponent and
// a 64-bit significand, computes the exact result (or enough of it to round: 128 bits with the
// bits beyond folded into the lowest one), then rounds once to the target format.
#include "numtext/extended.h"

#include "numtext/wide.h"

#include <bit>
#include <cmath>
#include <utility>

namespace
{

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "float and double must be IEEE binary32 and binary64");

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFF;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// A target format: significand bits (with the integer bit), exponent range of normal numbers.
struct Format {
    int bits;
    int minExponent;
    int maxExponent;
};
constexpr Format kExtendedFormat{64, 1 - kBias, kBias};
constexpr Format kDoubleFormat{53, -1022, 1023};
constexpr Format kFloatFormat{24, -126, 127};

// A finite non-zero value (significand + rest / 2^64) * 2^(exponent - 63), the top bit of the
// significand set. rest holds the bits below the significand; when the exact result has more,
// its lowest bit is set as well ("sticky"), which is all rounding needs to know of them.
struct Unpacked {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
    std::uint64_t rest = 0;
};

enum class Kind { Zero, Finite, Infinite, NaN };

// A format's significand after rounding: the kept bits and the exponent of the top one, which
// is below minExponent for a subnormal (the kept bits then hold fewer places).
struct Rounded {
    bool negative = false;
    bool overflow = false;
    int exponent = 0;
    std::uint64_t kept = 0; // has the integer bit at bits - 1 when normal
};

// Shifts (hi:lo) right by n with every bit shifted out folded into the lowest bit.
wide::U128 ShiftRightSticky(wide::U128 x, int n)
{
    if (n <= 0)
        return x;
    if (n >= 128)
        return {0, (x.hi | x.lo) != 0};
    if (n >= 64) {
        const bool lost = x.lo != 0 || (n > 64 && (x.hi << (128 - n)) != 0);
        return {0, (n == 64 ? x.hi : x.hi >> (n - 64)) | lost};
    }
    const bool lost = (x.lo << (64 - n)) != 0;
    return {x.hi >> n, ((x.lo >> n) | (x.hi << (64 - n))) | lost};
}

wide::U128 ShiftLeft(wide::U128 x, int n)
{
    if (n <= 0)
        return x;
    if (n >= 64)
        return {x.lo << (n - 64), 0};
    return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

// Rounds to the format, to nearest with ties to even, subnormal below its normal range.
Rounded Round(const Unpacked &u, Format format)
{
    Rounded r;
    r.negative = u.negative;
    r.exponent = u.exponent;
    const int below = u.exponent < format.minExponent ? format.minExponent - u.exponent : 0;
    const int dropped = 64 + (64 - format.bits) + below; // bits of (significand:rest) dropped
    std::uint64_t kept = 0;
    bool up = false;
    if (dropped <= 128) {
        // dropped >= 64: the kept bits come from the significand, the round bit is the one
        // just under them and everything further down only tells whether it is exact.
        kept = dropped == 128 ? 0 : u.significand >> (dropped - 64);
        const int round = dropped - 1;
        bool roundBit = false;
        bool sticky = false;
        if (round >= 64) {
            const int at = round - 64;
            roundBit = ((u.significand >> at) & 1) != 0;
            sticky = u.rest != 0 || (u.significand & ((std::uint64_t{1} << at) - 1)) != 0;
        } else {
            roundBit = (u.rest >> 63) != 0;
            sticky = (u.rest << 1) != 0;
        }
        up = roundBit && (sticky || (kept & 1) != 0);
    }
    if (up) {
        ++kept;
        if (below == 0 && kept == 0) { // 64-bit significand carried out
            kept = kTop;
            ++r.exponent;
        } else if (below == 0 && format.bits < 64 && kept == (std::uint64_t{1} << format.bits)) {
            kept >>= 1;
            ++r.exponent;
        }
    }
    r.kept = kept;
    r.overflow = r.exponent > format.maxExponent;
    return r;
}

SoftExtended Pack(bool negative, int biased, std::uint64_t significand)
{
    return SoftExtended::FromBits(
        {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand});
}

SoftExtended Infinity(bool negative)
{
    return Pack(negative, kMaxBiased, kTop);
}

SoftExtended Zero(bool negative)
{
    return Pack(negative, 0, 0);
}

// The x87 default NaN.
SoftExtended NotANumber()
{
    return Pack(true, kMaxBiased, kTop | (kTop >> 1));
}

SoftExtended RoundToExtended(const Unpacked &u)
{
    // The common case first: a normal result, rounded at the end of the significand.
    if (u.exponent >= kExtendedFormat.minExponent && u.exponent <= kExtendedFormat.maxExponent) {
        std::uint64_t significand = u.significand;
        int exponent = u.exponent;
        if ((u.rest >> 63) != 0 && ((u.rest << 1) != 0 || (significand & 1) != 0)) {
            if (++significand == 0) {
                significand = kTop;
                if (++exponent > kExtendedFormat.maxExponent)
                    return Infinity(u.negative);
            }
        }
        return Pack(u.negative, exponent + kBias, significand);
    }
    const Rounded r = Round(u, kExtendedFormat);
    if (r.overflow)
        return Infinity(r.negative);
    // Subnormal; one that rounded up into the integer bit is the smallest normal.
    return Pack(r.negative, (r.kept & kTop) ? 1 : 0, r.kept);
}

// The bits of an IEEE value of `bits` significand bits and the format's exponent range.
std::uint64_t RoundToIeee(const Unpacked &u, Format format, int exponentBits)
{
    const int fraction = format.bits - 1;
    const std::uint64_t sign = std::uint64_t{u.negative} << (fraction + exponentBits);
    if (u.exponent >= format.minExponent && u.exponent <= format.maxExponent) {
        // Normal: round at bit 64 - bits; a carry runs on into the exponent, up to infinity.
        const int dropped = 64 - format.bits;
        std::uint64_t kept = u.significand >> dropped;
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        const std::uint64_t below = u.significand & ((half << 1) - 1);
        if (below > half || (below == half && (u.rest != 0 || (kept & 1) != 0)))
            ++kept;
        const auto biased = static_cast<std::uint64_t>(u.exponent - format.minExponent);
        return sign | ((biased << fraction) + kept);
    }
    const Rounded r = Round(u, format);
    const std::uint64_t maxBiased = (std::uint64_t{1} << exponentBits) - 1;
    if (r.overflow)
        return sign | (maxBiased << fraction);
    if (r.exponent < format.minExponent)
        return sign | r.kept; // a carry into the integer bit makes it the smallest normal
    const auto biased = static_cast<std::uint64_t>(r.exponent - format.minExponent);
    return sign | ((biased << fraction) + r.kept); // the integer bit adds the missing 1
}

Kind Classify(ExtendedBits bits, Unpacked &u)
{
    u.negative = (bits.signExponent & 0x8000) != 0;
    const int biased = bits.signExponent & 0x7FFF;
    if (biased == kMaxBiased)
        return (bits.significand << 1) == 0 ? Kind::Infinite : Kind::NaN;
    if (bits.significand == 0)
        return Kind::Zero;
    // Subnormals (and any significand without its integer bit) are normalised here.
    const int shift = std::countl_zero(bits.significand);
    u.significand = bits.significand << shift;
    u.exponent = (biased == 0 ? 1 : biased) - kBias - shift;
    u.rest = 0;
    return Kind::Finite;
}

// An IEEE value's fields as an unpacked value.
Kind ClassifyIeee(std::uint64_t bits, int fractionBits, int exponentBits, Unpacked &u)
{
    const int bias = (1 << (exponentBits - 1)) - 1;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const auto biased = static_cast<int>((bits >> fractionBits) & ((1u << exponentBits) - 1));
    u.negative = (bits >> (fractionBits + exponentBits)) != 0;
    if (biased == (1 << exponentBits) - 1)
        return fraction == 0 ? Kind::Infinite : Kind::NaN;
    if (biased == 0 && fraction == 0)
        return Kind::Zero;
    const std::uint64_t significand =
        biased == 0 ? fraction : fraction | (std::uint64_t{1} << fractionBits);
    const int shift = std::countl_zero(significand);
    u.significand = significand << shift;
    u.exponent = (biased == 0 ? 1 : biased) - bias + (63 - fractionBits) - shift;
    return Kind::Finite;
}

// |a| >= |b| for finite non-zero values.
bool MagnitudeAtLeast(const Unpacked &a, const Unpacked &b)
{
    return a.exponent != b.exponent ? a.exponent > b.exponent : a.significand >= b.significand;
}

SoftExtended AddFinite(Unpacked a, Unpacked b)
{
    if (!MagnitudeAtLeast(a, b))
        std::swap(a, b);
    const wide::U128 big{a.significand, 0};
    const wide::U128 small = ShiftRightSticky({b.significand, 0}, a.exponent - b.exponent);
    Unpacked sum;
    sum.negative = a.negative;
    sum.exponent = a.exponent;
    if (a.negative == b.negative) {
        wide::U128 total{big.hi + small.hi, big.lo + small.lo};
        bool carry = total.hi < big.hi;
        if (total.lo < big.lo) {
            ++total.hi;
            carry = carry || total.hi == 0;
        }
        if (carry) { // out of the top bit
            total = ShiftRightSticky(total, 1);
            total.hi |= kTop;
            ++sum.exponent;
        }
        sum.significand = total.hi;
        sum.rest = total.lo;
        return RoundToExtended(sum);
    }
    wide::U128 difference{big.hi - small.hi, big.lo - small.lo};
    difference.hi -= big.lo < small.lo;
    if (difference.hi == 0 && difference.lo == 0)
        return Zero(false); // exact cancellation is +0 when rounding to nearest
    const int shift =
        difference.hi != 0 ? std::countl_zero(difference.hi) : 64 + std::countl_zero(difference.lo);
    difference = ShiftLeft(difference, shift);
    sum.exponent -= shift;
    sum.significand = difference.hi;
    sum.rest = difference.lo;
    return RoundToExtended(sum);
}

} // namespace

SoftExtended::SoftExtended(int value)
{
    if (value == 0)
        return;
    Unpacked u;
    u.negative = value < 0;
    const std::uint64_t magnitude =
        u.negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                   : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    u.significand = magnitude << shift;
    u.exponent = 63 - shift;
    *this = RoundToExtended(u);
}

SoftExtended SoftExtended::FromIeee(std::uint64_t bits, int fractionBits, int exponentBits)
{
    Unpacked u;
    switch (ClassifyIeee(bits, fractionBits, exponentBits, u)) {
    case Kind::Zero:
        return Zero(u.negative);
    case Kind::Infinite:
        return Infinity(u.negative);
    case Kind::NaN:
        return NotANumber();
    case Kind::Finite:
        break;
    }
    return RoundToExtended(u); // exact: a subnormal float or double is normal here
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    Unpacked ua, ub;
    const Kind ka = Classify(a.m_bits, ua), kb = Classify(b.m_bits, ub);
    if (ka == Kind::NaN || kb == Kind::NaN)
        return NotANumber();
    if (ka == Kind::Infinite || kb == Kind::Infinite) {
        if (ka == Kind::Infinite && kb == Kind::Infinite && ua.negative != ub.negative)
            return NotANumber();
        return ka == Kind::Infinite ? a : b;
    }
    if (ka == Kind::Zero && kb == Kind::Zero)
        return Zero(ua.negative && ub.negative);
    if (ka == Kind::Zero)
        return b;
    if (kb == Kind::Zero)
        return a;
    return AddFinite(ua, ub);
}

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    return a + -b;
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    Unpacked ua, ub;
    const Kind ka = Classify(a.m_bits, ua), kb = Classify(b.m_bits, ub);
    const bool negative = ua.negative != ub.negative;
    if (ka == Kind::NaN || kb == Kind::NaN)
        return NotANumber();
    if (ka == Kind::Infinite || kb == Kind::Infinite)
        return ka == Kind::Zero || kb == Kind::Zero ? NotANumber() : Infinity(negative);
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Zero(negative);
    const wide::U128 product = wide::Mul(ua.significand, ub.significand);
    Unpacked p;
    p.negative = negative;
    p.exponent = ua.exponent + ub.exponent + 1;
    p.significand = product.hi;
    p.rest = product.lo;
    if (!(product.hi & kTop)) { // both significands below 1.5 or so: one place less
        p.significand = (product.hi << 1) | (product.lo >> 63);
        p.rest = product.lo << 1;
        --p.exponent;
    }
    return RoundToExtended(p);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    Unpacked ua, ub;
    const Kind ka = Classify(a.m_bits, ua), kb = Classify(b.m_bits, ub);
    const bool negative = ua.negative != ub.negative;
    if (ka == Kind::NaN || kb == Kind::NaN)
        return NotANumber();
    if (ka == Kind::Infinite)
        return kb == Kind::Infinite ? NotANumber() : Infinity(negative);
    if (kb == Kind::Infinite)
        return Zero(negative);
    if (kb == Kind::Zero)
        return ka == Kind::Zero ? NotANumber() : Infinity(negative);
    if (ka == Kind::Zero)
        return Zero(negative);
    // The dividend is placed so that the quotient has exactly 64 bits; the remainder against
    // half the divisor gives the round bit, and whether it is zero the sticky bit.
    Unpacked q;
    q.negative = negative;
    std::uint64_t remainder = 0;
    if (ua.significand >= ub.significand) {
        q.significand =
            wide::Div(ua.significand >> 1, ua.significand << 63, ub.significand, remainder);
        q.exponent = ua.exponent - ub.exponent;
    } else {
        q.significand = wide::Div(ua.significand, 0, ub.significand, remainder);
        q.exponent = ua.exponent - ub.exponent - 1;
    }
    const std::uint64_t other = ub.significand - remainder;
    q.rest = remainder == 0       ? 0
             : remainder > other  ? 3 * (kTop >> 1)
             : remainder == other ? kTop
                                  : kTop >> 1;
    return RoundToExtended(q);
}

bool operator==(SoftExtended a, SoftExtended b)
{
    return (a <=> b) == 0;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return std::partial_ordering::unordered;
    const auto magnitude = [](SoftExtended x) {
        return std::pair<int, std::uint64_t>{x.Exponent(), x.m_bits.significand};
    };
    const auto ma = magnitude(a), mb = magnitude(b);
    const bool zeroA = ma.second == 0, zeroB = mb.second == 0;
    if (zeroA && zeroB)
        return std::partial_ordering::equivalent;
    if (a.SignBit() != b.SignBit())
        return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto order = ma <=> mb;
    if (order == 0)
        return std::partial_ordering::equivalent;
    return (order < 0) != a.SignBit() ? std::partial_ordering::less
                                      : std::partial_ordering::greater;
}

SoftExtended::operator float() const
{
    Unpacked u;
    switch (Classify(m_bits, u)) {
    case Kind::Zero:
        return u.negative ? -0.0f : 0.0f;
    case Kind::Infinite:
        return u.negative ? -std::numeric_limits<float>::infinity()
                          : std::numeric_limits<float>::infinity();
    case Kind::NaN:
        return std::numeric_limits<float>::quiet_NaN();
    case Kind::Finite:
        break;
    }
    return std::bit_cast<float>(static_cast<std::uint32_t>(RoundToIeee(u, kFloatFormat, 8)));
}

SoftExtended::operator double() const
{
    Unpacked u;
    switch (Classify(m_bits, u)) {
    case Kind::Zero:
        return u.negative ? -0.0 : 0.0;
    case Kind::Infinite:
        return u.negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    case Kind::NaN:
        return std::numeric_limits<double>::quiet_NaN();
    case Kind::Finite:
        break;
    }
    return std::bit_cast<double>(RoundToIeee(u, kDoubleFormat, 11));
}

SoftExtended SoftExtended::Sqrt(double value)
{
    Unpacked u;
    switch (ClassifyIeee(std::bit_cast<std::uint64_t>(value), 52, 11, u)) {
    case Kind::Zero:
        return Zero(u.negative);
    case Kind::Infinite:
        return u.negative ? NotANumber() : Infinity(false);
    case Kind::NaN:
        return NotANumber();
    case Kind::Finite:
        break;
    }
    if (u.negative)
        return NotANumber();
    // value = significand * 2^(exponent - 63). Shift the significand 63 or 64 places so that the
    // power of two left over is even; the integer root of that 127- or 128-bit number has
    // exactly 64 bits.
    const int shift = ((u.exponent - 63 - 63) % 2 == 0) ? 63 : 64;
    const wide::U128 n = ShiftLeft({0, u.significand}, shift);
    // Start from the double root, good to about 11 bits at this scale, then correct by Newton's
    // step on the residue and a final unit step each way.
    const double estimate = std::ldexp(static_cast<double>(u.significand), shift);
    double start = std::sqrt(estimate);
    std::uint64_t root = start >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(start);
    if (root < kTop)
        root = kTop;
    const auto square = [](std::uint64_t r) { return wide::Mul(r, r); };
    const auto less = [](wide::U128 x, wide::U128 y) {
        return x.hi != y.hi ? x.hi < y.hi : x.lo < y.lo;
    };
    const auto minus = [](wide::U128 x, wide::U128 y) {
        return wide::U128{x.hi - y.hi - (x.lo < y.lo), x.lo - y.lo};
    };
    wide::U128 sq = square(root);
    if (less(n, sq)) {
        const wide::U128 over = ShiftRightSticky(minus(sq, n), 1);
        std::uint64_t unused = 0;
        root -= wide::Div(over.hi, over.lo, root, unused);
    } else {
        const wide::U128 under = ShiftRightSticky(minus(n, sq), 1);
        std::uint64_t unused = 0;
        const std::uint64_t step = wide::Div(under.hi, under.lo, root, unused);
        root = root + step < root ? ~std::uint64_t{0} : root + step;
    }
    while (less(n, square(root)))
        --root;
    while (root != ~std::uint64_t{0} && !less(n, square(root + 1)))
        ++root;
    const wide::U128 residue = minus(n, square(root));
    // The root is never halfway between two integers, so the residue against the root decides:
    // n >= (root + 1/2)^2 exactly when residue > root.
    Unpacked r;
    r.significand = root;
    r.exponent = 63 + (u.exponent - 63 - shift) / 2;
    const bool above = residue.hi != 0 || residue.lo > root;
    r.rest = above ? 3 * (kTop >> 1) : (residue.hi | residue.lo) != 0 ? kTop >> 1 : 0;
    return RoundToExtended(r);
}

std::int64_t SoftExtended::Truncate() const
{
    Unpacked u;
    switch (Classify(m_bits, u)) {
    case Kind::Zero:
        return 0;
    case Kind::Infinite:
    case Kind::NaN:
        return std::numeric_limits<std::int64_t>::min(); // the x87 "integer indefinite"
    case Kind::Finite:
        break;
    }
    if (u.exponent < 0)
        return 0;
    if (u.exponent >= 63) // out of range
        return std::numeric_limits<std::int64_t>::min();
    const std::uint64_t magnitude = u.significand >> (63 - u.exponent);
    return u.negative ? -static_cast<std::int64_t>(magnitude)
                      : static_cast<std::int64_t>(magnitude);
}
