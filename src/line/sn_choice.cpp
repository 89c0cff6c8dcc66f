// A stiffer pipe deflects less (the SN stands in the deflection's denominator) and buckles later
// (both admissible loads grow with the SN), while the load on it does not depend on the SN. So
// the checks are monotone in the SN: once a class passes, every stiffer one passes, and the
// lightest sufficient class is the first that passes on a walk up the list. The walk goes on to
// the end of the list to see that this holds; where it does not, the reach says so rather than
// giving a class that the stiffer ones would contradict.
#include "line/sn_choice.h"

namespace sewer
{

bool PassesAt(const EndEvaluator &design, double groundLevel, double bottomLevel)
{
    const std::optional<EndCase> c = design.Evaluate(groundLevel, bottomLevel);
    if (!c)
        return false;
    const DesignResult &r = c->Result;
    return !r.InitialExceeded && !r.LongTermExceeded && !r.CohesiveExceeded && !r.LooseExceeded;
}

bool PassesAt(const ReachDesign &design, double groundLevel, double bottomLevel)
{
    return PassesAt(EndEvaluator(design), groundLevel, bottomLevel);
}

bool PassesAtBothEnds(const ReachDesign &design, const SewerLine &line, std::size_t reach)
{
    const EndEvaluator evaluator(design);
    const ReachBottoms bottoms = ReachBottomLevels(line, reach);
    return PassesAt(evaluator, line.Manholes[reach].GroundLevel, bottoms.Start) &&
           PassesAt(evaluator, line.Manholes[reach + 1].GroundLevel, bottoms.End);
}

SnChoice ChooseSn(const SewerLine &line, const ReachResult &result)
{
    SnChoice choice;
    if (!result.Computed)
        return choice;
    ReachDesign design = Resolve(line.Defaults, line.Manholes.at(result.Index).Overrides);
    choice.Outcome = SnOutcome::None;
    for (const float sn : line.SnClasses) {
        design.SN = sn;
        const bool passes = PassesAtBothEnds(design, line, result.Index);
        if (passes && choice.Outcome == SnOutcome::None) {
            choice.Outcome = SnOutcome::Found;
            choice.Lightest = sn;
        } else if (!passes && choice.Outcome == SnOutcome::Found) {
            choice.Outcome = SnOutcome::NotMonotone;
            choice.Passing = choice.Lightest;
            choice.Failing = sn;
            choice.Lightest = 0.0f;
            return choice;
        }
    }
    return choice;
}

} // namespace sewer
