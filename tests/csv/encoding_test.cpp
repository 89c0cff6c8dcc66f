#include "csv/csv_reader.h"
#include "csv/encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(Encoding, TellsWellFormedUtf8)
{
    const struct {
        std::string_view text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"K1-1", true},
        {"Łódź-2 € 𝄞", true},
        {"\xA3\xF3"
         "d\x9F-2",
         false},                     // Łódź-2 in Windows-1250
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\x80", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(IsUtf8(c.text), c.utf8);
    }
}

TEST(Encoding, ConvertsWindows1250ToUtf8)
{
    // Every Polish letter, both cases, and a few of the punctuation marks above 0x7F.
    const std::string polish = "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F"
                               "\xAF\xBF \x80 \x84\x94 \x96";
    std::string utf8;
    AppendWindows1250AsUtf8(utf8, polish);
    EXPECT_EQ(utf8, "ĄąĆćĘęŁłŃńÓóŚśŹźŻż € „” –");
    EXPECT_TRUE(IsWindows1250(polish));
    for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
        EXPECT_FALSE(IsWindows1250(std::string("a") + undefined)) << int(undefined);
}

namespace
{

struct Decoded {
    std::string records; // each record, '|' after it, '?' before an undecodable one
    long windows1250From = 0;
};

Decoded ReadAll(const std::string &text)
{
    std::istringstream in(text);
    CsvReader reader(in);
    Decoded decoded;
    while (reader.Next())
        ((decoded.records += reader.Undecodable() ? "?" : "") += reader.Record()) += '|';
    decoded.windows1250From = reader.Windows1250From();
    return decoded;
}

} // namespace

// The first record that tells decides the text's encoding; a record that contradicts it is
// flagged, never converted or passed on as it stands.
TEST(CsvReader, ReadsWindows1250TextAsUtf8)
{
    const struct {
        std::string text;
        std::string records;
        long windows1250From;
    } cases[] = {
        {"Name;Chainage\nK1;0\n\xA3\xF3"
         "d\x9F-2;1,5\nK3;2\n",
         "Name;Chainage|K1;0|Łódź-2;1,5|K3;2|", 3},
        {"a,\"\xA3\xF3"
         "d\x9F\n2\",1\nb,2\n",
         "a,\"Łódź\n2\",1|b,2|", 1},
        {"a\nŁódź\n\xA3\xF3"
         "d\x9F\nb\n",
         "a|Łódź|?\xA3\xF3"
         "d\x9F|b|",
         0},
        {"\xEF\xBB\xBF"
         "a\n\xA3\n",
         "a|?\xA3|", 0},
        {"a\n\x81\n\xA3\n", "a|?\x81|Ł|", 3},
        {"\xA3\nŁ\n", "Ł|?Ł|", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const Decoded decoded = ReadAll(c.text);
        EXPECT_EQ(decoded.records, c.records);
        EXPECT_EQ(decoded.windows1250From, c.windows1250From);
    }
}
