// Every end of a reach must be the main window's own case: each test builds that case by hand
// and compares the reach with what EvaluateDesign gives for it.
#include "line/design_check.h"
#include "line/evaluate.h"
#include "line/reason_pl.h"
#include "manhole.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace sewer;

namespace
{

SewerLine Line(std::vector<Manhole> manholes, ReachDesign defaults = {})
{
    SewerLine line;
    line.Defaults = defaults;
    line.Manholes = std::move(manholes);
    return line;
}

void Override(Manhole &m, ReachField field, double value)
{
    m.Overrides[static_cast<std::size_t>(field)] = value;
}

// The main window's start case: three layers ending at 2 m and 4 m, pipe bottom at 6 m, water
// 8 m down. A line without ground water must give the same results as this dry case.
DesignInput WindowStart()
{
    return DesignInput{};
}

void ExpectSameInput(const DesignInput &expected, const DesignInput &actual)
{
    EXPECT_EQ(expected.Layers, actual.Layers);
    const float *e[] = {&expected.Level1, &expected.Level2, &expected.Level3};
    const float *a[] = {&actual.Level1, &actual.Level2, &actual.Level3};
    for (int k = 0; k < expected.Layers; ++k)
        EXPECT_EQ(*e[k], *a[k]) << "Level" << k + 1;
    EXPECT_EQ(expected.DiameterMm, actual.DiameterMm);
    EXPECT_EQ(expected.SN, actual.SN);
    EXPECT_EQ(expected.TrafficClass, actual.TrafficClass);
    EXPECT_EQ(expected.Compaction, actual.Compaction);
}

void ExpectSameResult(const DesignResult &expected, const DesignResult &actual)
{
    EXPECT_EQ(expected.SoilModulus, actual.SoilModulus);
    EXPECT_EQ(expected.TrafficLoad, actual.TrafficLoad);
    EXPECT_EQ(expected.TotalLoad, actual.TotalLoad);
    EXPECT_EQ(expected.InitialDeflection, actual.InitialDeflection);
    EXPECT_EQ(expected.LongTermDeflection, actual.LongTermDeflection);
    EXPECT_EQ(expected.PmaxCohesive, actual.PmaxCohesive);
    EXPECT_EQ(expected.PmaxLoose, actual.PmaxLoose);
}

// The end's case behaves as the hand-built one in the engine: same input where it matters,
// bit-identical results.
void ExpectEnd(const DesignInput &expected, const EndCase &end)
{
    ExpectSameInput(expected, end.Input);
    ExpectSameResult(EvaluateDesign(expected), end.Result);
}

bool HasNote(const ReachResult &r, ReachIssue kind, ReachEnd end)
{
    for (const ReachNote &note : r.Notes)
        if (note.Kind == kind && note.End == end)
            return true;
    return false;
}

struct RuleCase {
    const char *Name;
    SewerLine Line;
    DesignInput Start;
    DesignInput End;
    ReachIssue Remark; // None: no note at all
    ReachEnd RemarkEnd;
    std::size_t Reach = 0;
};

std::vector<RuleCase> RuleCases()
{
    std::vector<RuleCase> cases;
    {
        // Depth 6 m and 6.75 m, all three layers above the crown at both ends.
        RuleCase c{"all layers",     Line({Hole("S1", 0, 100, 94), Hole("S2", 40, 100.5, 93.75)}),
                   WindowStart(),    WindowStart(),
                   ReachIssue::None, ReachEnd::Start};
        c.End.Level3 = -6.75f;
        cases.push_back(c);
    }
    {
        // Crown at 1 m: layer 2 starts at 2 m, below it, so only layer 1 reaches the pipe.
        // Crown at 2.5 m: layer 2 is used, layer 3 (from 4 m) is not.
        RuleCase c{"layers drop out", Line({Hole("S1", 0, 100, 98.5), Hole("S2", 30, 100, 97)}),
                   WindowStart(),     WindowStart(),
                   ReachIssue::None,  ReachEnd::Start};
        c.Start.Layers = 1;
        c.Start.Level1 = -1.5f;
        c.End.Layers = 2;
        c.End.Level2 = -3.0f;
        cases.push_back(c);
    }
    {
        // A layer boundary exactly at the crown gives the layer below no thickness: not used.
        RuleCase c{
            "boundary at the crown", Line({Hole("S1", 0, 100, 97.5), Hole("S2", 30, 100, 95)}),
            WindowStart(),           WindowStart(),
            ReachIssue::None,        ReachEnd::Start};
        c.Start.Layers = 1;
        c.Start.Level1 = -2.5f;
        c.End.Level3 = -5.0f;
        cases.push_back(c);
    }
    {
        // 1000 mm pipe with its bottom at 4.5 m: the boundary at 4 m lies inside it.
        SewerLine line = Line({Hole("S1", 0, 100, 94), Hole("S2", 30, 100, 95.5)});
        Override(line.Manholes[0], ReachField::DiameterMm, 1000);
        RuleCase c{"boundary inside the pipe",      line,         WindowStart(), WindowStart(),
                   ReachIssue::LayerBoundaryInPipe, ReachEnd::End};
        c.Start.DiameterMm = c.End.DiameterMm = 1000.0f;
        c.End.Layers = 2;
        c.End.Level2 = -4.5f;
        cases.push_back(c);
    }
    {
        // Water 1.25 m below ground at the start, 0.5 m above ground at the end.
        ReachDesign wet;
        wet.HasWater = true;
        wet.WaterLevel = 98.75;
        RuleCase c{"water above ground",
                   Line({Hole("S1", 0, 100, 94), Hole("S2", 30, 98.25, 92.25)}, wet),
                   WindowStart(),
                   WindowStart(),
                   ReachIssue::WaterAboveGround,
                   ReachEnd::End};
        c.Start.WaterLevel = -1.25f;
        c.End.WaterLevel = 0.0f;
        cases.push_back(c);
    }
    {
        // Water 3 m below the pipe bottom: dry at both ends, whatever its level.
        ReachDesign wet;
        wet.HasWater = true;
        wet.WaterLevel = 91.0;
        RuleCase c{
            "water below the pipe", Line({Hole("S1", 0, 100, 94), Hole("S2", 30, 100, 94)}, wet),
            WindowStart(),          WindowStart(),
            ReachIssue::None,       ReachEnd::Start};
        c.Start.WaterLevel = c.End.WaterLevel = -9.0f;
        cases.push_back(c);
    }
    {
        // 12.5 m deep at the end: computed as the engine defines it.
        RuleCase c{"deeper than 10 m",
                   Line({Hole("S1", 0, 100, 94), Hole("S2", 60, 100, 87.5)}),
                   WindowStart(),
                   WindowStart(),
                   ReachIssue::DepthBeyond10m,
                   ReachEnd::End};
        c.End.Level3 = -12.5f;
        c.End.WaterLevel = -12.5f; // dry: at the pipe bottom, below the window's 8 m default
        cases.push_back(c);
    }
    {
        // 5 cm of soil over the crown at the start: less than the window allows, computed.
        RuleCase c{"cover under 0.1 m",
                   Line({Hole("S1", 0, 100, 99.45), Hole("S2", 30, 100, 94)}),
                   WindowStart(),
                   WindowStart(),
                   ReachIssue::OutsideWindowRange,
                   ReachEnd::Start};
        c.Start.Layers = 1;
        c.Start.Level1 = -0.55f;
        cases.push_back(c);
    }
    {
        // 0.25 m between the manholes, the pipe 0.5 m wide.
        RuleCase c{"reach shorter than the pipe",
                   Line({Hole("S1", 10, 100, 94), Hole("S2", 10.25, 100, 94)}),
                   WindowStart(),
                   WindowStart(),
                   ReachIssue::ShortReach,
                   ReachEnd::Start};
        cases.push_back(c);
    }
    // A drop manhole: S2's lowest level is 94, where the reach to S3 leaves.
    const auto dropLine = [] {
        return Line({Hole("S1", 0, 100, 94), Hole("S2", 30, 100, 94), Hole("S3", 60, 100, 93.5)});
    };
    {
        // The pipe from S1 enters S2 0.75 m above its bottom: 5.25 m deep at that end.
        SewerLine line = dropLine();
        line.Manholes[0].EndBottom = 94.75;
        RuleCase c{"entering a drop manhole", line,           WindowStart(), WindowStart(),
                   ReachIssue::None,          ReachEnd::Start};
        c.End.Level3 = -5.25f;
        cases.push_back(c);
    }
    {
        // The pipe to S3 leaves S2 at its own level, below where the pipe from S1 ends.
        SewerLine line = dropLine();
        line.Manholes[0].EndBottom = 94.5;
        line.Manholes[1].StartBottom = 94.25;
        RuleCase c{"leaving at its own level",
                   line,
                   WindowStart(),
                   WindowStart(),
                   ReachIssue::None,
                   ReachEnd::Start,
                   1};
        c.Start.Level3 = -5.75f;
        c.End.Level3 = -6.5f;
        cases.push_back(c);
    }
    {
        // It leaves 0.5 m above where the pipe from S1 ends, at S2's bottom.
        SewerLine line = dropLine();
        line.Manholes[1].StartBottom = 94.5;
        RuleCase c{"counter-drop",  line, WindowStart(), WindowStart(), ReachIssue::CounterDrop,
                   ReachEnd::Start, 1};
        c.Start.Level3 = -5.5f;
        c.End.Level3 = -6.5f;
        cases.push_back(c);
    }
    {
        // Inverts stand in for the pipe bottoms as they are.
        SewerLine line = dropLine();
        line.Manholes[0].InvertLevels = true;
        RuleCase c{"levels are inverts",     line,           WindowStart(), WindowStart(),
                   ReachIssue::InvertLevels, ReachEnd::Start};
        cases.push_back(c);
    }
    return cases;
}

TEST(EvaluateReach, EachEndIsTheWindowCaseTheRuleDerives)
{
    for (const RuleCase &c : RuleCases()) {
        SCOPED_TRACE(c.Name);
        const ReachResult r = EvaluateReach(c.Line, c.Reach);
        ASSERT_TRUE(r.Computed) << Describe(r);
        ExpectEnd(c.Start, r.Ends[0]);
        ExpectEnd(c.End, r.Ends[1]);
        if (c.Remark == ReachIssue::None) {
            EXPECT_TRUE(r.Notes.empty()) << Describe(r);
        } else {
            EXPECT_EQ(c.Remark, r.Issue);
            EXPECT_TRUE(HasNote(r, c.Remark, c.RemarkEnd)) << Describe(r);
            EXPECT_FALSE(Describe(r).empty());
            EXPECT_FALSE(DescribePl(r).empty());
        }
    }
}

// Per check, the end with the higher value against its limit governs, and the check carries
// that end's figures and flag.
TEST(EvaluateReach, TheWorseEndGovernsEachCheck)
{
    ReachDesign lorry;
    lorry.TrafficClass = 2;
    const SewerLine lines[] = {
        Line({Hole("S1", 0, 100, 98.9), Hole("S2", 50, 100, 97)},
             lorry), // traffic at the shallow end
        Line({Hole("S1", 0, 100, 97), Hole("S2", 50, 100, 98.9)}, lorry), // the shallow end last
        Line({Hole("S1", 0, 100, 91), Hole("S2", 50, 100, 97)}),          // no traffic: depth
    };
    for (const SewerLine &line : lines) {
        const ReachResult r = EvaluateReach(line, 0);
        ASSERT_TRUE(r.Computed) << Describe(r);
        const DesignResult ends[2] = {EvaluateDesign(r.Ends[0].Input),
                                      EvaluateDesign(r.Ends[1].Input)};
        struct Expect {
            const char *Name;
            const Check &Got;
            float Value[2];
            float Limit[2];
            bool Exceeded[2];
        };
        const float shortLimit = r.Ends[0].Input.ShortLimit, longLimit = r.Ends[0].Input.LongLimit;
        const Expect checks[] = {
            {"initial",
             r.InitialDeflection,
             {ends[0].InitialDeflection, ends[1].InitialDeflection},
             {shortLimit, shortLimit},
             {ends[0].InitialExceeded, ends[1].InitialExceeded}},
            {"long-term",
             r.LongTermDeflection,
             {ends[0].LongTermDeflection, ends[1].LongTermDeflection},
             {longLimit, longLimit},
             {ends[0].LongTermExceeded, ends[1].LongTermExceeded}},
            {"cohesive",
             r.Cohesive,
             {ends[0].TotalLoad, ends[1].TotalLoad},
             {ends[0].PmaxCohesive, ends[1].PmaxCohesive},
             {ends[0].CohesiveExceeded, ends[1].CohesiveExceeded}},
            {"loose",
             r.Loose,
             {ends[0].TotalLoad, ends[1].TotalLoad},
             {ends[0].PmaxLoose, ends[1].PmaxLoose},
             {ends[0].LooseExceeded, ends[1].LooseExceeded}},
        };
        for (const Expect &e : checks) {
            SCOPED_TRACE(e.Name);
            const double ratio[2] = {double(e.Value[0]) / e.Limit[0],
                                     double(e.Value[1]) / e.Limit[1]};
            const std::size_t worse = ratio[1] > ratio[0] ? 1 : 0;
            EXPECT_EQ(worse == 0 ? ReachEnd::Start : ReachEnd::End, e.Got.Governing);
            EXPECT_EQ(e.Value[worse], e.Got.Value);
            EXPECT_EQ(e.Limit[worse], e.Got.Limit);
            EXPECT_EQ(e.Exceeded[worse], e.Got.Exceeded);
            EXPECT_FLOAT_EQ(static_cast<float>(ratio[worse]), e.Got.Utilisation);
        }
    }
    // Under a lorry the shallow end's traffic load governs the deflections.
    const ReachResult shallowFirst = EvaluateReach(lines[0], 0);
    EXPECT_EQ(ReachEnd::Start, shallowFirst.InitialDeflection.Governing);
    EXPECT_EQ(ReachEnd::End, EvaluateReach(lines[1], 0).InitialDeflection.Governing);
}

TEST(EvaluateReach, FailsAndWorstUtilisationFollowTheChecks)
{
    ReachDesign weak;
    weak.SN = 2.0f;
    weak.TrafficClass = 2;
    const ReachResult r =
        EvaluateReach(Line({Hole("S1", 0, 100, 98.9), Hole("S2", 50, 100, 98.9)}, weak), 0);
    ASSERT_TRUE(r.Computed) << Describe(r);
    const bool anyExceeded = r.InitialDeflection.Exceeded || r.LongTermDeflection.Exceeded ||
                             r.Cohesive.Exceeded || r.Loose.Exceeded;
    EXPECT_TRUE(anyExceeded);
    EXPECT_TRUE(r.Fails());
    EXPECT_GT(r.WorstUtilisation(), 1.0f);
}

// Slope is the fall of the pipe bottom per metre of chainage, in per mille, whatever else the
// reach does; a rising pipe has a negative slope and a reach without length has none.
TEST(EvaluateReach, SlopeIsTheFallOfThePipeBottomPerMille)
{
    const struct {
        double Chainage, BottomEnd, Slope;
    } cases[] = {{50, 98.8, 2.0}, {40, 99.0, -2.5}, {100, 98.9, 0.0}, {0, 98.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Chainage);
        SCOPED_TRACE(c.BottomEnd);
        const ReachResult r = EvaluateReach(
            Line({Hole("S1", 0, 101, 98.9), Hole("S2", c.Chainage, 101, c.BottomEnd)}), 0);
        EXPECT_NEAR(r.Slope, c.Slope, 1e-9);
    }
    // From the reach's own levels where it has them.
    SewerLine line = Line({Hole("S1", 0, 101, 98.9), Hole("S2", 50, 101, 98.0)});
    line.Manholes[0].StartBottom = 99.0;
    line.Manholes[0].EndBottom = 98.5;
    EXPECT_NEAR(EvaluateReach(line, 0).Slope, 10.0, 1e-9);
}

struct RefusalCase {
    const char *Name;
    SewerLine Line;
    std::size_t Reach;
    ReachIssue Issue;
    const char *Field;
    const char *Manhole; // named in both wordings
};

// A refused reach says why and where, and its neighbours are still computed.
TEST(EvaluateLine, RefusesOnlyTheReachAtFault)
{
    std::vector<RefusalCase> cases;
    // Crown exactly at ground at S1 (bottom 0.5 m below it), and above ground at S3.
    cases.push_back(
        {"cover zero",
         Line({Hole("S1", 0, 100, 99.5), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)}), 0,
         ReachIssue::CoverNotPositive, "BottomLevel", "S1"});
    cases.push_back(
        {"pipe above ground",
         Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 100.2)}), 1,
         ReachIssue::CoverNotPositive, "BottomLevel", "S3"});
    cases.push_back({"same chainage",
                     Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 30, 100, 97),
                           Hole("S4", 60, 100, 97)}),
                     1, ReachIssue::ChainageNotIncreasing, "Chainage", "S3"});
    cases.push_back({"chainage backwards",
                     Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 20, 100, 97),
                           Hole("S4", 60, 100, 97)}),
                     1, ReachIssue::ChainageNotIncreasing, "Chainage", "S3"});
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        Override(line.Manholes[1], ReachField::SN, -1);
        cases.push_back({"negative SN", line, 1, ReachIssue::InvalidInput, "SN", "S2"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        Override(line.Manholes[0], ReachField::LayerBottom2, 1.5); // above layer 1's bottom
        cases.push_back(
            {"layers out of order", line, 0, ReachIssue::InvalidInput, "LayerBottom2", "S1"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        Override(line.Manholes[1], ReachField::SoilType3, 16); // past the catalogue
        cases.push_back({"no such soil", line, 1, ReachIssue::InvalidInput, "SoilType3", "S2"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        line.Manholes[2].GroundLevel = std::numeric_limits<double>::quiet_NaN();
        cases.push_back(
            {"ground not a number", line, 1, ReachIssue::InvalidInput, "GroundLevel", "S3"});
    }
    {
        // Beyond float, where the cover once came out as 0.00 m.
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 1e39, 97)});
        cases.push_back(
            {"ground beyond any place", line, 1, ReachIssue::InvalidInput, "GroundLevel", "S3"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        Override(line.Manholes[0], ReachField::DiameterMm, -500);
        cases.push_back(
            {"negative diameter", line, 0, ReachIssue::InvalidInput, "DiameterMm", "S1"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        Override(line.Manholes[1], ReachField::UnitWeight2, -19);
        cases.push_back(
            {"negative unit weight", line, 1, ReachIssue::InvalidInput, "UnitWeight2", "S2"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        line.Manholes[1].StartBottom = 96.8;
        cases.push_back({"reach level below its manhole's", line, 1, ReachIssue::EndBelowManhole,
                         "StartBottomLevel", "S2"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        line.Manholes[1].EndBottom = 100.2;
        cases.push_back({"reach level above ground", line, 1, ReachIssue::CoverNotPositive,
                         "EndBottomLevel", "S3"});
    }
    {
        SewerLine line =
            Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
        line.Manholes[0].StartBottom = std::numeric_limits<double>::infinity();
        cases.push_back({"reach level not finite", line, 0, ReachIssue::InvalidInput,
                         "StartBottomLevel", "S1"});
    }
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<ReachResult> results = EvaluateLine(c.Line);
        ASSERT_EQ(c.Line.Manholes.size() - 1, results.size());
        for (const ReachResult &r : results) {
            if (r.Index != c.Reach) {
                EXPECT_TRUE(r.Computed) << r.Index << ": " << Describe(r);
                continue;
            }
            EXPECT_FALSE(r.Computed);
            EXPECT_FALSE(r.Fails());
            EXPECT_EQ(c.Issue, r.Issue);
            EXPECT_TRUE(IsRefusal(r.Issue));
            EXPECT_EQ(c.Field, r.Field);
            EXPECT_NE(std::string::npos, Describe(r).find(c.Manhole)) << Describe(r);
            EXPECT_NE(std::string::npos, DescribePl(r).find(c.Manhole)) << DescribePl(r);
        }
    }
}

// A value of the reach's design the window does not accept is marked once, not at each end; an SN
// of 0 (a pipe type whose SN is not yet derived) is computed as the window computes it, with no
// buckling strength in cohesive soil, and its note says so.
TEST(EvaluateReach, MarksAReachValueOutsideTheWindowOnce)
{
    const struct {
        float sn;
        const char *reason;
        const char *reasonPl;
    } cases[] = {
        {150.0f, "SN: outside the window's 0.1 to 100 kPa in the reach from manhole S1",
         "SN [kPa]: poza zakresem okna programu: od 0,1 do 100 kPa na odcinku od studni S1"},
        {0.0f,
         "SN: 0, not yet derived: no buckling strength in cohesive soil (PmaxCohesive 0) in the "
         "reach from manhole S1",
         "SN [kPa]: 0, jeszcze nie wyznaczona: brak nośności na wyboczenie w gruntach zwięzłych "
         "(Pmax 0) na odcinku od studni S1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sn);
        ReachDesign design;
        design.SN = c.sn;
        const ReachResult r =
            EvaluateReach(Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 96)}, design), 0);
        ASSERT_TRUE(r.Computed) << Describe(r);
        ASSERT_EQ(1u, r.Notes.size()) << Describe(r);
        EXPECT_EQ(ReachIssue::OutsideWindowRange, r.Issue);
        EXPECT_EQ("SN", r.Field);
        EXPECT_EQ(c.reason, Describe(r));
        EXPECT_EQ(c.reasonPl, DescribePl(r));
        EXPECT_EQ(c.sn == 0.0f, r.Cohesive.Limit == 0.0f && r.Cohesive.Exceeded);
    }
}

// Overrides apply to their reach only; the next reach takes the line's defaults again.
TEST(EvaluateLine, OverridesApplyToTheirReachOnly)
{
    SewerLine line =
        Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 97)});
    Override(line.Manholes[0], ReachField::DiameterMm, 800);
    Override(line.Manholes[0], ReachField::TrafficClass, 1);
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(800.0f, results[0].Ends[1].Input.DiameterMm);
    EXPECT_EQ(1, results[0].Ends[0].Input.TrafficClass);
    EXPECT_EQ(500.0f, results[1].Ends[0].Input.DiameterMm);
    EXPECT_EQ(0, results[1].Ends[0].Input.TrafficClass);
    EXPECT_TRUE(EvaluateLine(Line({Hole("S1", 0, 100, 97)})).empty());
}

// Where two reaches meet at a manhole, the second's start lies where the first ended; a design
// that differs only in what the calculation does with the case (safety factor, limit, SN) must
// still give that reach its own results.
TEST(EvaluateLine, EachEndHoldsTheResultsOfItsOwnCase)
{
    SewerLine line =
        Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 96.9), Hole("S3", 60, 100, 96.8),
              Hole("S4", 90, 100, 96.7), Hole("S5", 120, 100, 96.6), Hole("S6", 150, 100, 96.5)});
    Override(line.Manholes[1], ReachField::SafetyFactor, 3.5);
    Override(line.Manholes[2], ReachField::ShortLimit, 1);
    Override(line.Manholes[4], ReachField::SN, 4);
    const std::vector<ReachResult> results = EvaluateLine(line);
    ASSERT_EQ(5u, results.size());
    for (const ReachResult &r : results) {
        SCOPED_TRACE(r.Index);
        ASSERT_TRUE(r.Computed) << Describe(r);
        for (const EndCase &end : r.Ends)
            ExpectSameResult(EvaluateDesign(end.Input), end.Result);
    }
    EXPECT_TRUE(results[2].InitialDeflection.Exceeded);
    EXPECT_FALSE(results[3].InitialDeflection.Exceeded);
}

