#pragma once
// Texts about one reach for the tables, the status bar and the profile's hover note.

#include "line/evaluate.h"
#include "line/line.h"

#include <QString>

// Why a reach was not checked.
QString ReachIssueText(const ReachResult &result);

// "S1 – S2": the reach by its two manholes.
QString ReachName(const SewerLine &line, std::size_t reach);

// The governing results of a checked reach in a few lines (hover note of the profile).
QString ReachSummary(const SewerLine &line, const ReachResult &result);
