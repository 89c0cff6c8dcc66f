#pragma once
// The band where a reach's pipe may lie at a manhole: the pipe-bottom levels at which that pipe,
// everything else unchanged, passes all four checks there.

#include "line/evaluate.h"
#include "line/line.h"

#include <array>
#include <optional>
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

// FindDepthBand for many ends of a few designs. Two reaches of one design meet at a manhole:
// the second finds the band the first found there. The case at a depth below ground depends on
// the ground level only through the water's depth (layer bottoms are depths, traffic steps are
// covers, water above ground is taken at ground level), so the band of an earlier end of the
// same design and water depth, moved by the millimetres between the two ends' search ranges,
// stands for the band at another end once each of its edges is seen to hold there, or a
// millimetre from where it was: its level passes and the next one beyond does not. Where one does
// not, the end is searched in full.
class DepthBandCache
{
public:
    DepthBand Find(const ReachDesign &design, double groundLevel);

private:
    struct Last {
        ReachDesign Design;
        double Ground = 0.0;
        DepthBand Band;
    };
    struct Held {
        ReachDesign Key;     // the design with its water as a depth
        LevelInterval Range; // the levels searched for Band
        DepthBand Band;
    };

    DepthBand Searched(const ReachDesign &design, double groundLevel);
    std::optional<DepthBand> Shifted(const ReachDesign &design, double groundLevel) const;

    std::optional<Last> m_last; // the end asked for last
    std::vector<Held> m_held;   // the last band searched in full per key, oldest first
};

// The band at both ends of reach `result.Index`; not computed where the reach's design or its
// manholes cannot be computed at any depth (an input no pipe can have, a chainage out of order).
std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result);
std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result,
                                         DepthBandCache &cache);

// A millimetre level in metres above datum.
inline double LevelMetres(long long millimetres)
{
    return static_cast<double>(millimetres) / 1000.0;
}

} // namespace sewer
