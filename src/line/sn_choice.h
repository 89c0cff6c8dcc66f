#pragma once
// The lightest ring-stiffness class with which a reach passes: the designer's first remedy for a
// failing reach, and for a passing one the saving a lighter class would bring.

#include "line/evaluate.h"
#include "line/line.h"

#include <cstddef>

namespace sewer
{

enum class SnOutcome {
    NotComputed, // the reach as it lies is not computed: no class is tried
    Found,       // Lightest passes, every lighter class of the list fails
    None,        // even the stiffest class of the list fails
    NotMonotone, // Passing passes and the stiffer Failing fails: the walk up the list is unsound
};

struct SnChoice {
    SnOutcome Outcome = SnOutcome::NotComputed;
    float Lightest = 0.0f; // kPa, when Found
    float Passing = 0.0f;  // kPa, when NotMonotone: a class that passes ...
    float Failing = 0.0f;  // kPa, ... and a stiffer one that fails
};

// Whether the design case the check builds for `design` at a manhole of ground level
// `groundLevel` with the pipe bottom at `bottomLevel` (m above datum) passes all four checks. An
// end the check refuses does not.
bool PassesAt(const ReachDesign &design, double groundLevel, double bottomLevel);
bool PassesAt(const EndEvaluator &design, double groundLevel, double bottomLevel);
// The same at both ends of reach `reach` of `line`, at its levels (ReachBottomLevels).
bool PassesAtBothEnds(const ReachDesign &design, const SewerLine &line, std::size_t reach);

// The lightest class of line.SnClasses with which reach `result.Index` passes all four checks at
// both ends, every other input as the reach has it.
SnChoice ChooseSn(const SewerLine &line, const ReachResult &result);

} // namespace sewer
