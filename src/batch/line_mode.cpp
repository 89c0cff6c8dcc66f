// The line mode of the batch tool: a project's lines in (a line file, a manhole table or a
// LandXML network), their reaches as CSV rows out, in the dialect asked for or else the input's
// (a line file's is the batch tool's own: comma, full stop).
#include "batch/line_mode.h"

#include "batch/batch.h"
#include "batch/printable.h"
#include "landxml/network_import.h"
#include "line/evaluate.h"
#include "line/line_file.h"
#include "line/line_table.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace sewer;

namespace
{

constexpr const char *kHelp = R"(
usage: obliczenia-batch [--dialect comma|pl] --line PROJECT.json [--only NAME]
       obliczenia-batch [--dialect comma|pl] --line MANHOLES.csv
       obliczenia-batch [--dialect comma|pl] --line NETWORK.xml [--only NAME]

Checks every sewer line of a project from its file (as the line window saves it; see
examples/project-k1.json and examples/line-k1.json): per line the manholes in flow order with
chainage, ground and pipe-bottom level, the design defaults (the project's, or the line's own)
and each reach's overrides. A line file of one line, of any earlier version, is a project of
that line. Each reach (the pipe from one manhole to the next) is checked at both ends; per
check the worse end governs. --only NAME checks the line of that name alone.

A LandXML file (the PipeNetworks a civil design program exports) is imported into a project
of lines first; the import report (counts, what was marked or skipped and why) goes to standard
error.

Instead of a line file, a manhole table (CSV, either dialect) may be given: the columns Name,
Chainage, GroundLevel and BottomLevel (Studnia, Pikietaż, RzędnaTerenu, RzędnaDna are read
too), optionally StartBottomLevel and EndBottomLevel (the reach's own pipe-bottom level at its
first and last manhole, m above datum, for a drop manhole or pipes meeting crown to crown; an
empty cell is the manhole's level, which is then its lowest), and any of the design fields of a
reach as further columns: Layers, SoilType1..3,
UnitWeight1..3, LayerBottom1..2 (m below ground), HasWater (0 no water, 1 water; nothing else),
WaterLevel (m above datum),
InstallationType, InstallationFactor, BeddingType, BeddingFactor, Compaction, TrafficClass,
SafetyFactor, PipeType, DiameterMm, SN, YoungModulus, ShortLimit, LongLimit. A filled cell
sets that field for the reach from its manhole to the next; an empty one leaves the main
window's start value; whole numbers lie within 10^9 either side of 0. Empty cells after the
last column are read; a quoted field that runs over a line end is refused with the lines it
spans. A table that is not UTF-8 but Windows-1250 is read as that, with a note.

The output is written in the table's dialect, a line file's in the comma dialect, unless
--dialect says which: comma (commas, full stop: 1.5) or pl (semicolons, decimal comma: 1,5,
with a byte-order mark and CRLF, as a Polish spreadsheet opens it with numbers as numbers).
Names and notes that begin with =, +, -, @, a tab or a carriage return are written as "'=..."
so that a spreadsheet shows them as text.

Output: one row per reach, line by line in the project's order, with the columns
  Line                   the line's name (empty for a manhole table and an unnamed line)
  Reach, From, To        reach number in its line and the names of its manholes
  Length                 m, chainage difference, to the millimetre (3 decimals)
  StartDepth, EndDepth   pipe-bottom depth below ground at each end, m, 3 decimals
  StartCover, EndCover   ground to pipe crown at each end, m, 3 decimals
  DiameterMm, SN, TrafficClass
                         the reach's pipe and traffic
  every figure not in metres is the shortest text that reads back as the value held (single
  precision for the checks below)
  for the checks Initial and LongTerm (deflection, %, against ShortLimit and LongLimit) and
  Cohesive and Loose (total load, kPa, against PmaxCohesive and PmaxLoose):
    <check>Value, <check>Limit, <check>Utilisation (value / limit), <check>End (the end that
    governs: start or end), <check>Exceeded (0 or 1)
  Slope                  per mille, fall of the pipe bottom over Length, 3 decimals
  SufficientSN           the lightest SN class with which the reach passes all four checks at
                         both ends, everything else as the reach has it; the classes are the
                         line file's SnClasses, else 2, 4, 8, 10, 12, 16 kPa. "none" when even
                         the stiffest fails; "not monotone" when a class passes and a stiffer
                         one fails (a fault of the calculation to report). A class below SN
                         says a lighter pipe would do
  StartBottomMin, StartBottomMax, StartBottomIntervals,
  EndBottomMin, EndBottomMax, EndBottomIntervals
                         the pipe-bottom levels (m above datum, to the millimetre) at which the
                         reach's pipe, everything else unchanged, passes all four checks at that
                         end, for covers from the smallest the calculation accepts to 10 m: the
                         lowest and the highest, and every interval as low..high, joined by |
                         when a traffic step splits them (96.001..96.404|96.501..97.490); "none"
                         when no level passes. Empty for a reach refused for its design; a reach
                         refused for its depth still gets its band
  Status                 ok, exceeded, or not computed
  Notes                  why a reach was not computed, and remarks: water above ground (taken
                         at ground level), depth over 10 m, a layer boundary inside the pipe,
                         a reach shorter than the pipe is wide, values outside the window's
                         ranges (docs/line-rules.md)
A reach that cannot be computed has empty result columns and is also reported on standard
error as "line NAME: reach N (FROM - TO): <reason>" ("reach N ..." in a line without a name).

Exit status: 0 every reach computed, 1 some reach not computed or a line without a reach, 2
usage error, a line file that cannot be read (the error says where: text line, line,
manhole, field), a file that is no line file (empty, UTF-16, JSON other than an object), a
network of which nothing could be imported, or --only naming a line the project does not
have (the error lists the lines there are).
)";

// Names and reasons hold texts from the file: written escaped, each report stays one line and
// cannot drive the terminal.
void AppendReport(std::string &to, std::string_view lead, std::string_view text)
{
    to += lead;
    AppendPrintable(text, to);
    to += '\n';
}

void Report(std::ostream &err, std::string_view lead, std::string_view text)
{
    std::string line;
    AppendReport(line, lead, text);
    err << line;
}

// A named line's reports say which line; a lone unnamed one's read as they always did.
std::string Where(const SewerLine &sewer, const ReachResult &r)
{
    const std::string &name = sewer.Project.LineName;
    return (name.empty() ? "" : "line " + name + ": ") + "reach " + std::to_string(r.Index + 1) +
           " (" + sewer.Manholes[r.Index].Name + " - " + sewer.Manholes[r.Index + 1].Name + ")";
}

// The import report a line at a time, then why nothing was imported if nothing was.
std::optional<SewerProject> ImportNetwork(const std::string &lead, std::string_view text,
                                          std::ostream &err)
{
    NetworkImport import = ImportLandXml(text);
    const std::string report = ImportReport(import);
    for (std::size_t at = 0; at < report.size();) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        Report(err, lead, std::string_view(report).substr(at, end - at));
        at = end + 1;
    }
    if (!import.Project)
        Report(err, lead, import.Error);
    return std::move(import.Project);
}

