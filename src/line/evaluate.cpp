// A reach is checked as two design cases of the main window, one at each manhole: the deep end
// governs the earth load, the shallow end the traffic load, and either may govern a check.
#include "line/evaluate.h"

#include "engine/plausibility.h"
#include "line/design_check.h"
#include "numtext/extended.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace sewer
{

namespace
{

using Ext = Extended;

Ext X(float v)
{
    return Ext(v);
}

constexpr double kWindowDepthLimit = 10.0; // m, the deepest pipe bottom the window can set

// Beyond float's range becomes an infinity rather than an undefined conversion; the cover
// check then refuses the reach.
float ToLevel(double metres)
{
    if (std::isfinite(metres) && std::fabs(metres) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(metres));
    return static_cast<float>(metres);
}

// One end of a reach: its manhole, and the reach's pipe-bottom level there with the key it came
// from (the manhole's BottomLevel, or the reach's own level).
struct Spot {
    const Manhole &At;
    ReachEnd End;
    double Bottom;
    const char *BottomKey = "BottomLevel";
};

ReachNote Note(ReachIssue kind, const Spot &spot, std::string_view field, double value)
{
    ReachNote note;
    note.Kind = kind;
    note.End = spot.End;
    note.Manhole = spot.At.Name;
    note.Field = field;
    note.Value = value;
    return note;
}

// The pipe's crown and bottom as levels (m, negative below ground): a layer is used when the
// thickness the engine would give it above the crown is positive.
struct PipeLevels {
    float Bottom = 0.0f;
    float D = 0.0f; // m
};

// The layers at this spot: every layer whose top lies above the crown, the last one reaching
// down to the pipe bottom.
void PlaceLayers(const ReachDesign &d, const PipeLevels &pipe, const Spot &spot, EndCase &c,
                 std::vector<ReachNote> *notes)
{
    const float boundary[2] = {ToLevel(-static_cast<double>(d.LayerBottom[0])),
                               ToLevel(-static_cast<double>(d.LayerBottom[1]))};
    float aboveCrown[2] = {0.0f, 0.0f};
    for (int k = 1; k < d.Layers; ++k)
        aboveCrown[k - 1] = LayerAboveCrown(boundary[k - 1], pipe.Bottom, pipe.D);
    int used = 1;
    while (used < d.Layers && aboveCrown[used - 1] > 0.0f)
        ++used;
    for (int k = used; k < d.Layers; ++k)
        if (notes && aboveCrown[k - 1] < 0.0f && boundary[k - 1] > pipe.Bottom) {
            const char *key = k == 1 ? "LayerBottom1" : "LayerBottom2";
            notes->push_back(Note(ReachIssue::LayerBoundaryInPipe, spot, key,
                                  d.LayerBottom[static_cast<std::size_t>(k - 1)]));
        }
    float *levels[3] = {&c.Input.Level1, &c.Input.Level2, &c.Input.Level3};
    for (int k = 0; k < 3; ++k)
        *levels[k] = k < used - 1 ? boundary[k] : pipe.Bottom;
    c.Input.Layers = used;
}

// Water below the pipe axis leaves the case dry whatever its level; without water the pipe
// bottom stands for it, which is never above the axis.
void PlaceWater(const ReachDesign &d, const PipeLevels &pipe, const Spot &spot, EndCase &c,
                std::vector<ReachNote> *notes)
{
    if (!d.HasWater) {
        c.Input.WaterLevel = pipe.Bottom;
        return;
    }
    const double aboveGround = d.WaterLevel - spot.At.GroundLevel;
    if (aboveGround > 0.0) {
        if (notes)
            notes->push_back(Note(ReachIssue::WaterAboveGround, spot, "WaterLevel", aboveGround));
        c.Input.WaterLevel = 0.0f;
        return;
    }
    c.Input.WaterLevel = ToLevel(aboveGround);
}

void CopyDesign(const ReachDesign &d, DesignInput &in)
{
    in.UnitWeight1 = d.UnitWeight[0];
    in.UnitWeight2 = d.UnitWeight[1];
    in.UnitWeight3 = d.UnitWeight[2];
    in.DiameterMm = d.DiameterMm;
    in.SN = d.SN;
    in.InstallationFactor = d.InstallationFactor;
    in.BeddingFactor = d.BeddingFactor;
    in.Compaction = d.Compaction;
    in.TrafficClass = d.TrafficClass;
    in.SafetyFactor = d.SafetyFactor;
    in.ShortLimit = d.ShortLimit;
    in.LongLimit = d.LongLimit;
}

// What every case of one design shares, found once for the design rather than at each end: most
// reaches of a line take the line's defaults, and the rest override a field or two.
struct DesignCase {
    const ReachDesign *Design = nullptr;
    DesignInput Base;                       // the design's own inputs; an end adds its placement
    float D = 0.0f;                         // m, the outside diameter as the engine takes it
    std::optional<InputRemark> PipeProblem; // an impossible pipe, addition, class or limit
    std::vector<InputRemark> PipeRanges;    // the same's values the window does not accept
};

void Prepare(const ReachDesign &d, DesignCase &dc)
{
    dc.Design = &d;
    CopyDesign(d, dc.Base);
    dc.D = PipeDiameterMetres(d.DiameterMm);
    dc.PipeProblem = FindImpossiblePipeOrLimit(dc.Base);
    dc.PipeRanges.clear();
    AddInputsOutsideWindowRanges(dc.Base, dc.PipeRanges, RangeScope::Pipe);
}

// The design case at one manhole, without computing it; its remarks into `notes` unless null.
void BuildEnd(const DesignCase &dc, const Spot &spot, EndCase &c, std::vector<ReachNote> *notes)
{
    const ReachDesign &d = *dc.Design;
    c.Result = DesignResult{};
    c.PipeBottomDepth = spot.At.GroundLevel - spot.Bottom;
    c.Input = dc.Base;
    PipeLevels pipe;
    pipe.Bottom = ToLevel(spot.Bottom - spot.At.GroundLevel);
    pipe.D = dc.D;
    // H as the engine computes it, so that a positive cover here is one the engine accepts.
    const bool finite = std::isfinite(pipe.Bottom) && std::isfinite(d.DiameterMm);
    c.Cover = finite ? CoverHeight(pipe.Bottom, d.DiameterMm) : 0.0f;
    if (notes && c.PipeBottomDepth > kWindowDepthLimit)
        notes->push_back(Note(ReachIssue::DepthBeyond10m, spot, "BottomLevel", c.PipeBottomDepth));
    PlaceLayers(d, pipe, spot, c, notes);
    PlaceWater(d, pipe, spot, c, notes);
}

std::optional<ReachNote> ManholeProblem(const Spot &spot)
{
    const std::pair<const char *, double> values[] = {{"Chainage", spot.At.Chainage},
                                                      {"GroundLevel", spot.At.GroundLevel},
                                                      {"BottomLevel", spot.At.BottomLevel},
                                                      {spot.BottomKey, spot.Bottom}};
    for (const auto &[key, value] : values)
        if (const InputProblem problem = FindImpossiblePosition(value);
            problem != InputProblem::None) {
            ReachNote note = Note(ReachIssue::InvalidInput, spot, key, 0.0);
            note.Problem = problem;
            return note;
        }
    return std::nullopt;
}

// The design case's field as the line names it: the level of the last layer in use is the pipe
// bottom, the others are layer boundaries.
std::string_view LineKey(const DesignInput &in, std::string_view field)
{
    static constexpr std::string_view kBoundaries[] = {"LayerBottom1", "LayerBottom2"};
    if (!field.starts_with("Level") || field.size() != 6)
        return field;
    const int layer = field[5] - '0';
    if (layer == in.Layers)
        return "BottomLevel";
    return layer == 1 || layer == 2 ? kBoundaries[layer - 1] : field;
}

// Fields that differ between the two ends; every other one is the reach's, the same at both.
bool AtThisEnd(std::string_view key)
{
    return key == "BottomLevel" || key == "LayerBottom1" || key == "LayerBottom2" ||
           key == "WaterLevel";
}

ReachNote InputNote(ReachIssue kind, const EndCase &c, const Spot &spot, const InputRemark &remark)
{
    const std::string_view key = LineKey(c.Input, remark.Field);
    ReachNote note = Note(kind, spot, key, 0.0);
    note.WholeReach = !AtThisEnd(key);
    note.Problem = remark.Problem;
    return note;
}

// An input no pipe can have, then a cover of zero or less, which the engine's check would name
// as a level above ground. The design's own inputs, looked at once for the design, count at the
// start; at the end they were accepted there, and only where the case lies is left to check.
std::optional<ReachNote> EndProblem(const DesignCase &dc, const EndCase &c, const Spot &spot)
{
    std::optional<InputRemark> impossible = FindImpossiblePlacement(c.Input);
    if (!impossible && spot.End == ReachEnd::Start)
        impossible = dc.PipeProblem;
    const bool level = impossible && std::string_view(impossible->Field).starts_with("Level");
    if (impossible && !level)
        return InputNote(ReachIssue::InvalidInput, c, spot, *impossible);
    if (!(c.Cover > 0.0f))
        return Note(ReachIssue::CoverNotPositive, spot, spot.BottomKey, c.Cover);
    if (impossible)
        return InputNote(ReachIssue::InvalidInput, c, spot, *impossible);
    return std::nullopt;
}

// Values the window would not accept are computed and marked: the reach's own once, at the start
// (the pipe's listed once for the design), the ends' at their end. Without water the pipe bottom
// stands in for the water level, and a pipe bottom beyond 10 m has its own remark.
void AddRangeRemarks(const DesignCase &dc, const EndCase &c, const Spot &spot,
                     std::vector<InputRemark> &found, std::vector<ReachNote> &remarks)
{
    const ReachDesign &d = *dc.Design;
    const bool start = spot.End == ReachEnd::Start;
    found.clear();
    AddInputsOutsideWindowRanges(c.Input, found, start ? RangeScope::Soil : RangeScope::Placement);
    if (start)
        found.insert(found.end(), dc.PipeRanges.begin(), dc.PipeRanges.end());
    for (const InputRemark &remark : found) {
        const std::string_view key = LineKey(c.Input, remark.Field);
        if ((key == "WaterLevel" && !d.HasWater) ||
            (key == "BottomLevel" && c.PipeBottomDepth > kWindowDepthLimit))
            continue;
        remarks.push_back(InputNote(ReachIssue::OutsideWindowRange, c, spot, remark));
    }
}

// The engine's own refusals; the checks before it leave only rounding at the edge of the cover.
ReachNote EngineRefusal(const InvalidDesignInput &e, const Spot &spot, float cover)
{
    if (e.field().rfind("Level", 0) == 0)
        return Note(ReachIssue::CoverNotPositive, spot, spot.BottomKey, cover);
    ReachNote note = Note(ReachIssue::InvalidInput, spot, e.field(), 0.0);
    // The checks before the engine find what it refuses; a reason they miss is kept as it is.
    note.Detail = e.reason();
    note.DetailPl = "wartość niedopuszczalna (" + e.reason() + ")";
    return note;
}

// The last case computed with its result. A reach most often starts with the case the reach
// before it ended with (the same design at the same manhole), which is then not computed again:
// the calculation gives the same bits for the same inputs.
struct LastCase {
    bool Held = false;
    DesignInput Input;
    DesignResult Result;
};
static_assert(sizeof(DesignInput) == 17 * 4, "DesignInput compared bit for bit, without padding");

std::optional<ReachNote> Compute(EndCase &c, const Spot &spot, LastCase &last)
{
    if (last.Held && std::memcmp(&last.Input, &c.Input, sizeof c.Input) == 0) {
        c.Result = last.Result;
        return std::nullopt;
    }
    const char *computing = nullptr;
    try {
        c.Result = EvaluateDesign(c.Input, computing);
        last.Held = true;
        last.Input = c.Input;
        last.Result = c.Result;
    } catch (const InvalidDesignInput &e) {
        return EngineRefusal(e, spot, c.Cover);
    } catch (const EMathError &e) {
        ReachNote note = Note(ReachIssue::CalculationError, spot, computing ? computing : "", 0.0);
        note.Detail = e.what();
        note.DetailPl = "błąd obliczenia zmiennoprzecinkowego";
        return note;
    }
    return std::nullopt;
}

float Utilisation(float value, float limit)
{
    if (limit > 0.0f)
        return static_cast<float>(X(value) / X(limit));
    return value > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
}

// The worse end: the higher utilisation, the larger value on a tie, the start on a full tie.
template <typename Value, typename Limit, typename Flag>
Check Govern(const std::array<EndCase, 2> &ends, Value value, Limit limit, Flag exceeded)
{
    Check at[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const EndCase &c = ends[i];
        at[i].Value = value(c);
        at[i].Limit = limit(c);
        at[i].Utilisation = Utilisation(at[i].Value, at[i].Limit);
        at[i].Exceeded = exceeded(c.Result);
        at[i].Governing = i == 0 ? ReachEnd::Start : ReachEnd::End;
    }
    const bool endWorse = at[1].Utilisation > at[0].Utilisation ||
                          (at[1].Utilisation == at[0].Utilisation && at[1].Value > at[0].Value);
    return endWorse ? at[1] : at[0];
}

void GovernChecks(ReachResult &r)
{
    r.InitialDeflection = Govern(
        r.Ends, [](const EndCase &c) { return c.Result.InitialDeflection; },
        [](const EndCase &c) { return c.Input.ShortLimit; },
        [](const DesignResult &x) { return x.InitialExceeded; });
    r.LongTermDeflection = Govern(
        r.Ends, [](const EndCase &c) { return c.Result.LongTermDeflection; },
        [](const EndCase &c) { return c.Input.LongLimit; },
        [](const DesignResult &x) { return x.LongTermExceeded; });
    r.Cohesive = Govern(
        r.Ends, [](const EndCase &c) { return c.Result.TotalLoad; },
        [](const EndCase &c) { return c.Result.PmaxCohesive; },
        [](const DesignResult &x) { return x.CohesiveExceeded; });
    r.Loose = Govern(
        r.Ends, [](const EndCase &c) { return c.Result.TotalLoad; },
        [](const EndCase &c) { return c.Result.PmaxLoose; },
        [](const DesignResult &x) { return x.LooseExceeded; });
}

// The fields FirstImpossibleField looks at, a bit per field by field order.
std::uint32_t CheckedFields()
{
    std::uint32_t fields = 0;
    for (std::size_t i = 0; i < kReachFieldCount; ++i)
        if (IsCheckedField(static_cast<ReachField>(i)))
            fields |= std::uint32_t{1} << i;
    return fields;
}

// The line's defaults, checked once: most reaches of a line override nothing, and most
// overrides leave the fields FirstImpossibleField looks at as they are. What is kept from reach
// to reach lets checking a line allocate nothing per reach.
struct LineCheck {
    DesignCase Defaults;
    std::optional<FieldProblem> Problem;
    ReachDesign Resolved;           // the reach's design when it overrides something
    DesignCase Overridden;          // the case of Resolved
    std::vector<InputRemark> Found; // the engine's range remarks at one end
    LastCase Last;
    std::uint32_t Checked = CheckedFields();
    explicit LineCheck(const ReachDesign &design) : Problem(FirstImpossibleField(design))
    {
        Prepare(design, Defaults);
    }
    LineCheck(const LineCheck &) = delete; // its cases point at its own design
    LineCheck &operator=(const LineCheck &) = delete;
};

struct Overriding {
    bool Any = false;
    bool Checked = false; // a field FirstImpossibleField looks at
};

Overriding WhatIsOverridden(const LineCheck &check, const ReachOverrides &overrides)
{
    const std::uint32_t set = overrides.SetFields();
    return {set != 0, (set & check.Checked) != 0};
}

// Every reason that stops the reach, the first one found; the remarks gathered on the way
// go to `remarks`. `built` counts the ends whose case was built.
std::optional<ReachNote> Refusal(LineCheck &check, ReachResult &r, const std::array<Spot, 2> &spots,
                                 std::vector<ReachNote> &remarks, std::size_t &built)
{
    for (const Spot &spot : spots)
        if (std::optional<ReachNote> problem = ManholeProblem(spot))
            return problem;
    for (const Spot &spot : spots)
        if (spot.Bottom < spot.At.BottomLevel)
            return Note(ReachIssue::EndBelowManhole, spot, spot.BottomKey,
                        spot.At.BottomLevel - spot.Bottom);
    if (!(r.Length > 0.0))
        return Note(ReachIssue::ChainageNotIncreasing, spots[1], "Chainage", r.Length);
    const Overriding overriding = WhatIsOverridden(check, spots[0].At.Overrides);
    if (overriding.Any) {
        check.Resolved = Resolve(*check.Defaults.Design, spots[0].At.Overrides);
        Prepare(check.Resolved, check.Overridden);
    }
    const DesignCase &dc = overriding.Any ? check.Overridden : check.Defaults;
    const ReachDesign &design = *dc.Design;
    if (const std::optional<FieldProblem> problem =
            overriding.Checked ? FirstImpossibleField(design) : check.Problem) {
        ReachNote note = Note(ReachIssue::InvalidInput, spots[0], problem->Field, 0.0);
        note.WholeReach = std::string_view(problem->Field) != "WaterLevel";
        note.Problem = problem->Problem;
        return note;
    }
    if (r.Length < design.DiameterMm * 0.001)
        remarks.push_back(Note(ReachIssue::ShortReach, spots[0], "Chainage", r.Length));
    for (std::size_t i = 0; i < 2; ++i) {
        BuildEnd(dc, spots[i], r.Ends[i], &remarks);
        built = i + 1;
        if (std::optional<ReachNote> problem = EndProblem(dc, r.Ends[i], spots[i]))
            return problem;
        AddRangeRemarks(dc, r.Ends[i], spots[i], check.Found, remarks);
    }
    for (std::size_t i = 0; i < 2; ++i)
        if (std::optional<ReachNote> problem = Compute(r.Ends[i], spots[i], check.Last))
            return problem;
    return std::nullopt;
}

std::string JoinNotes(const std::vector<ReachNote> &notes,
                      std::string (*describe)(const ReachNote &))
{
    std::string text;
    for (const ReachNote &note : notes) {
        if (!text.empty())
            text += "; ";
        text += describe(note);
    }
    return text;
}

} // namespace

bool IsRefusal(ReachIssue issue)
{
    return issue == ReachIssue::CoverNotPositive || issue == ReachIssue::ChainageNotIncreasing ||
           issue == ReachIssue::InvalidInput || issue == ReachIssue::CalculationError ||
           issue == ReachIssue::EndBelowManhole;
}

bool ReachResult::Fails() const
{
    return Computed && (InitialDeflection.Exceeded || LongTermDeflection.Exceeded ||
                        Cohesive.Exceeded || Loose.Exceeded);
}

float ReachResult::WorstUtilisation() const
{
    if (!Computed)
        return 0.0f;
    return std::max({InitialDeflection.Utilisation, LongTermDeflection.Utilisation,
                     Cohesive.Utilisation, Loose.Utilisation});
}

ReachTally Tally(const std::vector<ReachResult> &results)
{
    ReachTally tally;
    tally.Reaches = results.size();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ReachResult &r = results[i];
        if (!r.Computed) {
            ++tally.NotComputed;
            continue;
        }
        tally.Failing += r.Fails() ? 1 : 0;
        if (!tally.WorstReach || r.WorstUtilisation() > tally.Worst) {
            tally.WorstReach = i;
            tally.Worst = r.WorstUtilisation();
        }
    }
    return tally;
}

