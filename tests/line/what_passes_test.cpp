// The lightest sufficient SN class and the band of passing pipe-bottom levels, each checked
// against EvaluateDesign of the design cases the check derives with that class or at that level:
// the answer passes, the class below it and the millimetre beyond each edge fail.
#include "line/depth_band.h"
#include "line/evaluate.h"
#include "line/sn_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace sewer;

namespace
{

constexpr double kGround = 100.0;

// One reach of 50 m between two manholes on level ground, its pipe bottom `startDepth` and
// `endDepth` below it.
SewerLine OneReach(const ReachDesign &design, double startDepth, double endDepth)
{
    SewerLine line;
    line.Defaults = design;
    for (const auto &[chainage, depth] : {std::pair{0.0, startDepth}, std::pair{50.0, endDepth}}) {
        Manhole m;
        m.Name = chainage == 0.0 ? "S1" : "S2";
        m.Chainage = chainage;
        m.GroundLevel = kGround;
        m.BottomLevel = kGround - depth;
        line.Manholes.push_back(m);
    }
    return line;
}

bool NoneExceeded(const DesignResult &r)
{
    return !r.InitialExceeded && !r.LongTermExceeded && !r.CohesiveExceeded && !r.LooseExceeded;
}

// Whether the design case the check builds at `end`, computed anew by EvaluateDesign, passes.
// An end the check refuses does not.
bool EndPasses(const SewerLine &line, std::size_t end)
{
    const ReachResult r = EvaluateReach(line, 0);
    if (!r.Computed)
        return false;
    return NoneExceeded(EvaluateDesign(r.Ends[end].Input));
}

bool PassesWithSn(SewerLine line, float sn)
{
    line.Manholes[0].Overrides[static_cast<std::size_t>(ReachField::SN)] = sn;
    return EndPasses(line, 0) && EndPasses(line, 1);
}

SewerLine WithBottom(SewerLine line, std::size_t end, long long level)
{
    line.Manholes[end].BottomLevel = LevelMetres(level);
    return line;
}

// The level of a cover of 10 m, in mm.
long long DeepestSearched(double pipe)
{
    return std::llround((kGround - pipe - kDeepestBandCover) * 1000);
}

struct Case {
    const char *Name;
    ReachDesign Design;
    double StartDepth;
    double EndDepth;
    SnOutcome Sn;                 // expected outcome
    std::size_t Intervals;        // expected at the start end
    std::vector<float> Classes{}; // the line's own list, or the usual one
};

ReachDesign Layered()
{
    ReachDesign d;
    d.Layers = 3;
    d.UnitWeight = {17.0f, 22.0f, 19.5f};
    d.LayerBottom = {1.2f, 2.6f};
    return d;
}

ReachDesign Wet()
{
    ReachDesign d;
    d.HasWater = true;
    d.WaterLevel = kGround - 1.1;
    d.DiameterMm = 315.0f;
    return d;
}

// Lorries over a weak pipe in loose soil: each traffic step makes the load jump, so the depths
// that pass break into several intervals.
ReachDesign LorriesOverAWeakPipe()
{
    ReachDesign d;
    d.TrafficClass = 2;
    d.SN = 2.0f;
    d.Compaction = 75;
    return d;
}

// Weaker still: an interval of some 13 cm just above a traffic step, shorter than the scan's
// spacing, which only the scan beside each step finds.
ReachDesign LorriesOverAVeryWeakPipe()
{
    ReachDesign d = LorriesOverAWeakPipe();
    d.SN = 1.0f;
    return d;
}

ReachDesign CarsOverABigPipe()
{
    ReachDesign d;
    d.TrafficClass = 1;
    d.DiameterMm = 1200.0f;
    d.SN = 4.0f;
    return d;
}

// A deflection limit below what bedding and installation alone give: nothing can pass.
ReachDesign ImpossibleLimit()
{
    ReachDesign d;
    d.ShortLimit = 3.0f;
    return d;
}

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases = {
        {"dry, one layer above the crown", ReachDesign{}, 1.5, 1.9, SnOutcome::Found, 1},
        {"three layers, the upper ones dropping out", Layered(), 1.0, 3.4, SnOutcome::Found, 1},
        {"water above the axis", Wet(), 2.5, 3.0, SnOutcome::Found, 1},
        {"lorries over a weak pipe", LorriesOverAWeakPipe(), 1.2, 2.0, SnOutcome::Found, 3},
        {"a short interval above a traffic step", LorriesOverAVeryWeakPipe(), 1.9, 2.0,
         SnOutcome::Found, 2},
        {"cars over a big pipe", CarsOverABigPipe(), 2.0, 4.5, SnOutcome::Found, 1},
        {"the line's own classes",
         LorriesOverAWeakPipe(),
         1.4,
         1.5,
         SnOutcome::Found,
         3,
         {3.0f, 5.5f, 7.0f, 30.0f}},
        {"nothing passes", ImpossibleLimit(), 2.0, 2.5, SnOutcome::None, 0},
    };
    return cases;
}

