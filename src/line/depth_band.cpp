// The search runs on pipe-bottom levels in whole millimetres, between the shallowest level with
// a cover above zero and the one with a cover of kDeepestBandCover. It scans that range at fixed
// covers and bisects every change between neighbouring scan points to the millimetre.
//
// Why the scan cannot miss an interval it should find: between two scan points the case changes
// smoothly with depth, except where the traffic factor steps (every 0.5 m of cover, the load
// dropping as the pipe goes deeper) and where the water comes above the pipe's axis (the wet
// soil modulus is lower, so that step only makes the deeper side worse). The scan stands 1 mm
// below each traffic step, so an interval that a step opens is found when it is at least 2 mm
// deep; it also stands midway between the steps, so any other interval, and any gap between two
// intervals, is found when it is at least kScanStep deep. A layer boundary passing the crown
// changes the mean unit weight smoothly (the new layer starts with no thickness), so it makes no
// step of its own.
#include "line/depth_band.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{

constexpr double kScanStep = 0.25; // m of cover: half the traffic factor's step of 0.5 m
constexpr int kScansPerTrafficStep = 2;
constexpr double kMillimetre = 0.001; // m

struct Search {
    const ReachDesign &Design;
    double Ground;

    bool Passes(long long level) const
    {
        const std::optional<EndCase> c = EvaluateEnd(Design, Ground, LevelMetres(level));
        if (!c)
            return false;
        const DesignResult &r = c->Result;
        return !r.InitialExceeded && !r.LongTermExceeded && !r.CohesiveExceeded && !r.LooseExceeded;
    }

    // The level whose cover is `cover` or, between millimetres, the deeper one.
    long long AtCover(double cover, double pipe) const
    {
        return static_cast<long long>(std::floor((Ground - pipe - cover) / kMillimetre));
    }

    // The last level from `from` toward `to` that keeps Passes(from), where Passes(to) differs.
    long long Edge(long long from, long long to, bool state) const
    {
        while (std::llabs(to - from) > 1) {
            const long long mid = from + (to - from) / 2;
            (Passes(mid) == state ? from : to) = mid;
        }
        return from;
    }
};

// Scan levels from the shallowest to the deepest, each once.
std::vector<long long> ScanLevels(const Search &search, double pipe)
{
    long long top = search.AtCover(0.0, pipe) + 1;
    while (search.Ground - LevelMetres(top) - pipe <= 0.0)
        --top;
    long long bottom = search.AtCover(kDeepestBandCover, pipe);
    while (search.Ground - LevelMetres(bottom) - pipe > kDeepestBandCover)
        ++bottom;
    std::vector<long long> levels{top};
    const int steps = static_cast<int>(kDeepestBandCover / kScanStep);
    for (int k = 1; k < steps; ++k) {
        // 1 mm below a traffic step, so that the engine's rounding of the cover cannot put the
        // point on the step's shallow side.
        const bool step = k % kScansPerTrafficStep == 0;
        const long long level = search.AtCover(k * kScanStep, pipe) - (step ? 1 : 0);
        if (level < levels.back() && level > bottom)
            levels.push_back(level);
    }
    if (bottom < levels.back())
        levels.push_back(bottom);
    return levels;
}

} // namespace

DepthBand FindDepthBand(const ReachDesign &design, double groundLevel)
{
    DepthBand band;
    band.Computed = true;
    const Search search{design, groundLevel};
    const double pipe = design.DiameterMm * kMillimetre;
    const std::vector<long long> levels = ScanLevels(search, pipe);
    bool previous = search.Passes(levels.front());
    LevelInterval open{0, levels.front()};
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const bool passes = search.Passes(levels[i]);
        if (passes == previous)
            continue;
        // Levels descend: the first level of the new state lies 1 mm below the edge.
        const long long edge = search.Edge(levels[i - 1], levels[i], previous);
        if (previous) {
            open.Low = edge;
            band.Intervals.push_back(open);
        } else {
            open.High = edge - 1;
        }
        previous = passes;
    }
    if (previous) {
        open.Low = levels.back();
        band.Intervals.push_back(open);
    }
    std::reverse(band.Intervals.begin(), band.Intervals.end());
    return band;
}

std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result)
{
    std::array<DepthBand, 2> bands;
    const bool searchable = result.Computed || result.Issue == ReachIssue::CoverNotPositive ||
                            result.Issue == ReachIssue::CalculationError;
    if (!searchable)
        return bands;
    const ReachDesign design = Resolve(line.Defaults, line.Manholes.at(result.Index).Overrides);
    for (std::size_t i = 0; i < 2; ++i)
        bands[i] = FindDepthBand(design, line.Manholes.at(result.Index + i).GroundLevel);
    return bands;
}
