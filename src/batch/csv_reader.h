#pragma once
// Splits a CSV stream into records, one at a time, with a fixed-size buffer so that memory stays
// flat however long the input is. Fields are returned as they stand in the file, quotes included,
// so that columns the batch does not read can be written back unchanged.

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

class CsvReader
{
public:
    // Longest record kept; a longer one is skipped and reported.
    static constexpr std::size_t kMaxRecord = std::size_t{1} << 20;

    explicit CsvReader(std::istream &in);

    // Moves to the next record, skipping blank lines. False at the end of the input.
    bool Next();

    // Raw field texts of the current record (valid until the next call of Next).
    const std::vector<std::string_view> &Fields() const { return m_fields; }
    // The whole record as it stands, without its line end: the fields joined by commas.
    std::string_view Record() const { return m_record; }
    // 1-based line on which the current record starts.
    long Line() const { return m_line; }
    // The current record exceeded kMaxRecord; Fields() is empty.
    bool TooLong() const { return m_tooLong; }
    // The input ended inside a quoted field of the current record.
    bool Unterminated() const { return m_unterminated; }
    // Reading the stream failed (not merely ended).
    bool ReadFailed() const { return m_in.bad(); }

private:
    bool Fill(std::size_t &pos);
    std::size_t SkipPlain(std::size_t pos) const;
    bool ScanRecord();

    std::istream &m_in;
    std::vector<char> m_buf;
    std::size_t m_begin = 0; // start of the current record in m_buf
    std::size_t m_end = 0;   // end of the data read so far
    bool m_eof = false;
    long m_nextLine = 1;
    long m_line = 0;
    bool m_tooLong = false;
    bool m_unterminated = false;
    std::vector<std::size_t> m_starts; // field starts, relative to m_begin
    std::vector<std::string_view> m_fields;
    std::string_view m_record;
};
