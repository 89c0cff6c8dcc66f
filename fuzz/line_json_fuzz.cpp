// The line file reader on arbitrary bytes. Properties: reading never throws and either gives a
// project or an error with a reason in both languages and a text line inside the input; a
// project that was read writes to a text that reads back to the same lines and the same text;
// every reach of every line is evaluated without an exception, computed or refused with a reason;
// the one-pass reader, where it takes the text, gives what the full reader gives.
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

void CheckRoundTrip(std::string_view text, const SewerProject &project)
{
    const std::string written = WriteProjectJson(project);
    const ProjectFileResult again = ReadProjectJson(written);
    FUZZ_CHECK(again.Project.has_value(), Printable(text) + " -> " + again.Error.Message());
    FUZZ_CHECK(WriteProjectJson(*again.Project) == written, Printable(text));
    FUZZ_CHECK(again.Project->Lines.size() == project.Lines.size(), Printable(text));
    for (std::size_t l = 0; l < project.Lines.size(); ++l) {
        const SewerLine &line = project.Lines[l];
        const SewerLine &back = again.Project->Lines[l];
        for (const ReachFieldInfo &info : ReachFields)
            FUZZ_CHECK(FieldValue(back.Defaults, info.Field) ==
                           FieldValue(line.Defaults, info.Field),
                       Printable(text) + " " + info.Key);
        FUZZ_CHECK(back.Manholes.size() == line.Manholes.size(), Printable(text));
        for (std::size_t i = 0; i < line.Manholes.size(); ++i) {
            const Manhole &a = line.Manholes[i];
            const Manhole &b = back.Manholes[i];
            FUZZ_CHECK(a.Name == b.Name && a.Chainage == b.Chainage &&
                           a.GroundLevel == b.GroundLevel && a.BottomLevel == b.BottomLevel &&
                           a.Overrides == b.Overrides && a.StartBottom == b.StartBottom &&
                           a.EndBottom == b.EndBottom && a.InvertLevels == b.InvertLevels,
                       Printable(text) + " manhole " + std::to_string(i));
        }
    }
}

void CheckReadersAgree(std::string_view text, const ProjectFileResult &read)
{
    const ProjectFileResult full = ReadFullProjectJson(text);
    FUZZ_CHECK(full.Project.has_value() == read.Project.has_value(), Printable(text));
    if (full.Project)
        FUZZ_CHECK(WriteProjectJson(*full.Project) == WriteProjectJson(*read.Project),
                   Printable(text));
    else
        FUZZ_CHECK(full.Error.Message() == read.Error.Message() &&
                       full.Error.MessagePl() == read.Error.MessagePl(),
                   Printable(text) + ": " + full.Error.Message() + " / " + read.Error.Message());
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
    ProjectFileResult read;
    try {
        read = ReadProjectJson(text);
    } catch (...) {
        FUZZ_CHECK(false, Printable(text) + " threw");
    }
    CheckReadersAgree(text, read);
    if (!read.Project) {
        CheckError(text, read.Error);
        return 0;
    }
    CheckRoundTrip(text, *read.Project);
    for (const SewerLine &line : read.Project->Lines)
        CheckEvaluation(text, line);
    return 0;
}
