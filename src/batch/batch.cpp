#include "batch/batch.h"

#include "batch/columns.h"
#include "batch/line_mode.h"
#include "csv/csv_reader.h"
#include "csv/csv_text.h"
#include "engine/design.h"
#include "engine/plausibility.h"
#include "numtext/errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

constexpr std::size_t kFlushAt = std::size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr const char *kUsage = "usage: obliczenia-batch [--help] [FILE.csv | -]\n"
                               "       obliczenia-batch --line LINE.json\n";

constexpr const char *kHelp =
    R"(usage: obliczenia-batch [--help] [FILE.csv | -]

Checks buried plastic sewer pipes, one design case per CSV row. Reads FILE.csv, or standard
input when FILE is '-' or missing, and writes the rows with their results to standard output.

Input: a header row, then one row per case. The header must name these columns, in any order:
  Layers              number of soil layers above the pipe: 1, 2 or 3
  Level1              bottom of layer 1, m below ground as a negative number (e.g. -2.0);
                      the pipe bottom when Layers is 1
  Level2, Level3      bottoms of layers 2 and 3, m; the last one in use is the pipe bottom
  UnitWeight1, UnitWeight2, UnitWeight3
                      unit weights of layers 1 to 3, kN/m3
  WaterLevel          ground-water level, m (negative below ground)
  DiameterMm          outside diameter of the pipe, mm
  SN                  ring stiffness, kPa
  InstallationFactor  installation addition If to the deflection, %
  BeddingFactor       bedding addition Bf to the deflection, %
  Compaction          compaction of the soil round the pipe, %: 75, 80, 85 or 90
  TrafficClass        wheel traffic: 0 none, 1 car, 2 lorry
  SafetyFactor        safety factor F against buckling
  ShortLimit          admissible initial deflection, %
  LongLimit           admissible long-term deflection, %
Other columns (a section name, for example) are passed through unchanged; none may be named
like a result column.

Two dialects are read, told apart by the header row:
  comma      fields separated by commas, numbers with a full stop (1.5)
  semicolon  fields separated by semicolons, numbers with a decimal comma (1,5), as a
             Polish spreadsheet saves CSV
The output is written in the input's dialect, with its UTF-8 byte-order mark if it had one.
Lines may end with LF, CRLF or CR. A field in double quotes may hold separators and line
breaks ("" is a quote in it); a quote anywhere else in a field is an ordinary character.

Output: the input columns as given, then
  SoilModulus (kPa), TrafficLoad (kPa), TotalLoad (kPa), InitialDeflection (%),
  LongTermDeflection (%), PmaxCohesive (kPa), PmaxLoose (kPa),
  InitialExceeded, LongTermExceeded, CohesiveExceeded, LooseExceeded (0 or 1),
  OutsideWindowRange: the input columns, separated by blanks, whose values the program's
    window would not accept (depths beyond 0 to 10 m, water above ground, less than 0.1 m
    of soil over the pipe, DiameterMm 32 to 1900, SN 0.1 to 100, UnitWeight 2 to 40,
    ShortLimit 0.5 to 30, LongLimit 0.5 to 50); empty when there are none. Such rows are
    computed all the same.

A row that cannot be computed is left out and reported on standard error as
"line N: <field>: <reason>", N being the line on which the row starts. So is a row no pipe
can have: a diameter, SN, unit weight, safety factor or limit of 0 or less, a negative
InstallationFactor or BeddingFactor, a layer bottom above ground or above the bottom of the
layer over it.

Exit status: 0 every row computed, 1 some row left out, 2 usage error, unreadable input,
unwritable output or a header without the required columns.
)";

struct Header {
    std::vector<std::string> names;                               // every column, unquoted
    std::vector<std::pair<std::string_view, std::size_t>> byName; // (name, position), sorted
    ColumnPositions read;
};

class BatchRun
{
public:
    BatchRun(std::istream &in, std::ostream &out, std::ostream &err)
        : m_reader(in), m_out(out), m_err(err)
    {
    }
    int Run();

private:
    bool ReadHeader();
    void IndexNames();
    std::pair<std::size_t, std::size_t> FindName(std::string_view name) const;
    bool NamesAreFree();
    bool ComputeRow();
    bool Refuse(std::string_view field, std::string_view reason);
    void AppendOutsideWindowRange(const DesignInput &in);
    std::string Label(std::size_t column) const;
    void Flush();

