#pragma once
// What both readers of a project file check once its text is read: the names of its lines and
// their links, which no single line can say alone.

#include "line/line_file.h"

#include <optional>

namespace sewer
{

// The project with what each line shares (ShareProjectData), or what is wrong with its names or
// links, naming the line.
ProjectFileResult CheckedProject(SewerProject project);
// What a reader would refuse in the project's names or links, or nothing: what the window checks
// before it saves, so that it never writes a file it cannot open again.
std::optional<LineFileError> ProjectFileError(const SewerProject &project);

} // namespace sewer
