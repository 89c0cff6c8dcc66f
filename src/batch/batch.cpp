#include "batch/batch.h"

#include "batch/columns.h"
#include "batch/csv_reader.h"
#include "batch/line_mode.h"
#include "engine/design.h"
#include "numtext/errors.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

constexpr std::size_t kFlushAt = std::size_t{1} << 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr const char *kUsage = "usage: obliczenia-batch [--help] [FILE.csv | -]\n"
                               "       obliczenia-batch --line LINE.json\n";

constexpr const char *kHelp =
    R"(usage: obliczenia-batch [--help] [FILE.csv | -]

Checks buried plastic sewer pipes, one design case per CSV row. Reads FILE.csv, or standard
input when FILE is '-' or missing, and writes the rows with their results to standard output.

Input: a header row, then one row per case. The header must name these columns, in any order
(reals with a full stop as the decimal point):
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
Other columns (a section name, for example) are passed through unchanged.

Output: the input columns as given, then
  SoilModulus (kPa), TrafficLoad (kPa), TotalLoad (kPa), InitialDeflection (%),
  LongTermDeflection (%), PmaxCohesive (kPa), PmaxLoose (kPa),
  InitialExceeded, LongTermExceeded, CohesiveExceeded, LooseExceeded (0 or 1).

A row that cannot be computed is left out and reported on standard error as
"line N: <field>: <reason>".

Exit status: 0 every row computed, 1 some row left out, 2 usage error, unreadable input or
a header without the required columns.
)";

struct Header {
    std::vector<std::string> names; // every column, unquoted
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
    bool ComputeRow();
    bool Refuse(std::string_view field, std::string_view reason);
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
    std::vector<std::string_view> fields = m_reader.Fields();
    if (fields.front().starts_with(kBom))
        fields.front().remove_prefix(kBom.size());
    for (const std::string_view raw : fields)
        m_header.names.emplace_back(FieldValue(raw, m_scratch));
    bool complete = true;
    for (const InputColumn &column : InputColumns) {
        const auto count = std::count(m_header.names.begin(), m_header.names.end(), column.Name);
        if (count != 1)
            complete = Refuse(column.Name, count == 0 ? "no such column in the header"
                                                      : "column named more than once");
        const auto at = std::find(m_header.names.begin(), m_header.names.end(), column.Name);
        m_header.read.emplace_back(static_cast<std::size_t>(at - m_header.names.begin()), &column);
    }
    std::sort(m_header.read.begin(), m_header.read.end());
    if (!complete)
        return false;
    std::string_view record = m_reader.Record();
    if (record.starts_with(kBom))
        record.remove_prefix(kBom.size());
    m_buffer += record;
    for (const char *name : ResultColumns)
        (m_buffer += ',') += name;
    m_buffer += '\n';
    return true;
}

// Reads, computes and appends the current row; false (with the reason on the error stream) when
// it cannot be computed.
bool BatchRun::ComputeRow()
{
    if (m_reader.TooLong())
        return Refuse("row", "longer than " + std::to_string(CsvReader::kMaxRecord) + " bytes");
    const std::vector<std::string_view> &fields = m_reader.Fields();
    if (m_reader.Unterminated())
        return Refuse(Label(fields.size() - 1), "quoted field not closed");
    if (fields.size() < m_header.names.size())
        return Refuse(Label(fields.size()), "missing value");
    if (fields.size() > m_header.names.size())
        return Refuse(Label(m_header.names.size()), "not in the header");
    DesignInput in;
    if (const InputColumn *bad = ReadInputs(m_header.read, fields, in, m_scratch, m_reason))
        return Refuse(bad->Name, m_reason);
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
    AppendResults(result, m_buffer);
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

int BatchMain(int argc, const char *const *argv, std::istream &in, std::ostream &out,
              std::ostream &err)
{
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << kHelp << LineModeHelp();
            return kBatchOk;
        }
        if (arg == "--line" && argc == 3 && i == 1)
            return RunLineMode(argv[2], out, err);
        if ((arg.size() > 1 && arg.front() == '-') || path) {
            err << "obliczenia-batch: unexpected argument '" << arg << "'\n" << kUsage;
            return kBatchUsage;
        }
        path = argv[i];
    }
    if (!path || std::string_view(path) == "-")
        return RunBatch(in, out, err);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "obliczenia-batch: cannot open '" << path << "'\n";
        return kBatchUsage;
    }
    return RunBatch(file, out, err);
}