    CsvReader m_reader;
    std::ostream &m_out;
    std::ostream &m_err;
    Header m_header;
    std::string m_buffer;
    std::string m_scratch;
    std::string m_reason;
};

// Control characters of a quoted field (a line break, say) are written as escapes, so that every
// report stays on one line.
void AppendPrintable(std::string_view text, std::string &line)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            ((line += "\\x") += kHex[code >> 4]) += kHex[code & 0xf];
        }
    }
}

bool BatchRun::Refuse(std::string_view field, std::string_view reason)
{
    std::string line = "line " + std::to_string(m_reader.Line()) + ": ";
    AppendPrintable(field, line);
    line += ": ";
    AppendPrintable(reason, line);
    line += '\n';
    m_err << line;
    return false;
}

std::string BatchRun::Label(std::size_t column) const
{
    if (column < m_header.names.size() && !m_header.names[column].empty())
        return m_header.names[column];
    return "column " + std::to_string(column + 1);
}

void BatchRun::Flush()
{
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}

bool BatchRun::ReadHeader()
{
    if (!m_reader.Next()) {
        m_err << "obliczenia-batch: no header row\n";
        return false;
    }
    if (m_reader.TooLong() || m_reader.Unterminated())
        return Refuse("header", "not a readable header row");
    for (const std::string_view raw : m_reader.Fields())
        m_header.names.emplace_back(CsvFieldValue(raw, m_scratch));
    IndexNames();
    bool complete = NamesAreFree();
    for (const InputColumn &column : InputColumns) {
        const auto [first, count] = FindName(column.Name);
        if (count != 1)
            complete = Refuse(column.Name, count == 0 ? "no such column in the header"
                                                      : "column named more than once");
        m_header.read.emplace_back(first, &column);
    }
    std::sort(m_header.read.begin(), m_header.read.end());
    if (!complete)
        return false;
    // The output keeps the input's dialect and byte-order mark, so a spreadsheet opens it as it
    // opened the input.
    if (m_reader.ByteOrderMark())
        m_buffer += kByteOrderMark;
    m_buffer += m_reader.Record();
    for (const char *name : ResultColumns)
        (m_buffer += m_reader.Dialect().Separator) += name;
    m_buffer += '\n';
    return true;
}

// The header's names sorted, so that looking the columns up stays quick however many columns a
// header has.
void BatchRun::IndexNames()
{
    for (std::size_t i = 0; i < m_header.names.size(); ++i)
        m_header.byName.emplace_back(m_header.names[i], i);
    std::sort(m_header.byName.begin(), m_header.byName.end());
}

// Where `name` first stands in the header, and how often it does.
std::pair<std::size_t, std::size_t> BatchRun::FindName(std::string_view name) const
{
    const auto &index = m_header.byName;
    const auto from = std::lower_bound(index.begin(), index.end(), std::pair{name, std::size_t{0}});
    auto to = from;
    while (to != index.end() && to->first == name)
        ++to;
    return {from == to ? m_header.names.size() : from->second, static_cast<std::size_t>(to - from)};
}

// An input column named like a result column would stand twice in the output.
bool BatchRun::NamesAreFree()
{
    bool free = true;
    for (const char *name : ResultColumns)
        if (FindName(name).second != 0)
            free = Refuse(name, "an input column named like a result column");
    return free;
}

void BatchRun::AppendOutsideWindowRange(const DesignInput &in)
{
    m_buffer += m_reader.Dialect().Separator;
    const std::vector<InputRemark> remarks = FindInputsOutsideWindowRanges(in);
    for (std::size_t i = 0; i < remarks.size(); ++i)
        (m_buffer += i ? " " : "") += remarks[i].Field;
}

