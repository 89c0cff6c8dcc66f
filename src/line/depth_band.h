#pragma once
// The band where a reach's pipe may lie at a manhole: the pipe-bottom levels at which that pipe,
// everything else unchanged, passes all four checks there.

#include "line/evaluate.h"
#include "line/line.h"

#include <array>
#include <vector>

namespace sewer
{

// Pipe-bottom levels in whole millimetres above datum, Low <= High; both pass.
struct LevelInterval {
    long long Low = 0;
    long long High = 0;
    bool operator==(const LevelInterval &) const = default;
};

struct DepthBand {
    bool Computed = false;                // the reach's design allows a search at all
    std::vector<LevelInterval> Intervals; // ascending, apart; empty when no depth passes
};

// Covers searched: from the smallest the calculation accepts down to this.
inline constexpr double kDeepestBandCover = 10.0; // m

// The band at a manhole of ground level `groundLevel` (m above datum) for a pipe designed as
// `design` (checked: FirstImpossibleField), to the millimetre.
DepthBand FindDepthBand(const ReachDesign &design, double groundLevel);

// The band at both ends of reach `result.Index`; not computed where the reach's design or its
// manholes cannot be computed at any depth (an input no pipe can have, a chainage out of order).
std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result);

// A millimetre level in metres above datum.
inline double LevelMetres(long long millimetres)
{
    return static_cast<double>(millimetres) / 1000.0;
}

} // namespace sewer
