// The reach table over several lines: the line's own table behind a column naming each row's
// line, quoted as any text of the table is.
#include "branch_project.h"
#include "csv/encoding.h"
#include "line/line_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace sewer;

namespace
{

std::vector<std::string> Rows(const std::string &text)
{
    std::vector<std::string> rows;
    std::istringstream stream(text);
    for (std::string row; std::getline(stream, row);)
        rows.push_back(row);
    return rows;
}

TEST(ProjectReachTable, LeadsEachRowWithItsLinesName)
{
    const struct {
        const char *Name;
        const char *Comma, *Semicolon; // the name as the first cell writes it
    } names[] = {{"K1", "K1", "K1"},
                 {"K1; stary", "K1; stary", "\"K1; stary\""},
                 {"K1, stary", "\"K1, stary\"", "K1, stary"},
                 {"=K1", "\"'=K1\"", "\"'=K1\""}};
    const SewerLine line = test::BranchProject().Lines[0];
    const std::vector<ReachResult> results = EvaluateLine(line);
    for (const CsvDialect dialect : {kCommaDialect, kSemicolonDialect})
        for (const TableWording wording : {TableWording::English, TableWording::Polish})
            for (const auto &name : names) {
                SCOPED_TRACE(std::string(1, dialect.Separator) + name.Name);
                SewerLine named = line;
                named.Project.LineName = name.Name;
                std::string text = ProjectReachTableStart(dialect, wording);
                for (const ReachResult &r : results)
                    AppendProjectReachRow(text, named, r, dialect, wording);
                const std::vector<std::string> got = Rows(text);
                const std::vector<std::string> plain =
                    Rows(WriteReachTable(named, results, dialect, wording));
                ASSERT_EQ(plain.size(), got.size());
                const std::string mark =
                    dialect == kSemicolonDialect ? std::string(kUtf8ByteOrderMark) : "";
                const std::string title = wording == TableWording::Polish ? "Linia" : "Line";
                EXPECT_EQ(mark + title + dialect.Separator + plain[0].substr(mark.size()), got[0]);
                for (std::size_t row = 1; row < got.size(); ++row)
                    EXPECT_EQ((dialect == kCommaDialect ? name.Comma : name.Semicolon) +
                                  std::string(1, dialect.Separator) + plain[row],
                              got[row]);
            }
}

} // namespace
