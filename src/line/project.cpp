// A project's lines and what they share.
#include "line/line.h"

#include <utility>

namespace sewer
{

void ShareProjectData(SewerProject &project)
{
    for (SewerLine &line : project.Lines) {
        std::string name = std::move(line.Project.LineName);
        line.Project = project.Project;
        line.Project.LineName = std::move(name);
        line.SnClasses = project.SnClasses;
        if (!line.OwnDefaults)
            line.Defaults = project.Defaults;
    }
}

SewerProject ProjectOfLine(SewerLine line)
{
    SewerProject project;
    project.Project = line.Project;
    project.Project.LineName.clear();
    project.Defaults = line.Defaults;
    project.SnClasses = line.SnClasses;
    line.OwnDefaults = false;
    project.Lines.push_back(std::move(line));
    return project;
}

std::optional<std::size_t> FindLine(const SewerProject &project, std::string_view name)
{
    for (std::size_t i = 0; i < project.Lines.size(); ++i)
        if (project.Lines[i].Project.LineName == name)
            return i;
    return std::nullopt;
}

} // namespace sewer