std::optional<SewerProject> ParseProject(const std::string &name, std::string_view text,
                                         CsvDialect &dialect, std::ostream &err)
{
    const std::string lead = "obliczenia-batch: " + name + ": ";
    // JSON first: a line file may hold any text, "<LandXML" too.
    if (IsLineFileText(text)) {
        ProjectFileResult read = ReadProjectJson(text);
        if (!read.Project)
            Report(err, lead, read.Error.Message());
        return std::move(read.Project);
    }
    if (IsLandXmlText(text))
        return ImportNetwork(lead, text, err);
    ManholeTableResult table = ReadManholeTable(text);
    dialect = table.Dialect;
    for (const LineTableError &notice : table.Notices)
        Report(err, lead + "note: ", notice.Message());
    for (const LineTableError &error : table.Errors)
        Report(err, lead, error.Message());
    if (!table.Manholes)
        return std::nullopt;
    SewerLine line;
    line.Manholes = std::move(*table.Manholes);
    return ProjectOfLine(std::move(line));
}

// The file's project, or nothing with the reason on `err`; its text is let go once it is read.
std::optional<SewerProject> ReadProject(const std::string &name, CsvDialect &dialect,
                                        std::ostream &err)
{
    std::ifstream file(name, std::ios::binary);
    // A file's size is known: read in one piece, neither cleared first nor grown as it comes.
    std::error_code error;
    std::uintmax_t size =
        std::filesystem::is_regular_file(name, error) ? std::filesystem::file_size(name, error) : 0;
    if (error)
        size = 0;
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    file.read(bytes.get(), static_cast<std::streamsize>(size));
    const auto read = static_cast<std::size_t>(file.gcount());
    file.clear(file.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
    const std::string rest(std::istreambuf_iterator<char>(file), {}); // a pipe, or a file grown
    if (!file.is_open() || file.bad()) {
        err << "obliczenia-batch: cannot read '" << name << "'\n";
        return std::nullopt;
    }
    if (!rest.empty())
        return ParseProject(name, std::string(bytes.get(), read) + rest, dialect, err);
    return ParseProject(name, std::string_view(bytes.get(), read), dialect, err);
}

// The lines to check: every one, or the one named; nothing (with the names there are on `err`)
// for a name the project does not have.
std::optional<std::vector<std::size_t>> ChosenLines(const SewerProject &project,
                                                    const std::string &name,
                                                    std::optional<std::string_view> only,
                                                    std::ostream &err)
{
    std::vector<std::size_t> chosen;
    if (!only) {
        for (std::size_t i = 0; i < project.Lines.size(); ++i)
            chosen.push_back(i);
        return chosen;
    }
    if (const std::optional<std::size_t> found = FindLine(project, *only)) {
        chosen.push_back(*found);
        return chosen;
    }
    std::string names;
    for (const SewerLine &line : project.Lines) {
        const std::string &shown = line.Project.LineName;
        names += (names.empty() ? "" : ", ") + (shown.empty() ? "(unnamed)" : shown);
    }
    std::string report;
    AppendReport(report, "obliczenia-batch: " + name + ": ",
                 "no line named " + std::string(*only) + "; the lines are: " + names);
    err << report;
    return std::nullopt;
}

// Rows are written as their reaches are checked, so that no line holds all its results, and
// the reports in blocks, so that a line of many refused reaches costs no write each. Whether
// every reach of the line was computed.
bool CheckLine(const SewerLine &sewer, CsvDialect dialect, std::string &rows, std::string &reports,
               std::ostream &out, std::ostream &err)
{
    bool everyReach = true;
    EvaluateLine(sewer, [&](ReachResult &&r) {
        if (!r.Computed) {
            AppendReport(reports, "", Where(sewer, r) + ": " + Describe(r));
            everyReach = false;
        }
        AppendProjectReachRow(rows, sewer, r, dialect, TableWording::English);
        if (rows.size() + reports.size() >= kBatchFlushBytes) {
            out << rows;
            err << reports;
            rows.clear();
            reports.clear();
        }
    });
    return everyReach;
}

} // namespace

