// The calculation's results as every window and report writes them, so one quantity reads the
// same wherever a designer meets it.
#include "numtext/numtext.h"

std::string FormatResult(ResultQuantity quantity, Extended value, char sep)
{
    switch (quantity) {
    case ResultQuantity::Load:
    case ResultQuantity::Deflection:
        return FormatFixed(value, 4, 2, sep);
    case ResultQuantity::AdmissibleLoad:
        break;
    }
    return FormatFixed(value, 5, 2, sep);
}
