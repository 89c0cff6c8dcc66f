#pragma once
// The inputs no pipe can have that only a line's design holds, found before the ends are built:
// a layer count outside its set, a catalogue row that does not exist, layer boundaries that are
// not finite, at or above ground or out of order, a water level that is not finite, a Young's
// modulus of zero or less. The fields the design case holds as well are left to
// FindImpossibleInput (engine/plausibility.h) at each end.

#include "engine/plausibility.h"
#include "line/line.h"

#include <optional>

namespace sewer
{

struct FieldProblem {
    const char *Field;    // the ReachFields key
    InputProblem Problem; // what is wrong with it
};

// The first impossible field in ReachFields order, or nothing. Fields of layers the design does
// not use, and the water level without water, are not looked at.
std::optional<FieldProblem> FirstImpossibleField(const ReachDesign &design);

// Whether FirstImpossibleField reads `field`: a design that differs from another only in fields
// it does not read has the same first impossible field.
bool IsCheckedField(ReachField field);

} // namespace sewer
