#pragma once
// The floating-point traps of StoreSingle and CheckedDivide for any extended type, so that the
// calculation can be run in the portable type and the hardware one side by side.

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <cmath>

// Stores a value in single precision: EOverflow beyond the float range, EInvalidOp for NaN.
template <class T> float StoreSingleOf(T value)
{
    if (IsNaN(value))
        throw EInvalidOp();
    const auto stored = static_cast<float>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

// numerator / denominator: EZeroDivide for x/0 (x non-zero), EInvalidOp for 0/0, NaN operands
// and infinity/infinity, EOverflow for a finite quotient out of range.
template <class T> T CheckedDivideOf(T numerator, T denominator)
{
    if (IsNaN(numerator) || IsNaN(denominator))
        throw EInvalidOp();
    if (denominator == T(0)) {
        if (numerator == T(0))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const T quotient = numerator / denominator;
    if (IsNaN(quotient))
        throw EInvalidOp();
    if (IsInf(quotient) && !IsInf(numerator))
        throw EOverflow();
    return quotient;
}
