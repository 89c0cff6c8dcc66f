// The manhole table reader on arbitrary bytes. Properties: reading never throws and gives either
// the manholes or at least one error, each with a reason in both languages and a text line
// inside the input; a table that was read writes, in its own dialect, to a text that reads back
// to the same manholes and the same text.
#include "fuzz_target.h"
#include "line/line_table.h"

#include <algorithm>
#include <string>

using namespace sewer;

namespace
{

void CheckErrors(std::string_view text, const ManholeTableResult &read)
{
    FUZZ_CHECK(!read.Errors.empty(), Printable(text));
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n') +
                                         std::count(text.begin(), text.end(), '\r')) +
                       1;
    for (const LineTableError &e : read.Errors) {
        FUZZ_CHECK(!e.Reason.empty() && !e.ReasonPl.empty(), Printable(text));
        FUZZ_CHECK(e.Line >= 1 && e.Line <= lines, Printable(text) + " " + e.Message());
    }
}

void CheckRoundTrip(std::string_view text, const ManholeTableResult &read)
{
    const std::string written = WriteManholeTable(*read.Manholes, read.Dialect);
    const ManholeTableResult again = ReadManholeTable(written);
    FUZZ_CHECK(again.Manholes.has_value(),
               Printable(text) + " -> " + Printable(written) + ": " +
                   (again.Errors.empty() ? "" : again.Errors.front().Message()));
    FUZZ_CHECK(again.Dialect == read.Dialect, Printable(text));
    FUZZ_CHECK(WriteManholeTable(*again.Manholes, again.Dialect) == written, Printable(text));
    FUZZ_CHECK(again.Manholes->size() == read.Manholes->size(), Printable(text));
    for (std::size_t i = 0; i < read.Manholes->size(); ++i) {
        const Manhole &a = (*read.Manholes)[i];
        const Manhole &b = (*again.Manholes)[i];
        FUZZ_CHECK(a.Name == b.Name && a.Chainage == b.Chainage && a.GroundLevel == b.GroundLevel &&
                       a.BottomLevel == b.BottomLevel && a.Overrides == b.Overrides &&
                       a.StartBottom == b.StartBottom && a.EndBottom == b.EndBottom,
                   Printable(text) + " row " + std::to_string(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    ManholeTableResult read;
    try {
        read = ReadManholeTable(text);
    } catch (...) {
        FUZZ_CHECK(false, Printable(text) + " threw");
    }
    if (read.Manholes)
        CheckRoundTrip(text, read);
    else
        CheckErrors(text, read);
    return 0;
}
