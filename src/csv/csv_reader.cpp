#include "csv/csv_reader.h"

#include "csv/encoding.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace
{
constexpr std::size_t kChunk = std::size_t{1} << 16;
} // namespace

CsvReader::CsvReader(std::istream &in, std::optional<CsvDialect> dialect)
    : m_in(in), m_dialect(dialect.value_or(kCommaDialect)), m_detect(!dialect)
{
}

// Makes room behind the current record and reads more. A record that has outgrown kMaxRecord is
// dropped as it goes, so the buffer never grows past kMaxRecord + kChunk. Called with pos at the
// end of the data; false when the input is exhausted.
bool CsvReader::Fill(std::size_t &pos)
{
    if (m_eof)
        return false;
    // The + 1 keeps a record of kMaxRecord whose CR is read ahead for its LF.
    if (pos - m_begin > kMaxRecord + 1) {
        m_tooLong = true;
        m_begin = pos;
    }
    if (m_begin != 0)
        std::memmove(m_buf.get(), m_buf.get() + m_begin, m_end - m_begin);
    pos -= m_begin;
    m_end -= m_begin;
    m_begin = 0;
    if (m_end == m_size)
        Grow();
    m_in.read(m_buf.get() + m_end, static_cast<std::streamsize>(m_size - m_end));
    const auto got = static_cast<std::size_t>(m_in.gcount());
    m_end += got;
    m_eof = got == 0;
    return got != 0;
}

// Doubles the buffer, up to kMaxRecord + kChunk. Its bytes are left as they are until read into:
// clearing them would cost more than the reading of a short input.
void CsvReader::Grow()
{
    const std::size_t size = std::min(std::max(kChunk, 2 * m_size), kMaxRecord + kChunk);
    auto buf = std::make_unique_for_overwrite<char[]>(size);
    if (m_end != 0)
        std::memcpy(buf.get(), m_buf.get(), m_end);
    m_buf = std::move(buf);
    m_size = size;
}

// Steps over `c` when it comes next (reading on for it if need be).
bool CsvReader::Follows(std::size_t &pos, char c)
{
    if (pos == m_end && !Fill(pos))
        return false;
    if (m_buf[pos] != c)
        return false;
    ++pos;
    return true;
}

// Counts the line end `c` just read, with the LF of a CRLF.
void CsvReader::EndLine(std::size_t &pos, char c)
{
    if (c == '\r')
        Follows(pos, '\n');
    ++m_nextLine;
}

// Moves over the characters that need no attention, the bulk of any row.
std::size_t CsvReader::Skip(std::size_t pos, const std::array<bool, 256> &stops) const
{
    const char *data = m_buf.get();
    const std::size_t end = m_end;
    while (pos != end && !stops[static_cast<unsigned char>(data[pos])])
        ++pos;
    return pos;
}

// Skips the byte-order mark and settles the dialect from the first record.
void CsvReader::Start()
{
    m_started = true;
    for (std::size_t pos = 0; m_end < kUtf8ByteOrderMark.size() && Fill(pos);)
        pos = m_end;
    std::string_view head(m_buf.get() + m_begin, m_end - m_begin);
    if (head.starts_with(kUtf8ByteOrderMark)) {
        m_byteOrderMark = true;
        m_encoding = Encoding::Utf8;
        m_begin += kUtf8ByteOrderMark.size();
        head.remove_prefix(kUtf8ByteOrderMark.size());
    }
    if (m_detect)
        m_dialect =
            DetectCsvDialect(head.substr(std::min(head.size(), head.find_first_not_of("\r\n"))));
    m_plainStops['\n'] = m_plainStops['\r'] = m_quotedStops['\n'] = m_quotedStops['\r'] = true;
    m_plainStops[static_cast<unsigned char>(m_dialect.Separator)] = true;
    m_quotedStops['"'] = true;
}

// Finds the end of one record from m_begin. False when no data was left.
bool CsvReader::ScanRecord()
{
    m_line = m_nextLine;
    m_tooLong = false;
    m_unterminated = false;
    m_starts.assign(1, 0);
    bool fieldStart = true;
    bool quoted = false;
    std::size_t pos = m_begin;
    std::size_t length = 0; // of the record without its line end
    bool ended = false;
    while (!ended && (pos != m_end || Fill(pos))) {
        if (quoted) {
            pos = Skip(pos, m_quotedStops);
            if (pos == m_end)
                continue;
            const char c = m_buf[pos++];
            if (c == '"')
                quoted = Follows(pos, '"');
            else
                EndLine(pos, c);
            continue;
        }
        if (fieldStart && m_buf[pos] == '"') {
            quoted = true;
            fieldStart = false;
            ++pos;
            continue;
        }
        fieldStart = false;
        pos = Skip(pos, m_plainStops);
        if (pos == m_end)
            continue;
        const char c = m_buf[pos++];
        if (c == m_dialect.Separator) {
            if (!m_tooLong)
                m_starts.push_back(pos - m_begin);
            fieldStart = true;
            continue;
        }
        length = pos - 1 - m_begin;
        m_lastLine = m_nextLine;
        EndLine(pos, c);
        ended = true;
    }
    if (!ended) {
        if (pos == m_begin && !m_tooLong)
            return false;
        length = pos - m_begin;
        m_lastLine = m_nextLine;
        m_unterminated = quoted;
    }
    m_tooLong = m_tooLong || length > kMaxRecord;
    SplitFields(length);
    m_begin = pos;
    return true;
}

void CsvReader::SplitFields(std::size_t length)
{
    m_fields.clear();
    m_record = {};
    if (m_tooLong)
        return;
    m_record = std::string_view(m_buf.get() + m_begin, length);
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        const std::size_t stop = i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : length;
        m_fields.push_back(m_record.substr(m_starts[i], stop - m_starts[i]));
    }
}

bool CsvReader::Next()
{
    if (!m_started)
        Start();
    while (ScanRecord())
        if (m_tooLong || m_fields.size() > 1 || !m_fields.front().empty()) {
            Decode();
            return true;
        }
    return false;
}

// Settles the encoding at the first record that tells, and converts the records of a
// Windows-1250 text. Most records are plain ASCII, which reads the same either way.
void CsvReader::Decode()
{
    m_undecodable = false;
    const bool ascii = std::all_of(m_record.begin(), m_record.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return;
    if (m_encoding != Encoding::Windows1250 && IsUtf8(m_record)) {
        m_encoding = Encoding::Utf8;
        return;
    }
    if (m_encoding == Encoding::Utf8 || !IsWindows1250(m_record)) {
        m_undecodable = true;
        return;
    }
    if (m_encoding == Encoding::Undecided) {
        m_encoding = Encoding::Windows1250;
        m_windows1250From = m_line;
    }
    ConvertFromWindows1250();
}

// Separators, quotes and line ends are ASCII, so the record converts field by field and the
// fields keep their bounds.
void CsvReader::ConvertFromWindows1250()
{
    m_converted.clear();
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i != 0)
            m_converted += m_dialect.Separator;
        AppendWindows1250AsUtf8(m_converted, m_fields[i]);
        ends.push_back(m_converted.size());
    }
    m_record = m_converted;
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = m_record.substr(start, ends[i] - start);
        start = ends[i] + 1;
    }
}
