// Floating-point traps done by hand: the results are checked where the stored width or a
// division could go wrong, so no hardware exception state is needed.
#include "numtext/numtext.h"
#include "numtext/traps.h"

float StoreSingle(Extended value)
{
    return StoreSingleOf(value);
}

Extended CheckedDivide(Extended numerator, Extended denominator)
{
    return CheckedDivideOf(numerator, denominator);
}
