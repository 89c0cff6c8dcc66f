#pragma once
// The check of a line, reach by reach: at each end of a reach the design case the main window
// would compute for that spot, and per check the end that governs.

#include "engine/design.h"
#include "line/line.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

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

// Why a reach could not be computed, or a remark on a reach that was.
enum class ReachIssue {
    None,
    // Not computed:
    CoverNotPositive,     // pipe crown at or above ground at an end
    ChainageNotIncreasing, // two manholes at the same chainage, or out of order
    InvalidInput,         // an input no pipe can have (field names it)
    CalculationError,     // the engine's floating-point error (field names the result)
};

struct ReachResult {
    std::size_t Index = 0; // reach i runs from Manholes[i] to [i + 1]
    bool Computed = false;
    ReachIssue Issue = ReachIssue::None;
    std::string Field;  // the input or result the issue is about
    std::string Reason; // English, for the batch tool
    double Length = 0.0; // m, chainage difference
    std::array<EndCase, 2> Ends;
    Check InitialDeflection;
    Check LongTermDeflection;
    Check Cohesive; // total load against PmaxCohesive
    Check Loose;    // total load against PmaxLoose
    bool Fails() const;
    float WorstUtilisation() const;
};

ReachResult EvaluateReach(const SewerLine &line, std::size_t reach);
std::vector<ReachResult> EvaluateLine(const SewerLine &line);
