#pragma once
// Splits a CSV stream into records, one at a time. The buffer grows only as far as the longest
// record held, so memory stays flat however long the input is. Fields are returned as they stand
// in the file, quotes included, so that columns a caller does not read can be written back
// unchanged.
//
// Records are read as RFC 4180 reads them: a double quote opens a quoted stretch only as the
// first character of a field; inside it separators and line ends are text and "" stands for one
// quote. Anywhere else a quote is an ordinary character (the inch mark of `rura 8"`), and after
// a closing quote the field runs on as ordinary text up to the next separator. So a stray quote
// never glues rows together. Lines end with LF, CRLF or a lone CR; a UTF-8 byte-order mark
// before the first record is skipped; blank lines are no records.
//
// Text is UTF-8, or Windows-1250 as a Polish spreadsheet on Windows saves it. The first record
// that is not UTF-8 but is Windows-1250 decides for the second, unless UTF-8 letters came before
// or the text began with a byte-order mark; from that record on every record is converted to
// UTF-8, and Windows1250From() says where. A record that fits neither is flagged Undecodable.

#include "csv/dialect.h"

#include <array>
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CsvReader
{
public:
    // Longest record kept; a longer one is skipped and reported.
    static constexpr std::size_t kMaxRecord = std::size_t{1} << 20;

    // Reads in `dialect`, or without one in the dialect the first record shows (DetectCsvDialect).
    explicit CsvReader(std::istream &in, std::optional<CsvDialect> dialect = std::nullopt);

    // Moves to the next record, skipping blank lines. False at the end of the input.
    bool Next();

    // Raw field texts of the current record (valid until the next call of Next).
    const std::vector<std::string_view> &Fields() const { return m_fields; }
    // The whole record as it stands, without its line end.
    std::string_view Record() const { return m_record; }
    // 1-based lines on which the current record starts and ends (a quoted field can hold line
    // ends); LF, CRLF and a lone CR each end one line.
    long Line() const { return m_line; }
    long LastLine() const { return m_lastLine; }
    // The current record exceeded kMaxRecord; Fields() is empty.
    bool TooLong() const { return m_tooLong; }
    // The input ended inside a quoted field of the current record.
    bool Unterminated() const { return m_unterminated; }
    // Reading the stream failed (not merely ended).
    bool ReadFailed() const { return m_in.bad(); }
    // The dialect read in; detected ones are known after the first call of Next.
    CsvDialect Dialect() const { return m_dialect; }
    // The input began with a UTF-8 byte-order mark.
    bool ByteOrderMark() const { return m_byteOrderMark; }
    // The line of the first record read as Windows-1250, or 0 while the text reads as UTF-8.
    long Windows1250From() const { return m_windows1250From; }
    // The current record is neither UTF-8 nor, as the text before it stands, Windows-1250; its
    // fields are the bytes as they stand.
    bool Undecodable() const { return m_undecodable; }

private:
    void Start();
    bool Fill(std::size_t &pos);
    void Grow();
    bool Follows(std::size_t &pos, char c);
    void EndLine(std::size_t &pos, char c);
    std::size_t Skip(std::size_t pos, const std::array<bool, 256> &stops) const;
    bool ScanRecord();
    void SplitFields(std::size_t length);
    void Decode();
    void ConvertFromWindows1250();

    std::istream &m_in;
    CsvDialect m_dialect;
    bool m_detect;
    bool m_started = false;
    bool m_byteOrderMark = false;
    std::array<bool, 256> m_plainStops{};  // separator and line ends
    std::array<bool, 256> m_quotedStops{}; // quote and line ends
    std::unique_ptr<char[]> m_buf;
    std::size_t m_size = 0;
    std::size_t m_begin = 0; // start of the current record in m_buf
    std::size_t m_end = 0;   // end of the data read so far
    bool m_eof = false;
    long m_nextLine = 1;
    long m_line = 0;
    long m_lastLine = 0;
    bool m_tooLong = false;
    bool m_unterminated = false;
    std::vector<std::size_t> m_starts; // field starts, relative to m_begin
    std::vector<std::string_view> m_fields;
    std::string_view m_record;
    enum class Encoding { Undecided, Utf8, Windows1250 } m_encoding = Encoding::Undecided;
    long m_windows1250From = 0;
    bool m_undecodable = false;
    std::string m_converted; // the current record in UTF-8, when it had to be converted
};