SewerLine LineOf(const Case &c)
{
    SewerLine line = OneReach(c.Design, c.StartDepth, c.EndDepth);
    if (!c.Classes.empty())
        line.SnClasses = c.Classes;
    return line;
}

// The walk up the list relies on the checks being monotone in the SN; every case of the table
// must show it, and the class chosen must be the first that passes.
TEST(SnChoice, TheLightestClassPassesAndTheOneBelowFails)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const SewerLine line = LineOf(c);
        const SnChoice choice = ChooseSn(line, EvaluateReach(line, 0));
        ASSERT_EQ(c.Sn, choice.Outcome);
        std::optional<float> firstPassing;
        for (const float sn : line.SnClasses) {
            const bool passes = PassesWithSn(line, sn);
            if (firstPassing)
                EXPECT_TRUE(passes) << "SN " << sn << " fails above SN " << *firstPassing;
            else if (passes)
                firstPassing = sn;
        }
        if (c.Sn == SnOutcome::Found) {
            ASSERT_TRUE(firstPassing);
            EXPECT_EQ(*firstPassing, choice.Lightest);
            EXPECT_TRUE(PassesWithSn(line, choice.Lightest));
        } else {
            EXPECT_FALSE(firstPassing);
        }
    }
}

// A reach's own levels are where its pipe lies: the class is the one of a line whose manholes lie
// at those levels, not at the manholes' own, deeper ones.
TEST(SnChoice, TriesTheClassesAtTheReachsOwnLevels)
{
    const SewerLine shallow = OneReach(LorriesOverAWeakPipe(), 1.2, 1.3);
    SewerLine own = OneReach(LorriesOverAWeakPipe(), 4.0, 4.0);
    own.Manholes[0].StartBottom = shallow.Manholes[0].BottomLevel;
    own.Manholes[0].EndBottom = shallow.Manholes[1].BottomLevel;
    const SnChoice expected = ChooseSn(shallow, EvaluateReach(shallow, 0));
    const SnChoice got = ChooseSn(own, EvaluateReach(own, 0));
    ASSERT_EQ(SnOutcome::Found, expected.Outcome);
    EXPECT_EQ(expected.Outcome, got.Outcome);
    EXPECT_EQ(expected.Lightest, got.Lightest);
    const SewerLine deep = OneReach(LorriesOverAWeakPipe(), 4.0, 4.0);
    EXPECT_NE(expected.Lightest, ChooseSn(deep, EvaluateReach(deep, 0)).Lightest);
}

// A line whose reaches meet at manholes of random levels, some of them dropping (their own
// levels), a few with a design of their own; the classes of `classes`.
SewerLine RandomLine(std::mt19937_64 &random, std::vector<float> classes)
{
    SewerLine line;
    line.Defaults = LorriesOverAWeakPipe();
    line.SnClasses = std::move(classes);
    const auto between = [&](double low, double high) {
        return low + (high - low) * static_cast<double>(random() % 1'000'000) / 1e6;
    };
    for (int i = 0; i < 120; ++i) {
        Manhole m;
        m.Name = "S" + std::to_string(i + 1);
        m.Chainage = 30.0 * i;
        m.GroundLevel = between(99.0, 101.0);
        m.BottomLevel = m.GroundLevel - between(0.9, 3.0);
        if (random() % 5 == 0)
            m.StartBottom = m.BottomLevel + between(0.0, 0.5);
        if (random() % 6 == 0)
            m.Overrides[static_cast<std::size_t>(ReachField::Compaction)] = 90.0;
        line.Manholes.push_back(m);
    }
    return line;
}