// Reads, computes and appends the current row; false (with the reason on the error stream) when
// it cannot be computed.
bool BatchRun::ComputeRow()
{
    if (m_reader.TooLong())
        return Refuse("row", "longer than " + std::to_string(CsvReader::kMaxRecord) + " bytes");
    const std::vector<std::string_view> &fields = m_reader.Fields();
    if (m_reader.Unterminated())
        return Refuse(Label(fields.size() - 1),
                      "quoted field not closed; it runs to the end of the input on line " +
                          std::to_string(m_reader.LastLine()));
    if (fields.size() < m_header.names.size())
        return Refuse(Label(fields.size()), "missing value");
    if (fields.size() > m_header.names.size())
        return Refuse(Label(m_header.names.size()), "not in the header");
    DesignInput in;
    if (const InputColumn *bad =
            ReadInputs(m_header.read, fields, m_reader.Dialect(), in, m_scratch, m_reason))
        return Refuse(bad->Name, m_reason);
    if (const std::optional<InputRemark> impossible = FindImpossibleInput(in))
        return Refuse(impossible->Field, impossible->Reason);
    const char *computing = nullptr;
    DesignResult result;
    try {
        result = EvaluateDesign(in, computing);
    } catch (const InvalidDesignInput &e) {
        return Refuse(e.field(), e.reason());
    } catch (const EMathError &e) {
        return Refuse(computing ? computing : "result", e.what());
    }
    m_buffer += m_reader.Record();
    AppendResults(result, m_reader.Dialect(), m_buffer);
    AppendOutsideWindowRange(in);
    m_buffer += '\n';
    return true;
}

int BatchRun::Run()
{
    if (!ReadHeader())
        return kBatchUsage;
    bool everyRow = true;
    while (m_out && m_reader.Next()) {
        everyRow = ComputeRow() && everyRow;
        if (m_buffer.size() >= kFlushAt)
            Flush();
    }
    Flush();
    m_out.flush();
    if (m_reader.ReadFailed()) {
        m_err << "obliczenia-batch: cannot read the input\n";
        return kBatchUsage;
    }
    if (!m_out) {
        m_err << "obliczenia-batch: cannot write the output\n";
        return kBatchUsage;
    }
    return everyRow ? kBatchOk : kBatchRowFailed;
}

} // namespace

int RunBatch(std::istream &in, std::ostream &out, std::ostream &err)
{
    return BatchRun(in, out, err).Run();
}

namespace
{

struct BatchOptions {
    bool help = false;
    const char *path = nullptr; // nullptr or "-": standard input
    const char *line = nullptr; // --line LINE.json
};

// Reads the command line into `options`; false (with the message on `err`) on a usage error.
bool ParseArguments(int argc, const char *const *argv, BatchOptions &options, std::ostream &err)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--line" && i + 1 < argc && !options.line) {
            options.line = argv[++i];
        } else if ((arg.size() > 1 && arg.front() == '-') || options.path) {
            err << "obliczenia-batch: unexpected argument '" << arg << "'\n" << kUsage;
            return false;
        } else {
            options.path = argv[i];
        }
    }
    return true;
}

int WriteHelp(std::ostream &out, std::ostream &err)
{
    out << kHelp << LineModeHelp();
    out.flush();
    if (out)
        return kBatchOk;
    err << "obliczenia-batch: cannot write the output\n";
    return kBatchUsage;
}

int RunFile(const char *path, std::ostream &out, std::ostream &err)
{
    // A directory opens like a file on some systems and then reads as empty.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        err << "obliczenia-batch: cannot read '" << path << "': it is a directory\n";
        return kBatchUsage;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "obliczenia-batch: cannot open '" << path << "'\n";
        return kBatchUsage;
    }
    return RunBatch(file, out, err);
}

} // namespace

int BatchMain(int argc, const char *const *argv, std::istream &in, std::ostream &out,
              std::ostream &err)
{
    BatchOptions options;
    if (!ParseArguments(argc, argv, options, err))
        return kBatchUsage;
    if (options.help)
        return WriteHelp(out, err);
    if (options.line && options.path) {
        err << "obliczenia-batch: --line takes no other input\n" << kUsage;
        return kBatchUsage;
    }
    if (options.line)
        return RunLineMode(options.line, out, err);
    if (!options.path || std::string_view(options.path) == "-")
        return RunBatch(in, out, err);
    return RunFile(options.path, out, err);
}
