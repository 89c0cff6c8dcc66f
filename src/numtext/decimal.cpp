// Decimal to binary and back, exactly: the values are held as arbitrary-length integers, so the
// result never depends on the platform's own conversions.
#include "numtext/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr int kBias = 16383;

// Digits kept of a longer text: any halfway point between two extended values has fewer
// significant digits than this, so the digits beyond count only as "some are not zero".
constexpr std::size_t kDigitCap = 17000;

// A non-negative integer in 32-bit limbs, least significant first, no leading zero limbs.
class BigNum
{
public:
    BigNum() = default;
    explicit BigNum(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    bool IsZero() const { return m_limbs.empty(); }
    int BitLength() const
    {
        if (m_limbs.empty())
            return 0;
        return static_cast<int>(32 * m_limbs.size()) - std::countl_zero(m_limbs.back());
    }
    bool Bit(int n) const
    {
        const auto limb = static_cast<std::size_t>(n / 32);
        return limb < m_limbs.size() && ((m_limbs[limb] >> (n % 32)) & 1) != 0;
    }
    // Whether any bit below n is set.
    bool AnyBelow(int n) const
    {
        const auto whole = static_cast<std::size_t>(n / 32);
        for (std::size_t i = 0; i < whole && i < m_limbs.size(); ++i)
            if (m_limbs[i] != 0)
                return true;
        return whole < m_limbs.size() && n % 32 != 0 &&
               (m_limbs[whole] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
    }
    // The 64 bits from bit n upwards.
    std::uint64_t BitsFrom(int n) const
    {
        std::uint64_t bits = 0;
        for (int i = 63; i >= 0; --i)
            bits = (bits << 1) | (n + i >= 0 && Bit(n + i) ? 1 : 0);
        return bits;
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : m_limbs) {
            carry += static_cast<std::uint64_t>(limb) * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides by a small divisor in place; returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
            const std::uint64_t current = (remainder << 32) | *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }
    void MultiplyByPower(std::uint32_t base, long long power)
    {
        // The largest power of the base that fits a limb, as often as it goes, then the rest.
        std::uint32_t chunk = 1;
        int perChunk = 0;
        while (chunk <= 0xFFFFFFFFu / base) {
            chunk *= base;
            ++perChunk;
        }
        for (; power >= perChunk; power -= perChunk)
            MultiplyAdd(chunk, 0);
        for (; power > 0; --power)
            MultiplyAdd(base, 0);
    }
    void ShiftLeft(int n)
    {
        if (IsZero() || n <= 0)
            return;
        const auto limbs = static_cast<std::size_t>(n / 32);
        const int bits = n % 32;
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - bits);
                limb = (limb << bits) | carry;
                carry = next;
            }
            if (carry != 0)
                m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), limbs, 0);
    }
    void ShiftRightOne()
    {
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << 31 : 0;
            m_limbs[i] = (m_limbs[i] >> 1) | high;
        }
        Trim();
    }
    // *this -= other, other <= *this.
    void Subtract(const BigNum &other)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t current = static_cast<std::int64_t>(m_limbs[i]) - borrow -
                                   (i < other.m_limbs.size() ? other.m_limbs[i] : 0);
            borrow = current < 0;
            m_limbs[i] = static_cast<std::uint32_t>(current + (borrow << 32));
        }
        Trim();
    }
    friend std::strong_ordering operator<=>(const BigNum &a, const BigNum &b)
    {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() <=> b.m_limbs.size();
        return std::lexicographical_compare_three_way(a.m_limbs.rbegin(), a.m_limbs.rend(),
                                                      b.m_limbs.rbegin(), b.m_limbs.rend());
    }
    bool operator==(const BigNum &other) const = default;

private:
    void Trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

BigNum FromDigits(std::string_view digits)
{
    BigNum n;
    std::size_t i = 0;
    // The first chunk takes what is left over from whole chunks of nine.
    std::size_t take = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    while (i < digits.size()) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t end = i + take; i < end; ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        n.MultiplyAdd(scale, chunk);
        take = 9;
    }
    return n;
}

