// The line file reader on arbitrary bytes. Properties: reading never throws and either gives a
// line or an error with a reason in both languages and a text line inside the input; a line
// that was read writes to a text that reads back to the same line and the same text; every
// reach of it is evaluated without an exception, computed or refused with a reason.
#include "fuzz_target.h"
#include "line/evaluate.h"
#include "line/line_file.h"

#include <algorithm>
#include <string>

using namespace sewer;

namespace
{

void CheckError(std::string_view text, const LineFileError &error)
{
    FUZZ_CHECK(!error.Reason.empty() && !error.ReasonPl.empty(), Printable(text));
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(error.Line <= lines, Printable(text) + " line " + std::to_string(error.Line));
    FUZZ_CHECK(!error.Message().empty() && !error.MessagePl().empty(), Printable(text));
}

void CheckRoundTrip(std::string_view text, const SewerLine &line)
{
    const std::string written = WriteLineJson(line);
    const LineFileResult again = ReadLineJson(written);
    FUZZ_CHECK(again.Line.has_value(), Printable(text) + " -> " + again.Error.Message());
    FUZZ_CHECK(WriteLineJson(*again.Line) == written, Printable(text));
    for (const ReachFieldInfo &info : ReachFields)
        FUZZ_CHECK(FieldValue(again.Line->Defaults, info.Field) ==
                       FieldValue(line.Defaults, info.Field),
                   Printable(text) + " " + info.Key);
    FUZZ_CHECK(again.Line->Manholes.size() == line.Manholes.size(), Printable(text));
    for (std::size_t i = 0; i < line.Manholes.size(); ++i) {
        const Manhole &a = line.Manholes[i];
        const Manhole &b = again.Line->Manholes[i];
        FUZZ_CHECK(a.Name == b.Name && a.Chainage == b.Chainage && a.GroundLevel == b.GroundLevel &&
                       a.BottomLevel == b.BottomLevel && a.Overrides == b.Overrides &&
                       a.StartBottom == b.StartBottom && a.EndBottom == b.EndBottom &&
                       a.InvertLevels == b.InvertLevels,
                   Printable(text) + " manhole " + std::to_string(i));
    }
}

void CheckEvaluation(std::string_view text, const SewerLine &line)
{
    const std::vector<ReachResult> results = EvaluateLine(line);
    FUZZ_CHECK(results.size() == (line.Manholes.size() < 2 ? 0 : line.Manholes.size() - 1),
               Printable(text));
    for (const ReachResult &r : results) {
        FUZZ_CHECK(r.Computed != IsRefusal(r.Issue), Printable(text));
        FUZZ_CHECK(r.Computed || (!Describe(r).empty() && !DescribePl(r).empty()), Printable(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    LineFileResult read;
    try {
        read = ReadLineJson(text);
    } catch (...) {
        FUZZ_CHECK(false, Printable(text) + " threw");
    }
    if (!read.Line) {
        CheckError(text, read.Error);
        return 0;
    }
    CheckRoundTrip(text, *read.Line);
    CheckEvaluation(text, *read.Line);
    return 0;
}
