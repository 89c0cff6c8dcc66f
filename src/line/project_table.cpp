// The reach table of several lines: the line's table behind a column naming the line.
#include "csv/csv_text.h"
#include "csv/encoding.h"
#include "line/line_table.h"

namespace sewer
{

std::string ProjectReachTableStart(CsvDialect dialect, TableWording wording)
{
    std::string text = ReachTableStart(dialect, wording);
    const std::size_t header = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    std::string title = wording == TableWording::Polish ? "Linia" : "Line";
    text.insert(header, title + dialect.Separator);
    return text;
}

void AppendProjectReachRow(std::string &text, const SewerLine &line, const ReachResult &result,
                           CsvDialect dialect, TableWording wording)
{
    AppendCsvField(text, line.Project.LineName, dialect);
    text += dialect.Separator;
    AppendReachRow(text, line, result, dialect, wording);
}

} // namespace sewer