// Reach after reach, two lines of different classes taken in turns, the cache chooses what
// ChooseSn chooses.
TEST(SnChoice, TheCacheChoosesWhatTheWalkChooses)
{
    std::mt19937_64 random(18);
    const std::array lines = {RandomLine(random, {2.0f, 4.0f, 8.0f, 10.0f, 12.0f, 16.0f}),
                              RandomLine(random, {3.0f, 5.5f, 7.0f, 30.0f})};
    std::array<std::vector<ReachResult>, 2> results{EvaluateLine(lines[0]), EvaluateLine(lines[1])};
    SnChoiceCache cache;
    std::size_t found = 0;
    for (std::size_t reach = 0; reach < results[0].size(); ++reach)
        for (std::size_t l = 0; l < 2; ++l)
            for (std::size_t k = reach; k < std::min(reach + 3, results[l].size()); ++k) {
                SCOPED_TRACE(std::to_string(l) + ", reach " + std::to_string(k));
                const SnChoice direct = ChooseSn(lines[l], results[l][k]);
                const SnChoice cached = cache.Choose(lines[l], results[l][k]);
                EXPECT_EQ(direct.Outcome, cached.Outcome);
                EXPECT_EQ(direct.Lightest, cached.Lightest);
                EXPECT_EQ(direct.Passing, cached.Passing);
                EXPECT_EQ(direct.Failing, cached.Failing);
                found += direct.Outcome == SnOutcome::Found;
            }
    EXPECT_GT(found, 0u);
}

// The reach as it lies decides nothing about the classes: a failing reach gets the class that
// would make it pass, a passing one the lighter class it could take.
TEST(SnChoice, AFailingReachGetsAStifferClassAndAPassingOneALighter)
{
    SewerLine failing = OneReach(LorriesOverAWeakPipe(), 1.2, 1.3);
    const ReachResult weak = EvaluateReach(failing, 0);
    ASSERT_TRUE(weak.Fails());
    const SnChoice stiffer = ChooseSn(failing, weak);
    ASSERT_EQ(SnOutcome::Found, stiffer.Outcome);
    EXPECT_GT(stiffer.Lightest, 2.0f);

    ReachDesign heavy;
    heavy.SN = 16.0f;
    const SewerLine passing = OneReach(heavy, 2.0, 2.2);
    const ReachResult roomy = EvaluateReach(passing, 0);
    ASSERT_TRUE(roomy.Computed);
    ASSERT_FALSE(roomy.Fails());
    const SnChoice lighter = ChooseSn(passing, roomy);
    ASSERT_EQ(SnOutcome::Found, lighter.Outcome);
    EXPECT_LT(lighter.Lightest, 16.0f);
}

TEST(DepthBand, EdgesPassAndOneMillimetreBeyondFails)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const SewerLine line = LineOf(c);
        const std::array<DepthBand, 2> bands = ReachDepthBands(line, EvaluateReach(line, 0));
        EXPECT_EQ(c.Intervals, bands[0].Intervals.size());
        for (std::size_t end = 0; end < 2; ++end) {
            SCOPED_TRACE(end == 0 ? "start" : "end");
            ASSERT_TRUE(bands[end].Computed);
            const double pipe = line.Defaults.DiameterMm * 0.001;
            for (const LevelInterval &in : bands[end].Intervals) {
                SCOPED_TRACE(std::to_string(in.Low) + ".." + std::to_string(in.High));
                ASSERT_LE(in.Low, in.High);
                EXPECT_TRUE(EndPasses(WithBottom(line, end, in.High), end));
                EXPECT_FALSE(EndPasses(WithBottom(line, end, in.High + 1), end));
                EXPECT_TRUE(EndPasses(WithBottom(line, end, in.Low), end));
                // The deepest level searched has a cover of 10 m; below it is not searched.
                if (in.Low > DeepestSearched(pipe)) {
                    EXPECT_FALSE(EndPasses(WithBottom(line, end, in.Low - 1), end));
                }
            }
            for (std::size_t i = 1; i < bands[end].Intervals.size(); ++i)
                EXPECT_LT(bands[end].Intervals[i - 1].High + 1, bands[end].Intervals[i].Low);
        }
    }
}

