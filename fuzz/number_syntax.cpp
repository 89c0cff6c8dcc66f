/*
 * Classifies number texts one character at a time and finds the decimal order of a real number
 * without computing its value. JudgeNumber turns each character into a class, looks up the next
 * state and lets Record update a Tally; the first refused step ends the walk with a default
 * verdict. The order is worked out from the tally only once the final state proves accepting.
 * JudgeInteger stands apart and scans its text directly, without the table.
 */
#include "number_syntax.h"

#include <algorithm>
#include <climits>

namespace
{

// The values index the rows of kNext and the entries of kAccepting, so a state added or moved here
// must change place in both.
enum State : unsigned char {
    kStart,
    kSign,
    kWhole,
    kFraction,
    kExpMark,
    kExpSign,
    kExpDigits,
    kTrail,
    kReject,
    kStateCount
};

enum Class : unsigned char { kBlank, kSignChar, kDigit, kSep, kExpChar, kOther, kClassCount };

// clang-format off
constexpr State kNext[kStateCount][kClassCount] = {
    //              blank    sign      digit       separator  E or e    other
    /* start    */ {kStart,  kSign,    kWhole,     kFraction, kReject,  kReject},
    /* sign     */ {kReject, kReject,  kWhole,     kFraction, kReject,  kReject},
    /* whole    */ {kTrail,  kReject,  kWhole,     kFraction, kExpMark, kReject},
    /* fraction */ {kTrail,  kReject,  kFraction,  kReject,   kExpMark, kReject},
    /* E        */ {kTrail,  kExpSign, kExpDigits, kReject,   kReject,  kReject},
    /* E sign   */ {kTrail,  kReject,  kExpDigits, kReject,   kReject,  kReject},
    /* E digits */ {kTrail,  kReject,  kExpDigits, kReject,   kReject,  kReject},
    /* trail    */ {kTrail,  kReject,  kReject,    kReject,   kReject,  kReject},
    /* reject   */ {kReject, kReject,  kReject,    kReject,   kReject,  kReject},
};
// clang-format on

constexpr bool kAccepting[kStateCount] = {false, false, true, true, true, true, true, true, false};

// Exponent digits stop being taken once the exponent reaches this.
constexpr long kExponentStop = 500;

Class ClassOf(char c, char sep)
{
    // The separator is tested first, so of comma and full stop only the chosen one is kSep; the
    // other becomes kOther, which no state accepts.
    if (c == sep)
        return kSep;
    switch (c) {
    case ' ':
        return kBlank;
    case '+':
    case '-':
        return kSignChar;
    case 'E':
    case 'e':
        return kExpChar;
    default:
        return c >= '0' && c <= '9' ? kDigit : kOther;
    }
}

// What the walk over the table has seen besides the state.
struct Tally {
    long wholeDigits = 0;
    long mantissaDigits = 0;
    long firstNonZero = -1; // index among the mantissa digits
    bool exponentNegative = false;
    long exponent = 0;
};

// Records one character that the table took into `next`; false when it breaks the exponent cap.
bool Record(State next, char c, Tally &tally, NumberVerdict &verdict)
{
    if (next == kSign)
        verdict.negative = c == '-';
    if (next == kExpSign)
        tally.exponentNegative = c == '-';
    if (next == kExpDigits) {
        // The cap is tested before the digit is added: 499 may still grow to 4999, but a digit
        // after 500 is refused. That also keeps the exponent far from overflow. Leading zeros
        // leave it at 0, so they are unlimited.
        if (tally.exponent >= kExponentStop)
            return false;
        tally.exponent = tally.exponent * 10 + (c - '0');
    }
    if (c >= '0' && c <= '9' && (next == kWhole || next == kFraction)) {
        if (next == kWhole)
            ++tally.wholeDigits;
        if (c != '0' && tally.firstNonZero < 0)
            tally.firstNonZero = tally.mantissaDigits;
        ++tally.mantissaDigits;
    }
    return true;
}

} // namespace

NumberVerdict JudgeNumber(std::string_view text, char sep)
{
    NumberVerdict verdict;
    Tally tally;
    State state = kStart;
    for (const char c : text) {
        const State next = kNext[state][ClassOf(c, sep)];
        // A fresh verdict is returned, so a sign recorded before the fault does not show in a
        // refusal.
        if (next == kReject || !Record(next, c, tally, verdict))
            return NumberVerdict{};
        state = next;
    }
    if (!kAccepting[state])
        return NumberVerdict{};
    verdict.accepted = true;
    verdict.zero = tally.firstNonZero < 0;
    const long exponent = tally.exponentNegative ? -tally.exponent : tally.exponent;
    // The first whole digit has order wholeDigits - 1, and each zero before the leading non-zero
    // digit lowers it by one: "0,05" gives 1 - 1 - 2 = -2, and "5E3" gives 1 - 1 - 0 + 3 = 3.
    verdict.order = tally.wholeDigits - 1 - tally.firstNonZero + exponent;
    return verdict;
}

std::optional<int> JudgeInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Without this test an empty text or a bare sign would pass the loop below and count as 0.
    if (i == text.size())
        return std::nullopt;
    constexpr long long kBeyondInt = 1LL << 32;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // Clamping stops long digit strings from overflowing. A clamped magnitude stays clamped,
        // as ten times it is larger still, and it lies outside the int range with either sign.
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kBeyondInt);
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}
