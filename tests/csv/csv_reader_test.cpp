#include "csv/csv_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// One record as the reader gave it: its lines and raw fields joined by '|'.
struct Record {
    long line;
    long lastLine;
    std::string fields;
    bool operator==(const Record &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Record &r)
{
    return out << r.line << '-' << r.lastLine << " [" << r.fields << ']';
}

std::vector<Record> ReadAll(const std::string &text, CsvDialect *dialect = nullptr)
{
    std::istringstream in(text);
    CsvReader reader(in);
    std::vector<Record> records;
    while (reader.Next()) {
        std::string fields;
        const std::vector<std::string_view> &raw = reader.Fields();
        for (std::size_t i = 0; i < raw.size(); ++i)
            (fields += i ? "|" : "") += raw[i];
        records.push_back({reader.Line(), reader.LastLine(), fields});
    }
    if (dialect)
        *dialect = reader.Dialect();
    return records;
}

} // namespace

// Quotes open a quoted stretch only at the start of a field: the inch mark of a section note
// stays in its field and never glues the rows between two such notes into one.
TEST(CsvReader, ReadsQuotesAsRfc4180)
{
    const struct {
        std::string text;
        std::vector<Record> records;
    } cases[] = {
        {"a,rura 8\",1\nb,2\nc,rura 10\",3\n",
         {{1, 1, "a|rura 8\"|1"}, {2, 2, "b|2"}, {3, 3, "c|rura 10\"|3"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n", {{1, 1, "\"x,y\"|\"say \"\"hi\"\"\""}}},
        {"\"two\nlines\",1\r\nnext,2\n", {{1, 2, "\"two\nlines\"|1"}, {3, 3, "next|2"}}},
        {"\"closed\"then text,\"a\"\"\n", {{1, 2, "\"closed\"then text|\"a\"\"\n"}}},
        {" \"not quoted,1\n", {{1, 1, " \"not quoted|1"}}},
        {"a,\"open\nb,2\nc,3", {{1, 3, "a|\"open\nb,2\nc,3"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadAll(c.text), c.records);
    }
}

// LF, CRLF and a lone CR each end one line; blank lines are no records but are counted.
TEST(CsvReader, ReadsEveryLineEnd)
{
    const std::vector<Record> expected = {{1, 1, "h|k"}, {2, 2, "a|1"}, {4, 4, "b|2"}};
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        EXPECT_EQ(ReadAll("h,k" + end + "a,1" + end + end + "b,2" + end), expected);
        EXPECT_EQ(ReadAll("h,k" + end + "a,1" + end + end + "b,2"), expected);
    }
    EXPECT_EQ(ReadAll("h\r\r\na\n\rb"),
              (std::vector<Record>{{1, 1, "h"}, {3, 3, "a"}, {5, 5, "b"}}));
}

TEST(CsvReader, SkipsTheByteOrderMarkAndDetectsTheDialect)
{
    const struct {
        std::string text;
        CsvDialect dialect;
        std::vector<Record> records;
    } cases[] = {
        {"\xEF\xBB\xBFName;Level\r\nK1;-2,5\r\n",
         kSemicolonDialect,
         {{1, 1, "Name|Level"}, {2, 2, "K1|-2,5"}}},
        {"\n\nName;Level;\"a,b,c\"\nK1;1,5;x\n",
         kSemicolonDialect,
         {{3, 3, "Name|Level|\"a,b,c\""}, {4, 4, "K1|1,5|x"}}},
        {"Name,Level\nK1;x,1.5\n", kCommaDialect, {{1, 1, "Name|Level"}, {2, 2, "K1;x|1.5"}}},
        {"\xEF\xBB\xBF", kCommaDialect, {}},
        {"Name,\"a;b;c\"\n", kCommaDialect, {{1, 1, "Name|\"a;b;c\""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CsvDialect dialect{};
        EXPECT_EQ(ReadAll(c.text, &dialect), c.records);
        EXPECT_EQ(dialect, c.dialect);
    }
}

// Records straddle the reader's reads (64 KiB) at every byte: a CRLF or a doubled quote split
// between two reads is still one line end or one quote.
TEST(CsvReader, ReadsRecordsAcrossItsReads)
{
    for (std::size_t pad = 65520; pad < 65545; ++pad) {
        SCOPED_TRACE(pad);
        const std::string text = "h,k\r\n" + std::string(pad, 'x') + ",\"q\"\"\"\r\nz,1\r\n";
        const std::vector<Record> expected = {
            {1, 1, "h|k"}, {2, 2, std::string(pad, 'x') + "|\"q\"\"\""}, {3, 3, "z|1"}};
        EXPECT_EQ(ReadAll(text), expected);
    }
}

// A record is held whole up to kMaxRecord bytes; a longer one, even one longer than the buffer
// can grow, is skipped as too long and reading goes on after it.
TEST(CsvReader, SkipsARecordTooLongToHold)
{
    for (const std::size_t length :
         {CsvReader::kMaxRecord, CsvReader::kMaxRecord + 1, 3 * CsvReader::kMaxRecord}) {
        for (const std::string end : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::to_string(length) + testing::PrintToString(end));
            std::istringstream in("h" + end + std::string(length, 'x') + end + "z" + end);
            CsvReader reader(in);
            ASSERT_TRUE(reader.Next());
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.TooLong(), length > CsvReader::kMaxRecord);
            EXPECT_EQ(reader.Record().size(), reader.TooLong() ? 0 : length);
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.Record(), "z");
            EXPECT_EQ(reader.Line(), 3);
            EXPECT_FALSE(reader.Next());
        }
    }
}

TEST(CsvReader, ReportsAQuotedFieldLeftOpen)
{
    std::istringstream in("h\na,\"open\nb\n");
    CsvReader reader(in);
    ASSERT_TRUE(reader.Next());
    EXPECT_FALSE(reader.Unterminated());
    ASSERT_TRUE(reader.Next());
    EXPECT_TRUE(reader.Unterminated());
    EXPECT_EQ(reader.Line(), 2);
    EXPECT_EQ(reader.LastLine(), 4);
    EXPECT_FALSE(reader.Next());
}

// A fixed dialect is not second-guessed by the header.
TEST(CsvReader, ReadsAGivenDialect)
{
    std::istringstream in("a;b,c\n");
    CsvReader reader(in, kCommaDialect);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Fields().size(), 2u);
    EXPECT_EQ(reader.Dialect(), kCommaDialect);
}
