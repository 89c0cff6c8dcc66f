#pragma once
// 128-bit unsigned helpers of the portable extended type: the compiler's unsigned __int128 where
// it has one, plain 64-bit arithmetic elsewhere (or with OBL_EXTENDED_NO_INT128 defined). Both
// versions are always compiled, so that the tests can hold the one against the other.

#include <cstdint>

namespace wide
{

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// a * b, in 32-bit halves.
constexpr U128 MulPortable(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (hi:lo) / d with hi < d and the top bit of d set (so the quotient fits 64 bits): two steps of
// schoolbook division in 32-bit digits, each digit estimated from the leading ones and corrected.
constexpr std::uint64_t DivPortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                    std::uint64_t &remainder)
{
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
    const std::uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFFu;
    std::uint64_t q1 = hi / d1;
    std::uint64_t rest = hi - q1 * d1;
    while (q1 >= base || q1 * d0 > ((rest << 32) | n1)) {
        --q1;
        rest += d1;
        if (rest >= base)
            break;
    }
    const std::uint64_t middle = (hi << 32) + n1 - q1 * d; // exact modulo 2^64
    std::uint64_t q0 = middle / d1;
    rest = middle - q0 * d1;
    while (q0 >= base || q0 * d0 > ((rest << 32) | n0)) {
        --q0;
        rest += d1;
        if (rest >= base)
            break;
    }
    remainder = (middle << 32) + n0 - q0 * d;
    return (q1 << 32) + q0;
}

#if defined(__SIZEOF_INT128__) && !defined(OBL_EXTENDED_NO_INT128)

__extension__ typedef unsigned __int128 Native;

inline U128 Mul(std::uint64_t a, std::uint64_t b)
{
    const Native p = static_cast<Native>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

inline std::uint64_t Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                         std::uint64_t &remainder)
{
    const Native n = (static_cast<Native>(hi) << 64) | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    remainder = lo - q * d;
    return q;
}

#else

inline U128 Mul(std::uint64_t a, std::uint64_t b)
{
    return MulPortable(a, b);
}

inline std::uint64_t Div(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                         std::uint64_t &remainder)
{
    return DivPortable(hi, lo, d, remainder);
}

#endif

} // namespace wide