const char *LineModeHelp()
{
    return kHelp;
}

int RunLineMode(std::string_view path, std::optional<std::string_view> only,
                std::optional<CsvDialect> asked, std::ostream &out, std::ostream &err)
{
    const std::string name(path);
    if (std::error_code error; std::filesystem::is_directory(name, error)) {
        err << "obliczenia-batch: cannot read '" << name << "': a directory\n";
        return kBatchUsage;
    }
    CsvDialect dialect = kCommaDialect;
    const std::optional<SewerProject> project = ReadProject(name, dialect, err);
    if (!project)
        return kBatchUsage;
    const std::optional<std::vector<std::size_t>> chosen = ChosenLines(*project, name, only, err);
    if (!chosen)
        return kBatchUsage;
    dialect = asked.value_or(dialect);
    std::string rows = ProjectReachTableStart(dialect, TableWording::English);
    std::string reports;
    bool everyReach = true;
    for (const std::size_t index : *chosen) {
        const SewerLine &sewer = project->Lines[index];
        if (sewer.Manholes.size() < 2) {
            const std::string &line = sewer.Project.LineName;
            AppendReport(reports, "obliczenia-batch: " + name + ": ",
                         (line.empty() ? "" : "line " + line + ": ") +
                             "fewer than two manholes, no reach to check");
            everyReach = false;
            continue;
        }
        everyReach = CheckLine(sewer, dialect, rows, reports, out, err) && everyReach;
    }
    out << rows;
    err << reports;
    out.flush();
    if (!out) {
        err << "obliczenia-batch: cannot write the output\n";
        return kBatchUsage;
    }
    return everyReach ? kBatchOk : kBatchRowFailed;
}
