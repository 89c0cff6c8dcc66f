#pragma once
// The report of a sewer line with its results: a text document built from the line and its
// results, and its printing with a header on every page.

#include "line/evaluate.h"
#include "line/line.h"

#include <QString>

#include <optional>
#include <vector>

class QPrinter;
class QTextDocument;

// Replaces the content of `document` with the report body: the method with the table values
// used, the line's defaults and every override, the manholes, the longitudinal profile, the
// results with their utilisations (failing values bold and red), slopes and sufficient SN
// classes, the admissible pipe-bottom levels, the closing statement and the places to sign.
// Tables repeat their header row on every page once the document is paginated. `results` are
// EvaluateLine(line)'s; the document keeps its own copies of both.
void BuildLineReport(QTextDocument &document, const sewer::SewerLine &line,
                     const std::vector<sewer::ReachResult> &results);

// The header of page `page` (from 1) of `pages`: the project and the date on the first line; the
// line, the author, the checker when there is one, and "Strona N z M" on the second.
struct PageHeader {
    QString Left1, Right1, Left2, Right2;
};
PageHeader LineReportHeader(const sewer::ProjectData &project, int page, int pages);

// Prints the report as one job on `printer`, laid out over its printable area below a header
// on every page. Returns nothing when the job is done, otherwise the reason in Polish (the
// printer cannot start the job, or fails on it). Use a fresh QPrinter per job.
[[nodiscard]] std::optional<QString>
PrintLineReport(QPrinter &printer, const sewer::SewerLine &line,
                const std::vector<sewer::ReachResult> &results);

// The report of the chosen lines of a project (`lines`: indexes into project.Lines, in the
// order printed): a project summary first (each chosen line with its reaches, the failing and
// the not computed), then each line's report as for one line. `results[k]` are
// EvaluateLine(project.Lines[lines[k]])'s. Returns as PrintLineReport does.
[[nodiscard]] std::optional<QString>
PrintProjectReport(QPrinter &printer, const sewer::SewerProject &project,
                   const std::vector<std::size_t> &lines,
                   const std::vector<std::vector<sewer::ReachResult>> &results);
