#pragma once
// Texts about one reach for the tables, the status bar and the profile's hover note.

#include "line/evaluate.h"
#include "line/line.h"

#include <QString>

// The four checks of a reach, in the order of the results table.
enum class CheckKind { InitialDeflection, LongTermDeflection, Cohesive, Loose };
inline constexpr CheckKind kCheckKinds[] = {CheckKind::InitialDeflection,
                                            CheckKind::LongTermDeflection, CheckKind::Cohesive,
                                            CheckKind::Loose};
const sewer::Check &CheckOf(const sewer::ReachResult &result, CheckKind kind);

// A check's value (deflection in %, load in kPa) and its limit as the single-section window
// writes the same results, so a number reads alike in both windows and the report.
QString CheckValueText(const sewer::ReachResult &result, CheckKind kind);
QString CheckLimitText(const sewer::ReachResult &result, CheckKind kind);

// Why a reach was not checked.
QString ReachIssueText(const sewer::ReachResult &result);

// "S1 – S2": the reach by its two manholes.
QString ReachName(const sewer::SewerLine &line, std::size_t reach);

// The governing results of a checked reach in a few lines (hover note of the profile).
QString ReachSummary(const sewer::SewerLine &line, const sewer::ReachResult &result);
