// The search runs on pipe-bottom levels in whole millimetres, between the shallowest level with
// a cover above zero and the one with a cover of kDeepestBandCover. It scans that range and
// bisects every change between neighbouring scan points to the millimetre.
//
// What the scan can miss. The case changes by steps at a few depths: where the traffic factor
// steps (every 0.5 m of cover; it grows with the cover, so the load jumps up there as the pipe
// goes deeper), where a layer boundary passes the crown (the load grows at another rate below
// it) and where the water comes above the pipe's axis (the wet soil modulus is lower). Between
// them the loads and the admissible loads change smoothly with depth. The scan stands 1 mm on
// each side of every such depth, and at every kScanStep of cover between them. So every
// interval, and every gap between two intervals, that reaches one of those depths is found when
// it is at least 2 mm deep, and any other when it is at least kScanStep deep: a shorter one
// lying wholly between two scan points is the only kind the band can leave out. Between two
// steps the earth load grows about linearly and the traffic load falls as 1/H^2, so each check
// changes its verdict there at most twice, and such an interval needs a reach on the very edge
// of passing.
#include "line/depth_band.h"

#include "line/sn_choice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>

namespace sewer
{

namespace
{

constexpr double kScanStep = 0.25;    // m of cover between scan points
constexpr double kTrafficStep = 0.5;  // m of cover between the traffic factor's rows
constexpr int kTrafficSteps = 20;     // rows up to a cover of 10 m
constexpr double kMillimetre = 0.001; // m
constexpr double kNoise = 1e-6;       // mm
// Levels in mm beyond this are no levels a line can hold (100 km from 0), and their whole
// millimetres would not fit the search's integers.
constexpr double kFarthestLevel = 1e15; // mm

struct Search {
    const ReachDesign &Design;
    double Ground;
    EndEvaluator Evaluator{Design};