// Millimetre by millimetre over every cover searched, the band is exactly the levels that pass.
TEST(DepthBand, HoldsEveryLevelThatPassesAndNoOther)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const SewerLine line = LineOf(c);
        const DepthBand band = ReachDepthBands(line, EvaluateReach(line, 0))[0];
        const double pipe = c.Design.DiameterMm * 0.001;
        std::vector<LevelInterval> walked;
        // From a cover of 10 m up to one of 0, which the check refuses.
        for (long long level = DeepestSearched(pipe);
             level <= std::llround((kGround - pipe) * 1000); ++level) {
            if (!EndPasses(WithBottom(line, 0, level), 0))
                continue;
            if (!walked.empty() && walked.back().High == level - 1)
                walked.back().High = level;
            else
                walked.push_back({level, level});
        }
        EXPECT_EQ(walked, band.Intervals);
    }
}

// The cache stands for the search: over many ground levels (to the micrometre, so that the
// ends' millimetres round apart), the designs of the table taken in turns as a line's reaches
// take theirs, with water above and below ground (also at one depth below each manhole), the
// same band bit for bit.
TEST(DepthBand, TheCacheFindsWhatTheSearchFinds)
{
    std::vector<ReachDesign> designs;
    for (const Case &c : Cases())
        designs.push_back(c.Design);
    ReachDesign wetLorries = LorriesOverAWeakPipe();
    wetLorries.HasWater = true;
    wetLorries.WaterLevel = 97.0;
    designs.push_back(wetLorries);
    std::mt19937_64 random(18);
    DepthBandCache cache;
    std::size_t waterBelowGround = 0;
    for (int i = 0; i < 300; ++i) {
        // Two ends of a reach, the second shared with the next reach of the same design.
        const double ground = 90.0 + static_cast<double>(random() % 20'000'000) / 1e6;
        const double next = ground + static_cast<double>(random() % 2'000'000) / 1e6 - 1.0;
        ReachDesign wetBelowEach = Wet();
        wetBelowEach.WaterLevel = ground - 1.1;
        designs.push_back(wetBelowEach);
        for (const ReachDesign &design : designs)
            for (const double at : {ground, next, next}) {
                SCOPED_TRACE(std::to_string(at) + " m, " +
                             std::to_string(&design - designs.data()));
                const DepthBand direct = FindDepthBand(design, at);
                const DepthBand cached = cache.Find(design, at);
                EXPECT_EQ(direct.Computed, cached.Computed);
                ASSERT_EQ(direct.Intervals, cached.Intervals);
                waterBelowGround += design.HasWater && design.WaterLevel < at;
            }
        designs.pop_back();
    }
    EXPECT_GT(waterBelowGround, 0u); // searched in full, beside the ends under water above ground
}

// A reach the check refuses for its design has no band and no class; one refused only for the
// depth it lies at still has its band, which says where it could lie.
TEST(DepthBand, RefusedReachesAreSearchedOnlyWhenTheDepthIsTheFault)
{
    ReachDesign impossible;
    impossible.Compaction = 70;
    const SewerLine refused = OneReach(impossible, 2.0, 2.5);
    const ReachResult r = EvaluateReach(refused, 0);
    ASSERT_EQ(ReachIssue::InvalidInput, r.Issue);
    EXPECT_EQ(SnOutcome::NotComputed, ChooseSn(refused, r).Outcome);
    for (const DepthBand &band : ReachDepthBands(refused, r))
        EXPECT_FALSE(band.Computed);

    // A pipe wider than any level a line can hold: its crown is above ground at every depth.
    ReachDesign huge;
    huge.DiameterMm = 1e30f;
    const SewerLine tooBig = OneReach(huge, 2.0, 2.5);
    const ReachResult big = EvaluateReach(tooBig, 0);
    ASSERT_EQ(ReachIssue::CoverNotPositive, big.Issue);
    for (const DepthBand &band : ReachDepthBands(tooBig, big))
        EXPECT_FALSE(band.Computed);

    const SewerLine aboveGround = OneReach(ReachDesign{}, 0.3, 2.5);
    const ReachResult high = EvaluateReach(aboveGround, 0);
    ASSERT_EQ(ReachIssue::CoverNotPositive, high.Issue);
    EXPECT_EQ(SnOutcome::NotComputed, ChooseSn(aboveGround, high).Outcome);
    const std::array<DepthBand, 2> bands = ReachDepthBands(aboveGround, high);
    ASSERT_TRUE(bands[0].Computed);
    ASSERT_FALSE(bands[0].Intervals.empty());
    EXPECT_LT(bands[0].Intervals.back().High, aboveGround.Manholes[0].BottomLevel * 1000.0);
}

} // namespace
