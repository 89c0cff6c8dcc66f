#include "batch/csv_reader.h"

#include <array>
#include <cstring>

namespace
{
constexpr std::size_t kChunk = std::size_t{1} << 16;
}

CsvReader::CsvReader(std::istream &in) : m_in(in), m_buf(kMaxRecord + kChunk) {}

// Makes room behind the current record and reads more. A record that has outgrown kMaxRecord
// is dropped as it goes, so the buffer never grows. False when the input is exhausted.
bool CsvReader::Fill(std::size_t &pos)
{
    if (m_eof)
        return false;
    if (pos - m_begin >= kMaxRecord) {
        m_tooLong = true;
        m_begin = pos;
    }
    std::memmove(m_buf.data(), m_buf.data() + m_begin, m_end - m_begin);
    pos -= m_begin;
    m_end -= m_begin;
    m_begin = 0;
    m_in.read(m_buf.data() + m_end, static_cast<std::streamsize>(m_buf.size() - m_end));
    const auto got = static_cast<std::size_t>(m_in.gcount());
    m_end += got;
    if (got == 0)
        m_eof = true;
    return got != 0;
}

// Finds the end of one record from m_begin; commas and line ends inside quotes belong to the
// field. False when no data was left.
// Skips characters that cannot end a field or a record, the bulk of any row.
std::size_t CsvReader::SkipPlain(std::size_t pos) const
{
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        special['"'] = special[','] = special['\n'] = true;
        return special;
    }();
    const char *data = m_buf.data();
    const std::size_t end = m_end;
    while (pos != end && !kSpecial[static_cast<unsigned char>(data[pos])])
        ++pos;
    return pos;
}

// Finds the end of one record from m_begin; commas and line ends inside quotes belong to the
// field. False when no data was left.
bool CsvReader::ScanRecord()
{
    m_line = m_nextLine;
    m_tooLong = false;
    m_unterminated = false;
    m_starts.assign(1, 0);
    bool quoted = false;
    std::size_t pos = m_begin;
    for (;;) {
        if (pos == m_end && !Fill(pos)) {
            m_unterminated = quoted;
            break;
        }
        pos = SkipPlain(pos);
        if (pos == m_end)
            continue;
        const char c = m_buf[pos++];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n') {
            ++m_nextLine;
            if (!quoted)
                break;
        } else if (!quoted && !m_tooLong) {
            m_starts.push_back(pos - m_begin);
        }
    }
    if (pos == m_begin && !m_tooLong)
        return false;
    std::size_t end = pos;
    if (end > m_begin && m_buf[end - 1] == '\n' && !m_unterminated)
        --end;
    if (end > m_begin && m_buf[end - 1] == '\r')
        --end;
    m_tooLong = m_tooLong || end - m_begin > kMaxRecord;
    m_fields.clear();
    m_record = {};
    if (!m_tooLong) {
        m_record = std::string_view(m_buf.data() + m_begin, end - m_begin);
        for (std::size_t i = 0; i < m_starts.size(); ++i) {
            const std::size_t stop =
                i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : m_record.size();
            m_fields.push_back(m_record.substr(m_starts[i], stop - m_starts[i]));
        }
    }
    m_begin = pos;
    return true;
}

bool CsvReader::Next()
{
    while (ScanRecord())
        if (m_tooLong || m_fields.size() > 1 || !m_fields.front().empty())
            return true;
    return false;
}