// The line is checked reach by reach into one result, which must hold nothing of the reach
// before: each reach of a line with refusals of every stage after computed reaches is the reach
// checked on its own.
TEST(EvaluateLine, EachReachIsTheReachCheckedAlone)
{
    SewerLine line =
        Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 101, 96), Hole("S3", 60, 100, 100.2),
              Hole("S4", 90, 100, 95), Hole("S5", 90, 100, 95), Hole("S6", 120, 100, 94),
              Hole("S7", 150, 100, 93), Hole("S8", 180, 100, 92), Hole("S9", 210, 99, 91)});
    Override(line.Manholes[1], ReachField::TrafficClass, 2);
    Override(line.Manholes[5], ReachField::SN, -1);
    Override(line.Manholes[6], ReachField::WaterLevel, 99.5);
    Override(line.Manholes[6], ReachField::HasWater, 1);
    Override(line.Manholes[7], ReachField::YoungModulus, -5);
    std::vector<ReachResult> streamed;
    EvaluateLine(line, [&](ReachResult &&r) { streamed.push_back(r); });
    ASSERT_EQ(line.Manholes.size() - 1, streamed.size());
    for (std::size_t i = 0; i < streamed.size(); ++i) {
        SCOPED_TRACE(i);
        const ReachResult alone = EvaluateReach(line, i);
        const ReachResult &r = streamed[i];
        EXPECT_EQ(alone.Computed, r.Computed);
        EXPECT_EQ(alone.Issue, r.Issue);
        EXPECT_EQ(alone.Field, r.Field);
        EXPECT_EQ(Describe(alone), Describe(r));
        EXPECT_EQ(alone.Slope, r.Slope);
        for (std::size_t e = 0; e < 2; ++e) {
            const EndCase &a = alone.Ends[e], &b = r.Ends[e];
            EXPECT_EQ(a.PipeBottomDepth, b.PipeBottomDepth);
            EXPECT_EQ(a.Cover, b.Cover);
            EXPECT_EQ(a.Input.Layers, b.Input.Layers);
            EXPECT_EQ(a.Input.Level3, b.Input.Level3);
            EXPECT_EQ(a.Input.WaterLevel, b.Input.WaterLevel);
            EXPECT_EQ(a.Input.TrafficClass, b.Input.TrafficClass);
            EXPECT_EQ(a.Result.TotalLoad, b.Result.TotalLoad);
            EXPECT_EQ(a.Result.PmaxLoose, b.Result.PmaxLoose);
        }
        for (const auto check : {&ReachResult::InitialDeflection, &ReachResult::LongTermDeflection,
                                 &ReachResult::Cohesive, &ReachResult::Loose}) {
            EXPECT_EQ((alone.*check).Value, (r.*check).Value);
            EXPECT_EQ((alone.*check).Limit, (r.*check).Limit);
            EXPECT_EQ((alone.*check).Exceeded, (r.*check).Exceeded);
        }
    }
    EXPECT_TRUE(streamed[0].Computed);
    EXPECT_FALSE(streamed[1].Computed);
    EXPECT_FALSE(streamed[3].Computed);
    EXPECT_FALSE(streamed[5].Computed);
    EXPECT_FALSE(streamed[7].Computed);
}

