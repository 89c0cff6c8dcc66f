// Floating-point traps done by hand: the results are checked where the stored width or a
// division could go wrong, so no hardware exception state is needed.
#include "numtext/errors.h"
#include "numtext/numtext.h"

#include <cmath>

float StoreSingle(long double value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    const float stored = static_cast<float>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

long double CheckedDivide(long double numerator, long double denominator)
{
    if (std::isnan(numerator) || std::isnan(denominator))
        throw EInvalidOp();
    if (denominator == 0.0L) {
        if (numerator == 0.0L)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const long double quotient = numerator / denominator;
    // Infinity over infinity.
    if (std::isnan(quotient))
        throw EInvalidOp();
    if (std::isinf(quotient) && !std::isinf(numerator))
        throw EOverflow();
    return quotient;
}
