#include "batch/batch.h"
#include "csv/encoding.h"

#include "batch/columns.h"
#include "batch/help.h"
#include "batch/line_mode.h"
#include "batch/printable.h"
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
    int ReadAndCompute();
    bool ReadHeader();
    void IndexNames();
    std::pair<std::size_t, std::size_t> FindName(std::string_view name) const;
    bool NamesAreFree();
    bool ComputeRow();
    bool Refuse(std::string_view field, std::string_view reason);
    void NoteEncoding();
    bool ExtraFieldsAreEmpty() const;
    void AppendOutsideWindowRange(const DesignInput &in);
    std::string Label(std::size_t column) const;
    void Flush();

    CsvReader m_reader;
    std::ostream &m_out;
    std::ostream &m_err;
    Header m_header;
    std::string m_buffer;
    std::string m_errors; // for m_err: a file with many refused rows must not cost a write each
    std::string m_scratch;
    std::string m_reason;
    bool m_notedEncoding = false;
};

bool BatchRun::Refuse(std::string_view field, std::string_view reason)
{
    // A row that a quoted field runs over is named by all its lines, so that none goes unnamed.
    std::string line = m_reader.LastLine() > m_reader.Line()
                           ? "lines " + std::to_string(m_reader.Line()) + "-" +
                                 std::to_string(m_reader.LastLine()) + ": "
                           : "line " + std::to_string(m_reader.Line()) + ": ";
    AppendPrintable(field, line);
    line += ": ";
    AppendPrintable(reason, line);
    line += '\n';
    m_errors += line;
    return false;
}

// Says once where the text turned out to be Windows-1250: its rows are written in UTF-8.
void BatchRun::NoteEncoding()
{
    if (m_notedEncoding || m_reader.Windows1250From() == 0)
        return;
    m_notedEncoding = true;
    m_errors += "obliczenia-batch: note: the text is not UTF-8; read as Windows-1250 from line " +
                std::to_string(m_reader.Windows1250From()) + " on\n";
}

// The empty cells a spreadsheet writes after the last column; one that holds something belongs
// to no column.
bool BatchRun::ExtraFieldsAreEmpty() const
{
    const std::vector<std::string_view> &fields = m_reader.Fields();
    std::string scratch;
    for (std::size_t i = m_header.names.size(); i < fields.size(); ++i)
        if (!CsvFieldValue(fields[i], scratch).empty())
            return false;
    return true;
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
    m_err.write(m_errors.data(), static_cast<std::streamsize>(m_errors.size()));
    m_errors.clear();
}

bool BatchRun::ReadHeader()
{
    if (!m_reader.Next()) {
        m_errors += "obliczenia-batch: no header row\n";
        return false;
    }
    NoteEncoding();
    if (m_reader.TooLong() || m_reader.Unterminated())
        return Refuse("header", "not a readable header row");
    if (m_reader.Undecodable())
        return Refuse("header", "not UTF-8 text, nor Windows-1250");
    for (const std::string_view raw : m_reader.Fields())
        m_header.names.emplace_back(CsvFieldValue(raw, m_scratch));
    while (!m_header.names.empty() && m_header.names.back().empty())
        m_header.names.pop_back();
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
        m_buffer += kUtf8ByteOrderMark;
    AppendPassedFields(m_reader.Fields(), m_header.names.size(), m_reader.Dialect(), m_buffer,
                       m_scratch);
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
    if (m_reader.Undecodable())
        return Refuse("row", "not UTF-8 text, nor Windows-1250");
    if (fields.size() < m_header.names.size())
        return Refuse(Label(fields.size()), "missing value");
    if (!ExtraFieldsAreEmpty())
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
    AppendPassedFields(fields, m_header.names.size(), m_reader.Dialect(), m_buffer, m_scratch);
    AppendResults(result, m_reader.Dialect(), m_buffer);
    AppendOutsideWindowRange(in);
    m_buffer += '\n';
    return true;
}

int BatchRun::Run()
{
    const int status = ReadAndCompute();
    Flush();
    m_err.flush();
    return status;
}

int BatchRun::ReadAndCompute()
{
    if (!ReadHeader())
        return kBatchUsage;
    bool everyRow = true;
    while (m_out && m_reader.Next()) {
        NoteEncoding();
        everyRow = ComputeRow() && everyRow;
        if (m_buffer.size() + m_errors.size() >= kBatchFlushBytes)
            Flush();
    }
    Flush();
    m_out.flush();
    if (m_reader.ReadFailed()) {
        m_errors += "obliczenia-batch: cannot read the input\n";
        return kBatchUsage;
    }
    if (!m_out) {
        m_errors += "obliczenia-batch: cannot write the output\n";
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
    const char *path = nullptr;           // nullptr or "-": standard input
    const char *line = nullptr;           // --line LINE.json
    std::optional<std::string_view> only; // --only NAME: one line of the project
    std::optional<CsvDialect> dialect;
};

// The dialect named on the command line: the batch tool's own or a Polish spreadsheet's.
std::optional<CsvDialect> DialectNamed(std::string_view name)
{
    if (name == "comma")
        return kCommaDialect;
    if (name == "pl")
        return kSemicolonDialect;
    return std::nullopt;
}

// Reads the command line into `options`; false (with the message on `err`) on a usage error.
bool ParseArguments(int argc, const char *const *argv, BatchOptions &options, std::ostream &err)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--line" && i + 1 < argc && !options.line) {
            options.line = argv[++i];
        } else if (arg == "--only" && i + 1 < argc && !options.only) {
            options.only = argv[++i];
        } else if (arg == "--dialect" && i + 1 < argc && !options.dialect) {
            options.dialect = DialectNamed(argv[++i]);
            if (!options.dialect) {
                err << "obliczenia-batch: unknown dialect '" << argv[i] << "' (comma or pl)\n"
                    << BatchUsage();
                return false;
            }
        } else if ((arg.size() > 1 && arg.front() == '-') || options.path) {
            err << "obliczenia-batch: unexpected argument '" << arg << "'\n" << BatchUsage();
            return false;
        } else {
            options.path = argv[i];
        }
    }
    return true;
}

int WriteHelp(std::ostream &out, std::ostream &err)
{
    out << BatchHelp() << LineModeHelp();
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
        err << "obliczenia-batch: --line takes no other input\n" << BatchUsage();
        return kBatchUsage;
    }
    if (options.dialect && !options.line) {
        err << "obliczenia-batch: --dialect is for --line; other output keeps the input's\n"
            << BatchUsage();
        return kBatchUsage;
    }
    if (options.only && !options.line) {
        err << "obliczenia-batch: --only is for --line\n" << BatchUsage();
        return kBatchUsage;
    }
    if (options.line)
        return RunLineMode(options.line, options.only, options.dialect, out, err);
    if (!options.path || std::string_view(options.path) == "-")
        return RunBatch(in, out, err);
    return RunFile(options.path, out, err);
}