// A positive value significand * 2^(exponent - 63) (top bit of the significand set) with the
// bits below described by roundBit and sticky, rounded to 64 bits, ties to even.
DecimalRead RoundBits(int exponent, std::uint64_t significand, bool roundBit, bool sticky,
                      ExtendedBits &bits)
{
    if (roundBit && (sticky || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    if (exponent < 1 - kBias)
        return DecimalRead::TooSmall;
    if (exponent > kBias)
        return DecimalRead::TooLarge;
    bits.signExponent = static_cast<std::uint16_t>(exponent + kBias);
    bits.significand = significand;
    return DecimalRead::Value;
}

// n / d rounded to 64 bits, both non-zero.
DecimalRead RoundQuotient(BigNum n, BigNum d, ExtendedBits &bits)
{
    // Scale so that the quotient has 64 or 65 bits, then divide bit by bit.
    const int scale = 64 + d.BitLength() - n.BitLength();
    if (scale > 0)
        n.ShiftLeft(scale);
    else
        d.ShiftLeft(-scale);
    d.ShiftLeft(65);
    std::uint64_t quotient = 0;
    bool top = false; // bit 64 of the quotient
    for (int bit = 64; bit >= 0; --bit) {
        d.ShiftRightOne(); // d * 2^bit
        if (n >= d) {
            n.Subtract(d);
            if (bit == 64)
                top = true;
            else
                quotient |= std::uint64_t{1} << bit;
        }
    }
    // n is the remainder now and d the divisor.
    if (top) {
        const bool roundBit = (quotient & 1) != 0;
        return RoundBits(64 - scale, (quotient >> 1) | (std::uint64_t{1} << 63), roundBit,
                         !n.IsZero(), bits);
    }
    BigNum twice = n;
    twice.ShiftLeft(1);
    const auto half = twice <=> d;
    return RoundBits(63 - scale, quotient, half >= 0, half > 0, bits);
}

// floor(n / d) when it is below 2^64 (else the largest word), and whether the division was
// exact.
std::uint64_t DivideToWord(BigNum &n, BigNum d, bool &exact)
{
    const int shift = n.BitLength() - d.BitLength(); // the quotient has shift or shift + 1 bits
    exact = false;
    if (shift > 64)
        return ~std::uint64_t{0};
    std::uint64_t quotient = 0;
    if (shift >= 0) {
        d.ShiftLeft(shift + 1);
        for (int bit = shift; bit >= 0; --bit) {
            d.ShiftRightOne(); // d * 2^bit
            if (n >= d) {
                if (bit == 64)
                    return ~std::uint64_t{0};
                n.Subtract(d);
                quotient |= std::uint64_t{1} << bit;
            }
        }
    }
    exact = n.IsZero();
    return quotient;
}

// The 19 digits of `whole` (value * 10^scale, with `exact` saying whether nothing followed)
// rounded to `significant` digits, ties to even.
DecimalDigits RoundDigits(std::uint64_t whole, bool exact, int scale, int significant)
{
    DecimalDigits decimal;
    decimal.digits = std::to_string(whole);
    decimal.exponent = 19 - scale;
    std::string &digits = decimal.digits;
    const auto kept = static_cast<std::size_t>(significant);
    if (digits.size() > kept) {
        const char next = digits[kept];
        const bool tail = !exact || digits.find_first_not_of('0', kept + 1) != std::string::npos;
        const bool odd = (digits[kept - 1] - '0') % 2 != 0;
        const bool up = next > '5' || (next == '5' && (tail || odd));
        digits.resize(kept);
        if (up) {
            while (!digits.empty() && digits.back() == '9')
                digits.pop_back();
            if (digits.empty()) {
                digits = "1";
                ++decimal.exponent;
            } else {
                ++digits.back();
            }
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    return decimal;
}

} // namespace

DecimalRead DecimalToExtended(std::string_view digits, long long exponent, ExtendedBits &bits)
{
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return DecimalRead::TooSmall;
    digits.remove_prefix(first);
    std::string capped;
    if (digits.size() > kDigitCap) {
        const bool more = digits.find_first_not_of('0', kDigitCap) != std::string_view::npos;
        exponent += static_cast<long long>(digits.size() - kDigitCap) - 1;
        capped.assign(digits.substr(0, kDigitCap));
        capped += more ? '1' : '0';
        digits = capped;
    }
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    digits = digits.substr(0, last + 1);
    // Decimal order of the leading digit: the extended range is about 3.4E-4932 to 1.2E4932.
    const long long order = static_cast<long long>(digits.size()) - 1 + exponent;
    if (order > 4933)
        return DecimalRead::TooLarge;
    if (order < -4934)
        return DecimalRead::TooSmall;
    BigNum n = FromDigits(digits);
    if (exponent < 0) {
        BigNum d(1);
        d.MultiplyByPower(10, -exponent);
        return RoundQuotient(std::move(n), std::move(d), bits);
    }
    n.MultiplyByPower(10, exponent);
    const int length = n.BitLength();
    const int from = length - 64;
    return RoundBits(length - 1, n.BitsFrom(from), from > 0 && n.Bit(from - 1),
                     from > 1 && n.AnyBelow(from - 1), bits);
}

namespace
{

// a * b in two words.
struct TwoWords {
    std::uint64_t High;
    std::uint64_t Low;
};

TwoWords Multiply(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
    const std::uint64_t ll = (a & kHalf) * (b & kHalf);
    const std::uint64_t lh = (a & kHalf) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & kHalf);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & kHalf) + (hl & kHalf);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & kHalf)};
}

