// The batch tool on arbitrary input: the bytes are the CSV file.
// Properties beyond not crashing or hanging: the exit status is 0, 1 or 2, and 0 exactly when
// nothing is reported; every report line names a line of the input or the tool; a refused header
// writes nothing. Otherwise the output is written in the input's dialect: its byte-order mark,
// its header followed by the result columns, then every data row of the input that is not
// reported, in order, each with as many fields as the header. Each field comes out unchanged, but
// for a text a spreadsheet would take for a formula, which comes out quoted behind an apostrophe,
// and the empty cells after the header's last name, which are left out; once a note says the
// text is read as Windows-1250, only the fields are counted. Every data row is either in the
// output or reported on the lines it spans: never both, never neither, so no row vanishes and
// none is merged into another.
//
// The rows are found by a model of the format written apart from the tool's reader: a quote
// opens a quoted stretch only at the start of a field, "" inside one is a quote; LF, CRLF and a
// lone CR end a line; blank lines hold no row; the dialect is the semicolon one when the first
// line has more semicolons than commas outside quoted names.
#include "batch/batch.h"
#include "fuzz_target.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::array<std::string_view, 12> kResultColumns = {
    "SoilModulus",        "TrafficLoad",      "TotalLoad",     "InitialDeflection",
    "LongTermDeflection", "PmaxCohesive",     "PmaxLoose",     "InitialExceeded",
    "LongTermExceeded",   "CohesiveExceeded", "LooseExceeded", "OutsideWindowRange",
};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Row {
    std::string_view text; // without its line end
    long line;             // on which it starts
    std::size_t fields;
};

enum class State { FieldStart, Plain, Quoted, QuoteSeen };

bool IsCrlf(std::string_view text, std::size_t i)
{
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
}

// The rows of `text`, blank lines left out.
std::vector<Row> Rows(std::string_view text, char separator)
{
    std::vector<Row> rows;
    long line = 1;
    Row row{{}, 1, 1};
    std::size_t start = 0;
    State state = State::FieldStart;
    const auto close = [&](std::size_t end) {
        row.text = text.substr(start, end - start);
        if (!row.text.empty())
            rows.push_back(row);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (state == State::Quoted) {
            if (c == '"')
                state = State::QuoteSeen;
            else if (c == '\n' || (c == '\r' && !IsCrlf(text, i)))
                ++line;
            continue;
        }
        if (state == State::QuoteSeen && c == '"') {
            state = State::Quoted;
            continue;
        }
        if (c == separator) {
            ++row.fields;
            state = State::FieldStart;
        } else if (c == '\n' || c == '\r') {
            close(i);
            i += IsCrlf(text, i);
            start = i + 1;
            row = {{}, ++line, 1};
            state = State::FieldStart;
        } else {
            state = state == State::FieldStart && c == '"' ? State::Quoted : State::Plain;
        }
    }
    if (start < text.size())
        close(text.size());
    return rows;
}

char Separator(std::string_view text)
{
    text.remove_prefix(std::min(text.size(), text.find_first_not_of("\r\n")));
    int balance = 0; // semicolons less commas
    State state = State::FieldStart;
    for (const char c : text) {
        if (state == State::Quoted) {
            state = c == '"' ? State::QuoteSeen : State::Quoted;
            continue;
        }
        if (state == State::QuoteSeen && c == '"') {
            state = State::Quoted;
            continue;
        }
        if (c == '\n' || c == '\r')
            break;
        balance += (c == ';') - (c == ',');
        state = c == ';' || c == ','                     ? State::FieldStart
                : state == State::FieldStart && c == '"' ? State::Quoted
                                                         : State::Plain;
    }
    return balance > 0 ? ';' : ',';
}

// The part of an output row that came from the input, and its result fields: these hold neither
// separators nor quotes.
std::string_view SplitResults(std::string_view row, char separator, std::string_view &results)
{
    std::size_t at = row.size();
    for (std::size_t i = 0; i < kResultColumns.size() && at != std::string_view::npos; ++i)
        at = at == 0 ? std::string_view::npos : row.rfind(separator, at - 1);
    FUZZ_CHECK(at != std::string_view::npos, "too few result fields: " + Printable(row));
    results = row.substr(at);
    return row.substr(0, at);
}

