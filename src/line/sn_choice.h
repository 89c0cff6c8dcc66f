#pragma once
// The lightest ring-stiffness class with which a reach passes: the designer's first remedy for a
// failing reach, and for a passing one the saving a lighter class would bring.

#include "line/evaluate.h"
#include "line/line.h"

#include <cstddef>
#include <vector>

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

// ChooseSn reach after reach down a line: where a reach starts as the one before it ended (the
// same design at the same manhole and level), each class's verdict there is taken, not computed
// again.
class SnChoiceCache
{
public:
    SnChoice Choose(const SewerLine &line, const ReachResult &result);

private:
    enum class Verdict : unsigned char { Untried, Passes, Fails };

    bool m_held = false;
    ReachDesign m_design; // the last reach's, with its own SN
    double m_ground = 0.0;
    double m_bottom = 0.0;
    std::vector<float> m_classes;
    std::vector<Verdict> m_passes; // per class, at the last reach's end
};

} // namespace sewer
