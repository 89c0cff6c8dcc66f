#pragma once
// The larger sections of the line report, each in a file of its own.

#include "line/evaluate.h"
#include "line/line.h"

#include <vector>

class ReportWriter;

// What is computed and from what, with the catalogue values the line uses.
void WriteMethod(ReportWriter &w, const SewerLine &line, const std::vector<ReachResult> &results);

// The results table, one row per reach.
void WriteResults(ReportWriter &w, const SewerLine &line, const std::vector<ReachResult> &results);
