#pragma once
// Errors that a number text or a floating-point operation can raise. Their messages are shown
// to the user as they stand (the error box adds the final full stop).

#include <stdexcept>
#include <string>

// A text that is not a number ("'abc' is not a valid floating point value").
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Base of the trapped floating-point errors.
class EMathError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A result beyond the range of the type it is stored in.
class EOverflow : public EMathError
{
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A finite non-zero value divided by zero.
class EZeroDivide : public EMathError
{
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

// 0/0, the square root of a negative number, a NaN operand.
class EInvalidOp : public EMathError
{
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
