#pragma once
// The check of a line, reach by reach: at each end of a reach the design case the main window
// would compute for that spot, and per check the end that governs.

#include "engine/design.h"
#include "engine/plausibility.h"
#include "line/line.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sewer
{

enum class ReachEnd { Start, End };

// One end of a reach, as computed.
struct EndCase {
    double PipeBottomDepth = 0.0; // m below ground (positive down)
    float Cover = 0.0f;           // m, ground to pipe crown
    DesignInput Input;            // what EvaluateDesign was given
    DesignResult Result;
};

// One check of a reach at its governing end.
struct Check {
    float Value = 0.0f;       // deflection in % or total load in kPa
    float Limit = 0.0f;       // limit in % or admissible load in kPa
    float Utilisation = 0.0f; // Value / Limit
    bool Exceeded = false;    // as EvaluateDesign flags it at the governing end
    ReachEnd Governing = ReachEnd::Start;
};

// Why a reach could not be computed, or a remark on a reach that was. The rules for the cases a
// line can bring and the window cannot (docs/line-rules.md):
// - pipe crown at or above ground at an end: not computed (CoverNotPositive);
// - a manhole at the chainage of the one before it, or before it: that reach is not computed
//   (ChainageNotIncreasing), its neighbours are;
// - pipe bottom deeper than 10 m below ground: computed as the engine defines it (the traffic
//   factor of covers over 10 m), marked DepthBeyond10m;
// - ground water above ground: computed with the water at ground level, the highest the window
//   can set, marked WaterAboveGround;
// - a layer boundary between the pipe's crown and bottom: the layer below it does not reach
//   above the crown and is not used, like every layer whose top lies at or below the crown;
//   marked LayerBoundaryInPipe;
// - a reach shorter than the pipe's outside diameter: computed (the check does not depend on
//   the length), marked ShortReach, as the chainages are most likely mistyped;
// - inputs no pipe can have (engine/plausibility.h, line/design_check.h): not computed
//   (InvalidInput); values the window does not accept: computed, marked OutsideWindowRange;
// - a reach's own pipe-bottom level below its manhole's BottomLevel, the manhole's lowest: not
//   computed (EndBelowManhole), as no pipe of the manhole lies lower;
// - a pipe leaving a manhole higher than the pipe entering it ends: computed, marked CounterDrop
//   on the leaving reach;
// - levels given as inverts, the wall thickness unknown (Manhole::InvertLevels): computed with
//   them as pipe bottoms, marked InvertLevels.
enum class ReachIssue {
    None,
    // Not computed:
    CoverNotPositive,      // pipe crown at or above ground at an end
    ChainageNotIncreasing, // two manholes at the same chainage, or out of order
    InvalidInput,          // an input no pipe can have (field names it)
    CalculationError,      // the engine's floating-point error (field names the result)
    EndBelowManhole,       // a reach's own level below its manhole's lowest (value: how far)
    // Computed, with a remark:
    DepthBeyond10m,      // pipe bottom more than 10 m below ground at an end
    WaterAboveGround,    // taken at ground level at that end
    LayerBoundaryInPipe, // a layer boundary between crown and bottom at an end
    ShortReach,          // length below the pipe's outside diameter
    OutsideWindowRange,  // a value the window does not accept (field names it)
    CounterDrop,         // leaves higher than the reach before ends (value: how much higher)
    InvertLevels,        // levels are inverts, the wall thickness unknown
};

// True for the issues that leave a reach not computed.
bool IsRefusal(ReachIssue issue);

// One issue of a reach with what its wording needs.
struct ReachNote {
    ReachIssue Kind = ReachIssue::None;
    ReachEnd End = ReachEnd::Start; // where it arose
    bool WholeReach = false;        // about the reach's design, not one end: End is Start
    std::string Manhole;            // name of the manhole at that end
    std::string Field;              // the input or result it is about
    double Value = 0.0;             // m: cover, depth, water above ground, boundary depth, length
    InputProblem Problem = InputProblem::None; // InvalidInput, OutsideWindowRange: the reason
    std::string Detail;   // without a Problem: a text from elsewhere (the engine's message)
    std::string DetailPl; // the same in Polish
};

struct ReachResult {
    std::size_t Index = 0; // reach i runs from Manholes[i] to [i + 1]
    bool Computed = false;
    ReachIssue Issue = ReachIssue::None; // the refusal, or else the first remark
    std::string Field;                   // the input or result the issue is about
    std::vector<ReachNote> Notes;        // the refusal first if any, then the remarks; worded
                                         // only when shown
    double Length = 0.0;                 // m, chainage difference
    double Slope = 0.0; // per mille, fall of the pipe bottom over Length; 0 without a length
    std::array<EndCase, 2> Ends;
    Check InitialDeflection;
    Check LongTermDeflection;
    Check Cohesive;     // total load against PmaxCohesive
    Check Loose;        // total load against PmaxLoose
    bool Fails() const; // computed, and some check exceeded at its governing end
    float WorstUtilisation() const;
};

// How a line's reaches came out, as every summary of it counts them (status bar, report).
struct ReachTally {
    std::size_t Reaches = 0;
    std::size_t Failing = 0;
    std::size_t NotComputed = 0;
    std::optional<std::size_t> WorstReach; // the computed reach of highest utilisation, the first
                                           // of equals; nothing when none was computed
    float Worst = 0.0f;                    // its utilisation; 0 without one
};
ReachTally Tally(const std::vector<ReachResult> &results);

// A note's wording in English, and in Polish (UTF-8) for the window and its report.
std::string Describe(const ReachNote &note);
std::string DescribePl(const ReachNote &note);
// Every note of a reach, joined by "; "; empty when it has none.
std::string Describe(const ReachResult &result);
std::string DescribePl(const ReachResult &result);

ReachResult EvaluateReach(const SewerLine &line, std::size_t reach);
// The design case the check builds at a manhole of ground level `groundLevel` with the pipe
// bottom at `bottomLevel` (m above datum), for a reach designed as `design`, computed; nothing
// where the check would not compute that end (a cover of zero or less, an input no pipe can
// have, the engine's error). For searches that try another SN or depth and must see exactly what
// the check sees. The design's own fields are taken as checked (FirstImpossibleField).
std::optional<EndCase> EvaluateEnd(const ReachDesign &design, double groundLevel,
                                   double bottomLevel);
// EvaluateEnd at many levels of one design, for the searches: what the design alone decides is
// looked at once.
class EndEvaluator
{
public:
    explicit EndEvaluator(const ReachDesign &design);
    ~EndEvaluator();
    EndEvaluator(const EndEvaluator &) = delete;
    EndEvaluator &operator=(const EndEvaluator &) = delete;

    std::optional<EndCase> Evaluate(double groundLevel, double bottomLevel) const;

private:
    struct Prepared;
    std::unique_ptr<Prepared> m_prepared;
};
std::vector<ReachResult> EvaluateLine(const SewerLine &line);
// The same reach by reach: `take` sees each result in flow order, and only one is held at a time.
void EvaluateLine(const SewerLine &line, const std::function<void(ReachResult &&)> &take);

} // namespace sewer