struct Reports {
    std::vector<long> lines;  // named by "line N: " and "lines N-M: " reports, in order
    long windows1250From = 0; // from the note that the text is read as Windows-1250
    bool errors = false;      // any report but that note
};

constexpr std::string_view kNote =
    "obliczenia-batch: note: the text is not UTF-8; read as Windows-1250 from line ";

Reports ReadReports(std::string_view text)
{
    Reports reports;
    FUZZ_CHECK(text.empty() || text.back() == '\n', Printable(text));
    while (!text.empty()) {
        const std::string_view report = text.substr(0, text.find('\n'));
        text.remove_prefix(report.size() + 1);
        if (report.starts_with(kNote)) {
            reports.windows1250From = std::stol(std::string(report.substr(kNote.size())));
            continue;
        }
        reports.errors = true;
        if (report.starts_with("obliczenia-batch: "))
            continue;
        const std::size_t from = report.starts_with("lines ") ? 6 : 5;
        FUZZ_CHECK(from == 6 || report.starts_with("line "), Printable(report));
        const std::size_t digits = report.find_first_not_of("0123456789", from);
        FUZZ_CHECK(digits > from && digits != std::string_view::npos, Printable(report));
        const long line = std::stol(std::string(report.substr(from, digits - from)));
        if (from == 6) {
            const std::size_t last = report.find_first_not_of("0123456789", digits + 1);
            FUZZ_CHECK(report[digits] == '-' && last != std::string_view::npos &&
                           report.substr(last).starts_with(": ") &&
                           std::stol(std::string(report.substr(digits + 1))) > line,
                       Printable(report));
        } else {
            FUZZ_CHECK(report.substr(digits).starts_with(": "), Printable(report));
        }
        reports.lines.push_back(line);
    }
    return reports;
}

// The fields of a row, raw.
std::vector<std::string_view> Fields(std::string_view row, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    State state = State::FieldStart;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (state == State::Quoted) {
            state = c == '"' ? State::QuoteSeen : State::Quoted;
        } else if (state == State::QuoteSeen && c == '"') {
            state = State::Quoted;
        } else if (c == separator) {
            fields.push_back(row.substr(start, i - start));
            start = i + 1;
            state = State::FieldStart;
        } else {
            state = state == State::FieldStart && c == '"' ? State::Quoted : State::Plain;
        }
    }
    fields.push_back(row.substr(start));
    return fields;
}

// A raw field's text: unquoted, or trimmed of blanks.
std::string Value(std::string_view raw)
{
    if (!raw.starts_with('"')) {
        const std::size_t first = raw.find_first_not_of(" \t");
        return first == std::string_view::npos
                   ? std::string()
                   : std::string(raw.substr(first, raw.find_last_not_of(" \t") - first + 1));
    }
    std::string value;
    std::size_t i = 1;
    for (; i < raw.size() && !(raw[i] == '"' && (i + 1 == raw.size() || raw[i + 1] != '"')); ++i)
        value += raw[i], i += raw[i] == '"';
    return i < raw.size() ? value + std::string(raw.substr(i + 1)) : value;
}

// The named fields: those up to the last one that holds something.
std::size_t Named(const std::vector<std::string_view> &fields)
{
    std::size_t named = fields.size();
    while (named > 0 && Value(fields[named - 1]).empty())
        --named;
    return named;
}

// An output row's passed fields against the input row's: each the same, or guarded behind an
// apostrophe; the input's fields past them empty.
void CheckPassed(std::string_view input, std::string_view output, std::size_t named, char separator)
{
    const std::vector<std::string_view> in = Fields(input, separator);
    const std::vector<std::string_view> out = Fields(output, separator);
    FUZZ_CHECK(out.size() == named && in.size() >= named,
               Printable(input) + " comes out as " + Printable(output));
    for (std::size_t i = 0; i < named; ++i)
        FUZZ_CHECK(in[i] == out[i] || Value(out[i]) == "'" + Value(in[i]),
                   Printable(input) + " comes out as " + Printable(output));
    for (std::size_t i = named; i < in.size(); ++i)
        FUZZ_CHECK(Value(in[i]).empty(), Printable(input) + " has text after the last column");
}