// The check of a reach's overrides skips FirstImpossibleField when they set none of the fields
// it reads: whatever such a field holds, the answer must not change.
TEST(FirstImpossibleField, ReadsNoFieldItDoesNotList)
{
    ReachDesign impossible;
    impossible.YoungModulus = -5.0f;
    for (const ReachFieldInfo &info : ReachFields) {
        if (IsCheckedField(info.Field))
            continue;
        SCOPED_TRACE(info.Key);
        for (const double junk : {std::numeric_limits<double>::quiet_NaN(), -1e12, 1e12}) {
            ReachDesign fine;
            SetFieldValue(fine, info.Field, junk);
            EXPECT_FALSE(FirstImpossibleField(fine));
            ReachDesign wrong = impossible;
            SetFieldValue(wrong, info.Field, junk);
            const std::optional<FieldProblem> problem = FirstImpossibleField(wrong);
            ASSERT_TRUE(problem);
            EXPECT_STREQ("YoungModulus", problem->Field);
        }
    }
}

TEST(Resolve, EveryFieldReadsBackWhatWasSet)
{
    ReachOverrides overrides;
    for (const ReachFieldInfo &info : ReachFields)
        overrides[static_cast<std::size_t>(info.Field)] = info.Field == ReachField::HasWater ? 1.0
                                                          : info.Whole                       ? 2.0
                                                                                             : 7.25;
    const ReachDesign design = Resolve(ReachDesign{}, overrides);
    for (const ReachFieldInfo &info : ReachFields) {
        SCOPED_TRACE(info.Key);
        EXPECT_EQ(*overrides[static_cast<std::size_t>(info.Field)], FieldValue(design, info.Field));
        EXPECT_EQ(&info, FindReachField(info.Key));
    }
}

} // namespace

