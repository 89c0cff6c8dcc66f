// The batch tool on arbitrary input: the bytes are the CSV file.
// Properties beyond not crashing or hanging: the exit status is 0, 1 or 2; a refused header
// writes nothing; otherwise the output is the input's header and some of its rows, unchanged and
// in order, each followed by the result columns, and every output row has as many fields as the
// header; a clean run reports nothing, and every report line names a line of the input or the
// tool.
#include "batch/batch.h"
#include "fuzz_target.h"

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::array<std::string_view, 11> kResultColumns = {
    "SoilModulus",        "TrafficLoad",      "TotalLoad",     "InitialDeflection",
    "LongTermDeflection", "PmaxCohesive",     "PmaxLoose",     "InitialExceeded",
    "LongTermExceeded",   "CohesiveExceeded", "LooseExceeded",
};

std::string_view WithoutReturn(std::string_view record)
{
    if (record.ends_with('\r'))
        record.remove_suffix(1);
    return record;
}

// Records of a CSV text as they stand: split at line ends outside quotes (each double quote
// opens or closes a quoted stretch, as the tool reads them), one carriage return before the
// line end dropped; the last record needs no line end.
std::vector<std::string_view> Records(std::string_view text)
{
    std::vector<std::string_view> records;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == '\n' && !quoted) {
            records.push_back(WithoutReturn(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (start < text.size())
        records.push_back(WithoutReturn(text.substr(start)));
    return records;
}

std::size_t FieldCount(std::string_view record)
{
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : record) {
        quoted = quoted != (c == '"');
        fields += !quoted && c == ',';
    }
    return fields;
}

// The input's records that the tool reads: blank lines left out, the header's byte-order mark
// dropped.
std::vector<std::string_view> InputRecords(std::string_view input)
{
    std::vector<std::string_view> records = Records(input);
    std::erase_if(records, [](std::string_view record) { return record.empty(); });
    if (!records.empty() && records.front().starts_with("\xEF\xBB\xBF"))
        records.front().remove_prefix(3);
    return records;
}

std::string ResultSuffix()
{
    std::string suffix;
    for (const std::string_view name : kResultColumns)
        (suffix += ',') += name;
    return suffix;
}

// The part of an output row that came from the input: all but the result fields, which hold
// neither quotes nor commas.
std::string_view InputPart(std::string_view row)
{
    for (std::size_t i = 0; i < kResultColumns.size() && !row.empty(); ++i)
        row = row.substr(0, row.rfind(','));
    return row;
}

// The output is the input's header and some of its rows, in their order and as they stand,
// each followed by the results.
void CheckOutput(std::string_view input, std::string_view output)
{
    FUZZ_CHECK(!output.empty() && output.back() == '\n', "output ends inside a line");
    const std::vector<std::string_view> records = Records(output);
    const std::vector<std::string_view> rows = InputRecords(input);
    const std::string_view header = records.front();
    FUZZ_CHECK(header.ends_with(ResultSuffix()), Printable(header));
    FUZZ_CHECK(!rows.empty() && InputPart(header) == rows.front(), Printable(header));
    const std::size_t width = FieldCount(header);
    std::size_t next = 1;
    for (std::size_t at = 1; at < records.size(); ++at) {
        FUZZ_CHECK(FieldCount(records[at]) == width,
                   "output row " + std::to_string(at) + " has " +
                       std::to_string(FieldCount(records[at])) + " fields, the header " +
                       std::to_string(width) + ": " + Printable(records[at]));
        const std::string_view from = InputPart(records[at]);
        while (next < rows.size() && rows[next] != from)
            ++next;
        FUZZ_CHECK(next < rows.size(), "output row not in the input: " + Printable(from));
        ++next;
    }
}

bool IsReportLine(std::string_view line)
{
    if (line.starts_with("obliczenia-batch: "))
        return true;
    if (!line.starts_with("line "))
        return false;
    line.remove_prefix(5);
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && line.substr(digits).starts_with(": ");
}

void CheckReports(std::string_view reports)
{
    FUZZ_CHECK(reports.empty() || reports.back() == '\n', Printable(reports));
    while (!reports.empty()) {
        const std::size_t end = reports.find('\n');
        FUZZ_CHECK(IsReportLine(reports.substr(0, end)), Printable(reports.substr(0, end)));
        reports.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBatch(in, out, err);
    FUZZ_CHECK(status == kBatchOk || status == kBatchRowFailed || status == kBatchUsage,
               "exit status " + std::to_string(status));
    const std::string output = out.str();
    const std::string reports = err.str();
    FUZZ_CHECK((status == kBatchOk) == reports.empty(),
               "exit status " + std::to_string(status) + " with reports " + Printable(reports));
    CheckReports(reports);
    if (status == kBatchUsage)
        FUZZ_CHECK(output.empty(), "output after a refused header: " + Printable(output));
    else
        CheckOutput(std::string_view(reinterpret_cast<const char *>(data), size), output);
    return 0;
}
