// The project file: several lines in one file.
#include "line/line_file.h"

namespace sewer
{

// For now a project is kept as its first line's file.
std::string WriteProjectJson(const SewerProject &project)
{
    return project.Lines.empty() ? WriteLineJson(SewerLine{})
                                 : WriteLineJson(project.Lines.front());
}

ProjectFileResult ReadProjectJson(std::string_view text)
{
    LineFileResult read = ReadLineJson(text);
    if (!read.Line)
        return {std::nullopt, std::move(read.Error)};
    return {ProjectOfLine(std::move(*read.Line)), {}};
}

} // namespace sewer