namespace
{

// The ends of reach `reach` at their levels (ReachBottomLevels).
std::array<Spot, 2> SpotsOf(const SewerLine &line, std::size_t reach)
{
    const Manhole &start = line.Manholes.at(reach);
    const ReachBottoms bottoms = ReachBottomLevels(line, reach);
    return {Spot{start, ReachEnd::Start, bottoms.Start,
                 start.StartBottom ? kStartBottomKey : "BottomLevel"},
            Spot{line.Manholes.at(reach + 1), ReachEnd::End, bottoms.End,
                 start.EndBottom ? kEndBottomKey : "BottomLevel"}};
}

// Marks on the reach's levels as given: a pipe leaving higher than the one entering its first
// manhole ends, and levels that are inverts.
void AddLevelRemarks(const SewerLine &line, std::size_t reach, const Spot &start,
                     std::vector<ReachNote> &notes)
{
    if (reach > 0) {
        const double entering = ReachBottomLevels(line, reach - 1).End;
        if (start.Bottom > entering)
            notes.push_back(
                Note(ReachIssue::CounterDrop, start, start.BottomKey, start.Bottom - entering));
    }
    if (start.At.InvertLevels) {
        ReachNote note = Note(ReachIssue::InvertLevels, start, kInvertLevelsKey, 0.0);
        note.WholeReach = true;
        notes.push_back(std::move(note));
    }
}

// A refused reach holds no results, and no case at an end not reached.
void ClearRefused(ReachResult &r, std::size_t built)
{
    for (std::size_t i = built; i < r.Ends.size(); ++i)
        r.Ends[i] = EndCase{};
    r.InitialDeflection = r.LongTermDeflection = r.Cohesive = r.Loose = Check{};
}

// Into `r`, which may hold the reach before: every field is set again, and the notes' list is
// kept for its room.
void Evaluate(const SewerLine &line, LineCheck &check, std::size_t reach, ReachResult &r)
{
    r.Index = reach;
    r.Computed = false;
    r.Issue = ReachIssue::None;
    r.Field.clear();
    r.Notes.clear();
    r.Slope = 0.0;
    const std::array<Spot, 2> spots = SpotsOf(line, reach);
    r.Length = spots[1].At.Chainage - spots[0].At.Chainage;
    if (r.Length > 0.0)
        r.Slope = (spots[0].Bottom - spots[1].Bottom) / r.Length * 1000.0;
    AddLevelRemarks(line, reach, spots[0], r.Notes);
    std::size_t built = 0;
    if (std::optional<ReachNote> refusal = Refusal(check, r, spots, r.Notes, built)) {
        r.Notes.insert(r.Notes.begin(), std::move(*refusal));
        ClearRefused(r, built);
    } else {
        r.Computed = true;
        GovernChecks(r);
    }
    if (!r.Notes.empty()) {
        r.Issue = r.Notes.front().Kind;
        r.Field = r.Notes.front().Field;
    }
}

} // namespace