// The integer part of significand * 2^power * 10^scale and whether nothing follows it, in two
// words where they suffice (the values a table or a report shows: metres, kPa, percent); false
// when they do not, and the big numbers must do it. A whole part beyond one word is returned as
// the largest word, as DivideToWord does.
bool WholeInTwoWords(std::uint64_t significand, int power, int scale, std::uint64_t &whole,
                     bool &exact)
{
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    if (scale < 0 || scale > 19 || power <= -128 || power >= 64)
        return false;
    std::uint64_t ten = 1;
    for (int i = 0; i < scale; ++i)
        ten *= 10;
    if (power >= 0) {
        if (std::countl_zero(significand) < power)
            return false;
        const TwoWords n = Multiply(significand << power, ten);
        whole = n.High != 0 ? kMax : n.Low;
        exact = n.High == 0;
        return true;
    }
    const TwoWords n = Multiply(significand, ten);
    const int shift = -power;
    if (shift < 64) {
        if ((n.High >> shift) != 0) {
            whole = kMax;
            exact = false;
            return true;
        }
        whole = (n.High << (64 - shift)) | (n.Low >> shift);
        exact = (n.Low & ((std::uint64_t{1} << shift) - 1)) == 0;
        return true;
    }
    const int high = shift - 64;
    whole = n.High >> high;
    exact = n.Low == 0 && (n.High & ((std::uint64_t{1} << high) - 1)) == 0;
    return true;
}

} // namespace

DecimalDigits ExtendedToDecimal(ExtendedBits bits, int significant)
{
    // value = significand * 2^power exactly. Scaled by 10^scale so that its integer part has
    // 19 digits, it gives the 18 digits, the one that decides their rounding and, from the
    // remainder, whether anything follows.
    const int biased = bits.signExponent & 0x7FFF;
    std::uint64_t significand = bits.significand;
    int power = (biased == 0 ? 1 : biased) - kBias - 63;
    const int zeros = std::countr_zero(significand);
    significand >>= zeros;
    power += zeros;
    const int top = power + 63 - std::countl_zero(significand); // 2^top <= value < 2^(top+1)
    // log10(2) < 0.30103; the estimate is corrected below when it misses by one.
    int scale = 18 - static_cast<int>(std::floor(top * 0.30102999566398120));
    constexpr std::uint64_t kLow = 1000000000000000000u; // 10^18
    constexpr std::uint64_t kHigh = 10 * kLow;
    for (;;) {
        std::uint64_t whole = 0;
        bool exact = false;
        if (!WholeInTwoWords(significand, power, scale, whole, exact)) {
            BigNum n(significand);
            BigNum d(1);
            if (power >= 0)
                n.ShiftLeft(power);
            else
                d.ShiftLeft(-power);
            if (scale >= 0)
                n.MultiplyByPower(10, scale);
            else
                d.MultiplyByPower(10, -scale);
            whole = DivideToWord(n, d, exact);
        }
        if (whole < kLow) {
            ++scale;
            continue;
        }
        if (whole >= kHigh) {
            --scale;
            continue;
        }
        return RoundDigits(whole, exact, scale, significant);
    }
}
