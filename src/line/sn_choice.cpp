// A stiffer pipe deflects less (the SN stands in the deflection's denominator) and buckles later
// (both admissible loads grow with the SN), while the load on it does not depend on the SN. So
// the checks are monotone in the SN: once a class passes, every stiffer one passes, and the
// lightest sufficient class is the first that passes on a walk up the list. The walk goes on to
// the end of the list to see that this holds; where it does not, the reach says so rather than
// giving a class that the stiffer ones would contradict.
#include "line/sn_choice.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

namespace
{

// The walk up the list; `passes(k, design)` tells whether the reach passes with class k, `design`
// being the reach's with that class.
template <typename Passes>
SnChoice Walk(const std::vector<float> &classes, ReachDesign design, Passes &&passes)
{
    SnChoice choice;
    choice.Outcome = SnOutcome::None;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const float sn = classes[k];
        design.SN = sn;
        const bool passed = passes(k, design);
        if (passed && choice.Outcome == SnOutcome::None) {
            choice.Outcome = SnOutcome::Found;
            choice.Lightest = sn;
        } else if (!passed && choice.Outcome == SnOutcome::Found) {
            choice.Outcome = SnOutcome::NotMonotone;
            choice.Passing = choice.Lightest;
            choice.Failing = sn;
            choice.Lightest = 0.0f;
            return choice;
        }
    }
    return choice;
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameClasses(const std::vector<float> &a, const std::vector<float> &b)
{
    return std::ranges::equal(a, b, [](float x, float y) {
        return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
    });
}

} // namespace

SnChoice ChooseSn(const SewerLine &line, const ReachResult &result)
{
    if (!result.Computed)
        return {};
    return Walk(line.SnClasses, Resolve(line.Defaults, line.Manholes.at(result.Index).Overrides),
                [&](std::size_t, const ReachDesign &design) {
                    return PassesAtBothEnds(design, line, result.Index);
                });
}

SnChoice SnChoiceCache::Choose(const SewerLine &line, const ReachResult &result)
{
    if (!result.Computed)
        return {};
    const std::size_t i = result.Index;
    const ReachDesign design = Resolve(line.Defaults, line.Manholes.at(i).Overrides);
    const ReachBottoms bottoms = ReachBottomLevels(line, i);
    const double startGround = line.Manholes[i].GroundLevel;
    const bool again = m_held && design == m_design && SameBits(startGround, m_ground) &&
                       SameBits(bottoms.Start, m_bottom) && SameClasses(line.SnClasses, m_classes);
    std::vector<Verdict> atEnd(line.SnClasses.size(), Verdict::Untried);
    const SnChoice choice = Walk(line.SnClasses, design, [&](std::size_t k, const ReachDesign &d) {
        const EndEvaluator evaluator(d);
        const bool start = again && m_passes[k] != Verdict::Untried
                               ? m_passes[k] == Verdict::Passes
                               : PassesAt(evaluator, startGround, bottoms.Start);
        if (!start)
            return false;
        const bool end = PassesAt(evaluator, line.Manholes[i + 1].GroundLevel, bottoms.End);
        atEnd[k] = end ? Verdict::Passes : Verdict::Fails;
        return end;
    });
    m_held = true;
    m_design = design;
    m_ground = line.Manholes[i + 1].GroundLevel;
    m_bottom = bottoms.End;
    m_classes = line.SnClasses;
    m_passes = std::move(atEnd);
    return choice;
}

} // namespace sewer
