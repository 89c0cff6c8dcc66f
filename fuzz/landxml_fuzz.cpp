// The LandXML import on arbitrary bytes. Properties: importing never throws and gives either a
// project or an error in both languages; every note names its element, gives its reason in both
// languages and a line inside the input; every line has two manholes or more with finite
// levels and a chainage that never falls (a pipe too short to move it on leaves two manholes at
// one chainage, which the line check reports), each pipe is one reach of one line, and each link
// names a line of the project and a manhole of it with the same ground level; every line is
// evaluated without an exception.
#include "fuzz_target.h"
#include "landxml/network_import.h"
#include "line/evaluate.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace sewer;

namespace
{

void CheckNotes(std::string_view text, const NetworkImport &import)
{
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const ImportNote &note : import.Notes) {
        FUZZ_CHECK(!note.Element.empty() && !note.Reason.empty() && !note.ReasonPl.empty(),
                   Printable(text));
        FUZZ_CHECK(note.Line <= lines, Printable(text) + " line " + std::to_string(note.Line));
    }
}

// The manhole of that name in the named line, or nullptr.
const Manhole *Linked(const SewerProject &project, const LineLink &link)
{
    const std::optional<std::size_t> line = FindLine(project, link.Line);
    if (!line)
        return nullptr;
    for (const Manhole &manhole : project.Lines[*line].Manholes)
        if (manhole.Name == link.Manhole)
            return &manhole;
    return nullptr;
}

void CheckLine(std::string_view text, const SewerProject &project, const SewerLine &line)
{
    FUZZ_CHECK(line.Manholes.size() >= 2, Printable(text));
    for (std::size_t i = 0; i < line.Manholes.size(); ++i) {
        const Manhole &m = line.Manholes[i];
        FUZZ_CHECK(std::isfinite(m.GroundLevel) && std::isfinite(m.BottomLevel) &&
                       !std::isnan(m.Chainage),
                   Printable(text) + " " + m.Name);
        FUZZ_CHECK(i == 0 || m.Chainage >= line.Manholes[i - 1].Chainage,
                   Printable(text) + " " + m.Name);
        for (const std::optional<double> &own : {m.StartBottom, m.EndBottom})
            FUZZ_CHECK(!own || std::isfinite(*own), Printable(text) + " " + m.Name);
    }
    for (const auto &[link, manhole] : {std::pair{line.From, &line.Manholes.front()},
                                        std::pair{line.Into, &line.Manholes.back()}}) {
        if (!link)
            continue;
        const Manhole *there = Linked(project, *link);
        FUZZ_CHECK(there && link->Line != line.Project.LineName && link->Manhole == manhole->Name &&
                       there->GroundLevel == manhole->GroundLevel,
                   Printable(text) + " " + line.Project.LineName + " -> " + link->Line);
    }
    const std::vector<ReachResult> results = EvaluateLine(line);
    FUZZ_CHECK(results.size() == line.Manholes.size() - 1, Printable(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    NetworkImport import;
    try {
        import = ImportLandXml(text);
    } catch (...) {
        FUZZ_CHECK(false, Printable(text) + " threw");
    }
    CheckNotes(text, import);
    FUZZ_CHECK(!ImportReport(import).empty() && !ImportReportPl(import).empty(), Printable(text));
    if (!import.Project) {
        FUZZ_CHECK(!import.Error.empty() && !import.ErrorPl.empty(), Printable(text));
        return 0;
    }
    FUZZ_CHECK(import.Error.empty() && !import.Project->Lines.empty(), Printable(text));
    std::size_t reaches = 0;
    for (const SewerLine &line : import.Project->Lines) {
        CheckLine(text, *import.Project, line);
        reaches += line.Manholes.size() - 1;
    }
    FUZZ_CHECK(reaches == import.Pipes, Printable(text));
    return 0;
}
