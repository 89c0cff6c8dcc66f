#pragma once
// The extended-precision type of every calculation, the same on every platform.
//
// Rules (those of the x87 80-bit format):
// - 64-bit significand with an explicit integer bit, 15-bit exponent (bias 16383), sign bit;
//   normal magnitudes 2^-16382 to just under 2^16384, subnormals down to 2^-16445.
// - +, -, * and / and the conversions to float and double are correctly rounded, to nearest
//   with ties to even; results beyond the range become infinities, below it subnormals or zero.
// - Conversions from int, float and double are exact.
// - SqrtOfDouble<T>(d) is the correctly rounded square root of a double argument.
// - Comparisons are IEEE: NaN is unordered, -0 equals +0.
// - TruncateToInteger drops the fraction toward zero; the value must lie within the int64 range.
// - NaN results carry no particular payload; only their being NaN counts.
//
// Extended is the hardware long double on x86 with GCC, Clang or MinGW, where it is this very
// format; everywhere else, or with OBL_PORTABLE_EXTENDED defined, it is SoftExtended, which
// computes the same bits with integer arithmetic.

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

// long double is the x87 format itself on x86 with GCC, Clang or MinGW, whichever type Extended
// is: the hardware type then serves as the reference the portable one is held against.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) &&                    \
    __LDBL_MANT_DIG__ == 64
#define OBL_X87_LONG_DOUBLE 1
#endif
#if defined(OBL_X87_LONG_DOUBLE) && !defined(OBL_PORTABLE_EXTENDED)
#define OBL_HARDWARE_EXTENDED 1
#endif

// The fields of an extended value as the x87 stores them.
struct ExtendedBits {
    std::uint16_t signExponent = 0; // sign in bit 15, biased exponent below
    std::uint64_t significand = 0;  // integer bit in bit 63
};

class SoftExtended
{
public:
    constexpr SoftExtended() = default; // +0
    SoftExtended(int value);
    // Normal floats and doubles carry their fields straight over (inline: the calculation
    // converts every input it reads); the rest go the long way.
    SoftExtended(float value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const auto biased = static_cast<int>((bits >> 23) & 0xFF);
        if (biased == 0 || biased == 0xFF)
            *this = FromIeee(bits, 23, 8);
        else
            m_bits = {static_cast<std::uint16_t>(((bits >> 16) & 0x8000) | (biased - 127 + 16383)),
                      (std::uint64_t{1} << 63) | (std::uint64_t{bits & 0x7FFFFF} << 40)};
    }
    SoftExtended(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
        if (biased == 0 || biased == 0x7FF)
            *this = FromIeee(bits, 52, 11);
        else
            m_bits = {static_cast<std::uint16_t>(((bits >> 48) & 0x8000) | (biased - 1023 + 16383)),
                      (std::uint64_t{1} << 63) | ((bits & 0xFFFFFFFFFFFFFull) << 11)};
    }

    static constexpr SoftExtended FromBits(ExtendedBits bits)
    {
        SoftExtended value;
        value.m_bits = bits;
        return value;
    }
    constexpr ExtendedBits Bits() const { return m_bits; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a)
    {
        a.m_bits.signExponent ^= 0x8000;
        return a;
    }
    SoftExtended &operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended &operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended &operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended &operator/=(SoftExtended b) { return *this = *this / b; }

    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

    explicit operator float() const;
    explicit operator double() const;

    static SoftExtended Sqrt(double value);
    std::int64_t Truncate() const;

    bool IsNaN() const { return Exponent() == 0x7FFF && (m_bits.significand << 1) != 0; }
    bool IsInf() const { return Exponent() == 0x7FFF && (m_bits.significand << 1) == 0; }
    bool SignBit() const { return (m_bits.signExponent & 0x8000) != 0; }

private:
    // Zeros, subnormals, infinities and NaNs of float (23, 8) and double (52, 11).
    static SoftExtended FromIeee(std::uint64_t bits, int fractionBits, int exponentBits);
    int Exponent() const { return m_bits.signExponent & 0x7FFF; }

    ExtendedBits m_bits;
};