void CheckHeader(const Row &inputHeader, const Row &outputHeader, std::size_t named, char separator,
                 bool converted)
{
    std::string_view results;
    const std::string_view passed = SplitResults(outputHeader.text, separator, results);
    std::string expected;
    for (const std::string_view name : kResultColumns)
        (expected += separator) += name;
    FUZZ_CHECK(results == expected, Printable(outputHeader.text));
    if (!converted)
        CheckPassed(inputHeader.text, passed, named, separator);
}

void CheckOutput(std::string_view input, std::string_view output, const Reports &reports)
{
    const std::vector<long> &reported = reports.lines;
    const long converted = reports.windows1250From ? reports.windows1250From : 0x7fffffff;
    FUZZ_CHECK(!output.empty() && output.back() == '\n', "output ends inside a line");
    const bool mark = input.starts_with(kByteOrderMark);
    if (mark)
        input.remove_prefix(kByteOrderMark.size());
    // Only a mark at the very start is one; elsewhere its bytes are text of the header.
    if (mark) {
        FUZZ_CHECK(output.starts_with(kByteOrderMark), "byte-order mark not kept");
        output.remove_prefix(kByteOrderMark.size());
    }
    const char separator = Separator(input);
    const std::vector<Row> rows = Rows(input, separator);
    const std::vector<Row> written = Rows(output, separator);
    FUZZ_CHECK(!rows.empty() && !written.empty(), "a header was accepted from no row");
    const std::size_t named = Named(Fields(rows.front().text, separator));
    CheckHeader(rows.front(), written.front(), named, separator, rows.front().line >= converted);
    const std::size_t width = named + kResultColumns.size();
    std::size_t next = 1;
    for (std::size_t at = 1; at < rows.size(); ++at) {
        const Row &row = rows[at];
        if (std::binary_search(reported.begin(), reported.end(), row.line))
            continue;
        FUZZ_CHECK(next < written.size(), "the row on line " + std::to_string(row.line) +
                                              " is neither in the output nor reported");
        const Row &out = written[next++];
        std::string_view results;
        const std::string_view passed = SplitResults(out.text, separator, results);
        if (row.line < converted)
            CheckPassed(row.text, passed, named, separator);
        FUZZ_CHECK(out.fields == width, "output row with " + std::to_string(out.fields) +
                                            " fields, the header has " + std::to_string(width));
        // In the comma dialect a decimal comma would have split a field, caught above.
        FUZZ_CHECK(separator == ',' || results.find('.') == std::string_view::npos,
                   "a full stop in the semicolon dialect: " + Printable(results));
    }
    FUZZ_CHECK(next == written.size(),
               "output row not in the input: " + Printable(written[next].text));
    for (const long line : reported)
        FUZZ_CHECK(std::any_of(rows.begin() + 1, rows.end(),
                               [line](const Row &row) { return row.line == line; }),
                   "report on line " + std::to_string(line) + ", where no data row starts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBatch(in, out, err);
    FUZZ_CHECK(status == kBatchOk || status == kBatchRowFailed || status == kBatchUsage,
               "exit status " + std::to_string(status));
    const std::string output = out.str();
    const std::string reports = err.str();
    const Reports read = ReadReports(reports);
    FUZZ_CHECK((status == kBatchOk) == !read.errors,
               "exit status " + std::to_string(status) + " with reports " + Printable(reports));
    FUZZ_CHECK(std::is_sorted(read.lines.begin(), read.lines.end()), Printable(reports));
    if (status == kBatchUsage)
        FUZZ_CHECK(output.empty(), "output after a refused header: " + Printable(output));
    else
        CheckOutput(input, output, read);
    return 0;
}
