#pragma once
// The line's tables as CSV, in the batch tool's dialect (comma, full stop) or a Polish
// spreadsheet's (semicolon, decimal comma): the manhole table in and out, and the results of a
// check out. Texts in and out; the caller reads and stores the bytes.

#include "csv/dialect.h"
#include "line/evaluate.h"
#include "line/line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sewer
{

// The manhole table: Name, Chainage, GroundLevel, BottomLevel, optionally the reach's own levels
// StartBottomLevel and EndBottomLevel (an empty cell: the manhole's level), then a column per
// overridden field under its ReachFields key; an empty cell overrides nothing. Read with Polish
// names too:
// Studnia or Nazwa, Pikietaz or Pikietaż, RzednaTerenu or RzędnaTerenu, RzednaDna or RzędnaDna,
// the window's column titles (kManholeTitlesPl, ReachFieldInfo::TitlePl) and the fields' Polish
// names. Column names are matched without regard to letter case, Polish letters included.

// The words of a table's header, status and notes: English for the batch tool and its dialect,
// Polish for the window's exports in a Polish spreadsheet's dialect.
enum class TableWording { English, Polish };

// One thing wrong with a table, and where.
struct LineTableError {
    long Line = 0;                 // text line, 1-based
    std::string Column;            // the column's name as the header gives it, if any
    std::string Reason;            // English
    std::string ReasonPl;          // Polish, UTF-8
    std::string Message() const;   // "line 4: Chainage: ..." ("lines 4-6: ...") in English
    std::string MessagePl() const; // "wiersz 4: Chainage: ..." in Polish
    long LastLine = 0;             // of a row that a quoted field runs over, else 0
};

struct ManholeTableResult {
    std::optional<std::vector<Manhole>> Manholes; // set when the table had no error
    std::vector<LineTableError> Errors;           // every row's first error, in file order
    std::vector<LineTableError> Notices; // what the reader assumed: a text read as Windows-1250
    CsvDialect Dialect = kCommaDialect;  // as detected from the header line
    bool HeaderRefused = false;          // the errors are about the header's column names
};

// Every column name the reader accepts, per column, in Polish: "Studnia (Name, Nazwa), ...".
std::string AcceptedColumnsPl();

// Reads the whole table or nothing: a manhole left out would join its neighbours into one reach,
// so any error refuses the table, each with its line. The dialect is told from the header line;
// a UTF-8 byte-order mark and CRLF or CR line ends are accepted, and so are the empty cells a
// spreadsheet writes after the last column. No column holds a line end: a quoted field that runs
// over one (a quote left open) is refused with the lines it spans. Text that is not UTF-8 is read
// as Windows-1250, with a notice, when it is that. HasWater is 0 or 1; whole numbers lie within
// 10^9 either side of 0, as the line file holds them.
ManholeTableResult ReadManholeTable(std::string_view text);

// The table with the reach levels' columns where some manhole gives one, and the columns of the
// fields some manhole overrides, in ReachFields order, headed
// by their keys or, in Polish, by the window's titles. The semicolon dialect is written as a
// spreadsheet writes it: with a byte-order mark and CRLF.
std::string WriteManholeTable(const std::vector<Manhole> &manholes, CsvDialect dialect,
                              TableWording wording = TableWording::English);

// The check of a line, one row per reach, with the columns the batch tool's --line writes.
// Header, status and notes in English for the batch tool, or in Polish for the window's export.
std::string WriteReachTable(const SewerLine &line, const std::vector<ReachResult> &results,
                            CsvDialect dialect, TableWording wording);
// The same table in pieces, for a caller that writes each row as its reach is checked: the
// start (byte-order mark where the dialect has one, header row), then one row per reach.
std::string ReachTableStart(CsvDialect dialect, TableWording wording);
void AppendReachRow(std::string &text, const SewerLine &line, const ReachResult &result,
                    CsvDialect dialect, TableWording wording);

// The same table over several lines of a project: a first column names each row's line
// ("Line", in Polish "Linia"), so that the table has one shape whatever the project holds.
std::string ProjectReachTableStart(CsvDialect dialect, TableWording wording);
void AppendProjectReachRow(std::string &text, const SewerLine &line, const ReachResult &result,
                           CsvDialect dialect, TableWording wording);

} // namespace sewer