ReachResult EvaluateReach(const SewerLine &line, std::size_t reach)
{
    LineCheck check(line.Defaults);
    ReachResult r;
    Evaluate(line, check, reach, r);
    return r;
}

struct EndEvaluator::Prepared {
    ReachDesign Design;
    DesignCase Case;
};

EndEvaluator::EndEvaluator(const ReachDesign &design) : m_prepared(std::make_unique<Prepared>())
{
    m_prepared->Design = design;
    Prepare(m_prepared->Design, m_prepared->Case);
}

EndEvaluator::~EndEvaluator() = default;

std::optional<EndCase> EndEvaluator::Evaluate(double groundLevel, double bottomLevel) const
{
    Manhole at;
    at.GroundLevel = groundLevel;
    at.BottomLevel = bottomLevel;
    const Spot spot{at, ReachEnd::Start, bottomLevel};
    if (ManholeProblem(spot))
        return std::nullopt;
    EndCase c;
    BuildEnd(m_prepared->Case, spot, c, nullptr); // what the check would mark: not wanted here
    LastCase none;
    if (EndProblem(m_prepared->Case, c, spot) || Compute(c, spot, none))
        return std::nullopt;
    return c;
}

std::optional<EndCase> EvaluateEnd(const ReachDesign &design, double groundLevel,
                                   double bottomLevel)
{
    return EndEvaluator(design).Evaluate(groundLevel, bottomLevel);
}

std::vector<ReachResult> EvaluateLine(const SewerLine &line)
{
    std::vector<ReachResult> results;
    if (line.Manholes.size() < 2)
        return results;
    results.reserve(line.Manholes.size() - 1);
    EvaluateLine(line, [&](ReachResult &&r) { results.push_back(std::move(r)); });
    return results;
}

void EvaluateLine(const SewerLine &line, const std::function<void(ReachResult &&)> &take)
{
    LineCheck check(line.Defaults);
    ReachResult r;
    for (std::size_t i = 0; i + 1 < line.Manholes.size(); ++i) {
        Evaluate(line, check, i, r);
        take(std::move(r));
    }
}

std::string Describe(const ReachResult &result)
{
    return JoinNotes(result.Notes, Describe);
}

std::string DescribePl(const ReachResult &result)
{
    return JoinNotes(result.Notes, DescribePl);
}

} // namespace sewer