    bool Passes(long long level) const { return PassesAt(Evaluator, Ground, LevelMetres(level)); }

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

// The depths, as pipe-bottom levels in m above datum, where the case changes by a step.
std::vector<double> StepLevels(const ReachDesign &d, double ground, double pipe)
{
    std::vector<double> steps;
    if (d.TrafficClass != 0)
        for (int k = 1; k <= kTrafficSteps; ++k)
            steps.push_back(ground - pipe - k * kTrafficStep);
    for (int k = 1; k < d.Layers; ++k)
        steps.push_back(ground - pipe - d.LayerBottom[static_cast<std::size_t>(k - 1)]);
    if (d.HasWater)
        steps.push_back(d.WaterLevel - pipe / 2);
    return steps;
}

// The shallowest and deepest levels searched.
LevelInterval SearchRange(double ground, double pipe)
{
    // Whole millimetres, less the noise of the subtraction: a cover of exactly 10 m is searched
    // though the double arithmetic makes it 10.000000000000002 m.
    const double mm = (ground - pipe) / kMillimetre;
    return {static_cast<long long>(std::ceil(mm - kDeepestBandCover / kMillimetre - kNoise)),
            static_cast<long long>(std::floor(mm + kNoise))};
}

bool Searchable(double ground, double pipe)
{
    // Not so for a pipe too big for any level to hold its crown below ground.
    return std::fabs((ground - pipe) / kMillimetre) < kFarthestLevel;
}

// Scan levels from the shallowest to the deepest, each once.
std::vector<long long> ScanLevels(const Search &search, double pipe)
{
    const auto [bottom, top] = SearchRange(search.Ground, pipe);
    std::vector<long long> levels{top, bottom};
    const int scans = static_cast<int>(kDeepestBandCover / kScanStep);
    for (int k = 1; k < scans; ++k)
        levels.push_back(search.AtCover(k * kScanStep, pipe));
    for (const double step : StepLevels(search.Design, search.Ground, pipe)) {
        // 1 mm clear of the step on each side, whatever the engine's rounding of the cover.
        const double at = step / kMillimetre;
        if (!(std::fabs(at) < kFarthestLevel))
            continue;
        levels.push_back(static_cast<long long>(std::floor(at)) - 1);
        levels.push_back(static_cast<long long>(std::ceil(at)) + 1);
    }
    std::erase_if(levels, [&](long long level) { return level > top || level < bottom; });
    std::ranges::sort(levels, std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

} // namespace

DepthBand FindDepthBand(const ReachDesign &design, double groundLevel)
{
    DepthBand band;
    const double pipe = design.DiameterMm * kMillimetre;
    if (!Searchable(groundLevel, pipe))
        return band;
    band.Computed = true;
    const Search search{design, groundLevel};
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

namespace
{

constexpr std::size_t kHeldDesigns = 8; // a line's defaults and its few common overrides

// What the case at a depth below ground depends on besides the depth: the design with its water
// as a depth, as the case takes it (above ground, at ground level); none for water too far off.
std::optional<ReachDesign> DepthKey(const ReachDesign &design, double groundLevel)
{
    ReachDesign key = design;
    if (!design.HasWater)
        return key;
    const double aboveGround = design.WaterLevel - groundLevel;
    if (!(std::fabs(aboveGround) < kFarthestLevel))
        return std::nullopt;
    key.WaterLevel = aboveGround > 0.0 ? 1.0 : static_cast<float>(aboveGround);
    return key;
}

// The edge of an interval at `edge`, or a millimetre from it (the ends' levels round apart), as
// a search would find it: a level that passes where the next one outward (`outward` 1 up, -1
// down) does not or lies beyond the range.
std::optional<long long> EdgeNear(const Search &search, long long edge, long long outward,
                                  const LevelInterval &range)
{
    const long long limit = outward > 0 ? range.High : range.Low;
    for (const long long level : {edge, edge - outward, edge + outward})
        if (level >= range.Low && level <= range.High && search.Passes(level) &&
            (level == limit || !search.Passes(level + outward)))
            return level;
    return std::nullopt;
}

} // namespace

std::optional<DepthBand> DepthBandCache::Shifted(const ReachDesign &design,
                                                 double groundLevel) const
{
    const double pipe = design.DiameterMm * kMillimetre;
    const std::optional<ReachDesign> key = DepthKey(design, groundLevel);
    if (!key || !Searchable(groundLevel, pipe))
        return std::nullopt;
    const auto held = std::ranges::find_if(m_held, [&](const Held &h) { return h.Key == *key; });
    if (held == m_held.end())
        return std::nullopt;
    const LevelInterval range = SearchRange(groundLevel, pipe);
    const long long shift = range.High - held->Range.High;
    if (range.Low - held->Range.Low != shift)
        return std::nullopt;
    const Search search{design, groundLevel};
    DepthBand band = held->Band;
    long long below = range.Low - 2; // the High of the interval below
    for (LevelInterval &interval : band.Intervals) {
        const std::optional<long long> low = EdgeNear(search, interval.Low + shift, -1, range);
        const std::optional<long long> high = EdgeNear(search, interval.High + shift, 1, range);
        if (!low || !high || *low > *high || *low <= below + 1)
            return std::nullopt;
        interval = {*low, *high};
        below = *high;
    }
    return band;
}

DepthBand DepthBandCache::Find(const ReachDesign &design, double groundLevel)
{
    const bool again =
        m_last && design == m_last->Design &&
        std::bit_cast<std::uint64_t>(groundLevel) == std::bit_cast<std::uint64_t>(m_last->Ground);
    if (!again)
        m_last = Last{design, groundLevel, Searched(design, groundLevel)};
    return m_last->Band;
}

DepthBand DepthBandCache::Searched(const ReachDesign &design, double groundLevel)
{
    if (std::optional<DepthBand> band = Shifted(design, groundLevel); band)
        return *std::move(band);
    DepthBand band = FindDepthBand(design, groundLevel);
    // Only a band with an edge to confirm can stand for another end: one where no level
    // passes would need the whole scan again.
    const std::optional<ReachDesign> key = DepthKey(design, groundLevel);
    if (!band.Computed || band.Intervals.empty() || !key)
        return band;
    std::erase_if(m_held, [&](const Held &h) { return h.Key == *key; });
    if (m_held.size() == kHeldDesigns)
        m_held.erase(m_held.begin());
    m_held.push_back({*key, SearchRange(groundLevel, design.DiameterMm * kMillimetre), band});
    return band;
}

namespace
{

bool BandsSearchable(const ReachResult &result)
{
    return result.Computed || result.Issue == ReachIssue::CoverNotPositive ||
           result.Issue == ReachIssue::CalculationError ||
           result.Issue == ReachIssue::EndBelowManhole;
}

template <typename FindBand>
std::array<DepthBand, 2> BandsAtEnds(const SewerLine &line, const ReachResult &result,
                                     FindBand &&find)
{
    std::array<DepthBand, 2> bands;
    if (!BandsSearchable(result))
        return bands;
    const ReachDesign design = Resolve(line.Defaults, line.Manholes.at(result.Index).Overrides);
    for (std::size_t i = 0; i < 2; ++i)
        bands[i] = find(design, line.Manholes.at(result.Index + i).GroundLevel);
    return bands;
}

} // namespace

std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result)
{
    return BandsAtEnds(line, result, FindDepthBand);
}

std::array<DepthBand, 2> ReachDepthBands(const SewerLine &line, const ReachResult &result,
                                         DepthBandCache &cache)
{
    return BandsAtEnds(line, result, [&](const ReachDesign &design, double ground) {
        return cache.Find(design, ground);
    });
}

} // namespace sewer
