#pragma once
// The larger sections of the line report, each in a file of its own.

#include "line/evaluate.h"
#include "line/line.h"

#include <vector>

class QFont;
class QTextDocument;
class ReportWriter;

// The body font of the line report and its project summary.
QFont ReportFont();

// The report's content, as BuildLineReport writes it, without the profile's handler: for a
// document that is never given a layout of its own.
void WriteLineReport(QTextDocument &document, const sewer::SewerLine &line,
                     const std::vector<sewer::ReachResult> &results);

// The summary that opens a project's report (PrintProjectReport's lines and results).
void WriteProjectSummary(QTextDocument &document, const sewer::SewerProject &project,
                         const std::vector<std::size_t> &lines,
                         const std::vector<std::vector<sewer::ReachResult>> &results);

// What is computed and from what, with the catalogue values the line uses.
void WriteMethod(ReportWriter &w, const sewer::SewerLine &line,
                 const std::vector<sewer::ReachResult> &results);

// The results table, one row per reach.
void WriteResults(ReportWriter &w, const sewer::SewerLine &line,
                  const std::vector<sewer::ReachResult> &results);

// Per reach the pipe-bottom levels at which it passes at each end, beside the designed ones.
void WriteDepthBands(ReportWriter &w, const sewer::SewerLine &line,
                     const std::vector<sewer::ReachResult> &results);
