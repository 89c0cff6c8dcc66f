// The batch tool on arbitrary input: the bytes are the CSV file.
// Properties beyond not crashing or hanging: the exit status is 0, 1 or 2; a refused header
// writes nothing; the output header is the input header followed by the result columns, and
// every output row has as many fields as that header; a clean run reports nothing, and every
// report line names a line of the input or the tool.
#include "batch.h"
#include "fuzz_target.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr std::array<std::string_view, 11> kResultColumns = {
    "SoilModulus",        "TrafficLoad",      "TotalLoad",     "InitialDeflection",
    "LongTermDeflection", "PmaxCohesive",     "PmaxLoose",     "InitialExceeded",
    "LongTermExceeded",   "CohesiveExceeded", "LooseExceeded",
};

// The fields of each output record. A double quote opens or closes a quoted stretch in which
// commas and line ends are text, as in the input.
std::vector<std::vector<std::string>> Records(std::string_view output)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : output) {
        if (c == '"')
            quoted = !quoted;
        if (quoted || (c != ',' && c != '\n')) {
            fields.back() += c;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            records.push_back(std::move(fields));
            fields.assign(1, std::string());
        }
    }
    FUZZ_CHECK(fields.size() == 1 && fields[0].empty(), "output ends inside a record");
    return records;
}

void CheckOutput(std::string_view output)
{
    const auto records = Records(output);
    FUZZ_CHECK(!records.empty(), "no header written");
    const std::vector<std::string> &header = records.front();
    FUZZ_CHECK(header.size() > kResultColumns.size(), Printable(output.substr(0, 200)));
    const std::size_t inputColumns = header.size() - kResultColumns.size();
    for (std::size_t i = 0; i < kResultColumns.size(); ++i)
        FUZZ_CHECK(header[inputColumns + i] == kResultColumns[i], header[inputColumns + i]);
    for (std::size_t row = 1; row < records.size(); ++row)
        FUZZ_CHECK(records[row].size() == header.size(),
                   "output row " + std::to_string(row) + " has " +
                       std::to_string(records[row].size()) + " fields, the header " +
                       std::to_string(header.size()));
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
        CheckOutput(output);
    return 0;
}
