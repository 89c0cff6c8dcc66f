// The names and links of a project's lines, as both readers check them once a file is read.
#include "line/project_check.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sewer
{

namespace
{

LineFileError LineError(const SewerLine &line, std::size_t index, std::string field,
                        std::string reason, std::string reasonPl)
{
    LineFileError error;
    error.LinePosition = index + 1;
    error.LineName = line.Project.LineName;
    error.Field = std::move(field);
    error.Reason = std::move(reason);
    error.ReasonPl = std::move(reasonPl);
    return error;
}

// The level as the file holds it, the shortest text that reads back the same; with a decimal
// comma for the Polish reason.
std::string LevelText(double level, bool polish)
{
    char text[32];
    std::string written(text, std::to_chars(text, text + sizeof text, level).ptr);
    if (polish)
        std::ranges::replace(written, '.', ',');
    return written;
}

using LinesByName = std::unordered_map<std::string_view, std::size_t>;

// The manholes of each line a link names, by name (the first of a name), indexed when a link
// first names the line: many branches joining one long line cost no search of it each.
class LinkedManholes
{
public:
    explicit LinkedManholes(const SewerProject &project) : m_project(project) {}

    const Manhole *Find(std::size_t line, std::string_view name)
    {
        auto [index, added] = m_byLine.try_emplace(line);
        if (added)
            for (const Manhole &manhole : m_project.Lines[line].Manholes)
                index->second.emplace(manhole.Name, &manhole);
        const auto found = index->second.find(name);
        return found == index->second.end() ? nullptr : found->second;
    }

private:
    const SewerProject &m_project;
    std::unordered_map<std::size_t, std::unordered_map<std::string_view, const Manhole *>> m_byLine;
};

// Every line named when there are several, each name once.
std::optional<LineFileError> NameError(const SewerProject &project, LinesByName &byName)
{
    for (std::size_t i = 0; i < project.Lines.size(); ++i) {
        const SewerLine &line = project.Lines[i];
        const std::string &name = line.Project.LineName;
        if (name.empty() && project.Lines.size() > 1)
            return LineError(line, i, "Name", "a line of a project of several lines needs a name",
                             "linia projektu o kilku liniach musi mieć nazwę");
        const auto [earlier, added] = byName.emplace(name, i);
        if (!added)
            return LineError(line, i, "Name",
                             "line " + std::to_string(earlier->second + 1) + " has this name too",
                             "linia " + std::to_string(earlier->second + 1) + " ma tę samą nazwę");
    }
    return std::nullopt;
}

// The words for one end of a line: its first manhole (From) or its last (Into).
struct EndWords {
    const char *Key;
    const char *English;
    const char *Polish;
};
constexpr EndWords kFrom{"From", "first", "pierwsza"};
constexpr EndWords kInto{"Into", "last", "ostatnia"};

// A linked end is the other line's manhole, named as there: its ground level is that one's. The
// end's own name is the line's label for it.
std::optional<LineFileError> LinkError(const SewerProject &project, const LinesByName &byName,
                                       LinkedManholes &manholes, std::size_t index,
                                       const LineLink &link, const EndWords &end)
{
    const SewerLine &line = project.Lines[index];
    const auto refuse = [&](std::string reason, std::string reasonPl) {
        return LineError(line, index, end.Key, std::move(reason), std::move(reasonPl));
    };
    const std::string there = " of line " + link.Line;
    const std::string therePl = " linii " + link.Line;
    if (link.Line == line.Project.LineName)
        return refuse("links the line to itself", "łączy linię z nią samą");
    const auto other = byName.find(link.Line);
    if (other == byName.end())
        return refuse("no line named " + link.Line, "brak linii o nazwie " + link.Line);
    const Manhole *linked = manholes.Find(other->second, link.Manhole);
    if (!linked)
        return refuse("no manhole " + link.Manhole + there,
                      "brak studni " + link.Manhole + therePl);
    if (line.Manholes.empty())
        return refuse("the line has no manhole to link", "linia nie ma studni do połączenia");
    const bool first = &end == &kFrom;
    const Manhole &own = first ? line.Manholes.front() : line.Manholes.back();
    std::optional<LineFileError> error;
    if (own.GroundLevel != linked->GroundLevel)
        error = refuse("ground level " + LevelText(own.GroundLevel, false) + " differs from " +
                           LevelText(linked->GroundLevel, false) + " at " + link.Manhole + there +
                           ": one manhole has one ground level",
                       "rzędna terenu " + LevelText(own.GroundLevel, true) + " różni się od " +
                           LevelText(linked->GroundLevel, true) + " w studni " + link.Manhole +
                           therePl + ": jedna studnia ma jedną rzędną terenu");
    if (error) {
        error->Manhole = first ? 1 : line.Manholes.size();
        error->ManholeName = own.Name;
    }
    return error;
}

std::optional<LineFileError> ProjectError(const SewerProject &project)
{
    if (project.Lines.empty()) {
        LineFileError error;
        error.Field = "Lines";
        error.Reason = "the project has no line";
        error.ReasonPl = "projekt nie ma żadnej linii";
        return error;
    }
    LinesByName byName;
    if (std::optional<LineFileError> error = NameError(project, byName))
        return error;
    LinkedManholes manholes(project);
    for (std::size_t i = 0; i < project.Lines.size(); ++i)
        for (const auto &[link, end] :
             {std::pair{&project.Lines[i].From, &kFrom}, std::pair{&project.Lines[i].Into, &kInto}})
            if (*link)
                if (std::optional<LineFileError> error =
                        LinkError(project, byName, manholes, i, **link, *end))
                    return error;
    return std::nullopt;
}

} // namespace

std::optional<LineFileError> ProjectFileError(const SewerProject &project)
{
    return ProjectError(project);
}

ProjectFileResult CheckedProject(SewerProject project)
{
    if (std::optional<LineFileError> error = ProjectError(project))
        return {std::nullopt, std::move(*error)};
    ShareProjectData(project);
    return {std::move(project), {}};
}

} // namespace sewer