// A reason without Polish words would reach the window in English, or as nothing.
TEST(ReasonPl, WordsEveryProblemTheEngineWordsInEnglish)
{
    for (auto code = static_cast<int>(InputProblem::NotFinite);
         code <= static_cast<int>(InputProblem::OutsideLongLimits); ++code) {
        const auto problem = static_cast<InputProblem>(code);
        SCOPED_TRACE(code);
        const std::string_view english = ReasonEnglish(problem, "Level2");
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(ReasonPl(problem).empty());
        EXPECT_NE(ReasonPl(problem), english);
    }
}

namespace
{

// The notes on a reach's own levels say where, how far and what to do, in both languages.
TEST(EvaluateReach, WordsTheNotesOnAReachsOwnLevels)
{
    const auto line = [] {
        return Line({Hole("S1", 0, 100, 97), Hole("S2", 30, 100, 97), Hole("S3", 60, 100, 96.5)});
    };
    std::vector<std::pair<SewerLine, std::size_t>> lines;
    lines.emplace_back(line(), 1);
    lines.back().first.Manholes[1].StartBottom = 96.8;
    lines.emplace_back(line(), 1);
    lines.back().first.Manholes[1].EndBottom = 100.2;
    lines.emplace_back(line(), 1);
    lines.back().first.Manholes[1].StartBottom = 97.25;
    lines.emplace_back(line(), 0);
    lines.back().first.Manholes[0].InvertLevels = true;
    const struct {
        const char *en, *pl;
    } expected[] = {
        {"the reach's own pipe-bottom level at the start (manhole S2) lies 0.20 m below the "
         "manhole's lowest level (its pipe-bottom level)",
         "własna rzędna dna odcinka na początku odcinka (studnia S2) leży 0,20 m poniżej "
         "najniższej rzędnej studni (jej rzędnej dna)"},
        {"pipe crown at or above ground at the end (manhole S3), at the reach's own pipe-bottom "
         "level: cover -0.70 m",
         "wierzch rury na poziomie terenu lub wyżej na końcu odcinka (studnia S3), przy własnej "
         "rzędnej dna odcinka: przykrycie -0,70 m"},
        {"counter-drop at the start (manhole S2): the pipe leaves 0.25 m higher than the pipe "
         "entering the manhole ends",
         "uskok odwrotny na początku odcinka (studnia S2): rura wychodzi 0,25 m wyżej, niż kończy "
         "się rura wpływająca do studni"},
        {"wall thickness unknown, levels are inverts in the reach from manhole S1: set the "
         "pipe-bottom levels",
         "grubość ścianki nieznana, rzędne są rzędnymi wewnętrznego dna rury na odcinku od studni "
         "S1: podaj rzędne dna zewnętrznego"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].en);
        const ReachResult r = EvaluateReach(lines[i].first, lines[i].second);
        EXPECT_EQ(expected[i].en, Describe(r));
        EXPECT_EQ(expected[i].pl, DescribePl(r));
    }
    // The manhole's own level keeps the wording it had.
    const ReachResult plain =
        EvaluateReach(Line({Hole("S1", 0, 100, 99.6), Hole("S2", 30, 100, 97)}), 0);
    EXPECT_EQ("pipe crown at or above ground at the start (manhole S1): cover -0.10 m",
              Describe(plain));
}

} // namespace