inline bool IsNaN(SoftExtended x)
{
    return x.IsNaN();
}
inline bool IsInf(SoftExtended x)
{
    return x.IsInf();
}
inline bool IsFinite(SoftExtended x)
{
    return !x.IsNaN() && !x.IsInf();
}
inline bool SignBit(SoftExtended x)
{
    return x.SignBit();
}
inline std::int64_t TruncateToInteger(SoftExtended x)
{
    return x.Truncate();
}
inline ExtendedBits BitsOf(SoftExtended x)
{
    return x.Bits();
}

// The value of the given type with these fields, and the square root of a double in it.
template <class T> T FromBits(ExtendedBits bits);
template <class T> T SqrtOfDouble(double value);

template <> inline SoftExtended FromBits<SoftExtended>(ExtendedBits bits)
{
    return SoftExtended::FromBits(bits);
}
template <> inline SoftExtended SqrtOfDouble<SoftExtended>(double value)
{
    return SoftExtended::Sqrt(value);
}

#ifdef OBL_X87_LONG_DOUBLE

// The results are bit-exact only because long double is the 80-bit format here.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "long double must be the x87 80-bit format");

inline bool IsNaN(long double x)
{
    return __builtin_isnan(x);
}
inline bool IsInf(long double x)
{
    return __builtin_isinf(x);
}
inline bool IsFinite(long double x)
{
    return __builtin_isfinite(x);
}
inline bool SignBit(long double x)
{
    return __builtin_signbit(x);
}
inline std::int64_t TruncateToInteger(long double x)
{
    return static_cast<std::int64_t>(x);
}
inline ExtendedBits BitsOf(long double x)
{
    // x86 stores the significand in the low eight bytes, then sign and exponent.
    unsigned char image[sizeof(long double)];
    std::memcpy(image, &x, sizeof image);
    ExtendedBits bits;
    std::memcpy(&bits.significand, image, 8);
    std::memcpy(&bits.signExponent, image + 8, 2);
    return bits;
}
template <> inline long double FromBits<long double>(ExtendedBits bits)
{
    unsigned char image[sizeof(long double)] = {};
    std::memcpy(image, &bits.significand, 8);
    std::memcpy(image + 8, &bits.signExponent, 2);
    long double x;
    std::memcpy(&x, image, sizeof x);
    return x;
}
template <> inline long double SqrtOfDouble<long double>(double value)
{
    return __builtin_sqrtl(value);
}

#endif

#ifdef OBL_HARDWARE_EXTENDED

using Extended = long double;

// The x87 computes long double to the precision its control word sets. Linux starts every
// thread at 64 bits; Windows may start a thread at 53 (the MSVC runtime's default, and any DLL
// may change it), which would round every operation to double. Called where a calculation
// starts: sets 64-bit precision and rounding to nearest on the calling thread when they differ.
inline void EnsureExtendedPrecision()
{
#ifdef _WIN32
    constexpr unsigned short kPrecisionAndRounding = 0x0F00; // bits 8-9 precision, 10-11 rounding
    constexpr unsigned short kExtendedToNearest = 0x0300;    // 64 bits, to nearest
    unsigned short control = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    if ((control & kPrecisionAndRounding) != kExtendedToNearest) {
        control =
            static_cast<unsigned short>((control & ~kPrecisionAndRounding) | kExtendedToNearest);
        __asm__ __volatile__("fldcw %0" : : "m"(control));
    }
#endif
}

#else

using Extended = SoftExtended;

// Nothing to set: the portable type has no hardware state.
inline void EnsureExtendedPrecision() {}

#endif

#ifdef OBL_X87_LONG_DOUBLE

// Between the hardware long double and Extended, bit for bit: for reference code (tests, fuzz
// targets) that writes its values as long double literals or computes in the hardware type, so
// that it checks the same bits in either build.
#ifdef OBL_HARDWARE_EXTENDED
inline long double ExtendedOf(long double x)
{
    return x;
}
inline long double LongDoubleOf(long double x)
{
    return x;
}
#else
inline SoftExtended ExtendedOf(long double x)
{
    return FromBits<SoftExtended>(BitsOf(x));
}
inline long double LongDoubleOf(SoftExtended x)
{
    return FromBits<long double>(BitsOf(x));
}
#endif

#endif
