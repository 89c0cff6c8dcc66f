#pragma once
// Inputs no pipe can have, found in a reach's design before anything is computed: a catalogue
// row that does not exist, a value outside its set, a number that is not finite, a diameter,
// weight, stiffness or limit of zero or less, layer boundaries above ground or out of order.

#include "line/line.h"

#include <optional>
#include <string>

struct FieldProblem {
    std::string Field;    // the ReachFields key
    std::string Reason;   // English
    std::string ReasonPl; // Polish, UTF-8
};

// The first impossible field in ReachFields order, or nothing. Fields of layers the design does
// not use, and the water level without water, are not looked at.
std::optional<FieldProblem> FirstImpossibleField(const ReachDesign &design);
