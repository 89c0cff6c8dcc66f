#pragma once
// Pipe networks from civil design programs: the PipeNetworks of a LandXML 1.2 file as a project
// of sewer lines, with a report of what was imported, marked or skipped and why. Pure standard
// C++: no Qt.

#include "line/line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sewer
{

// One thing the import says about an element of the file: marked (imported, to be checked by the
// designer) or skipped (not imported).
struct ImportNote {
    bool Skipped = false;
    std::string Element;  // the LandXML element, e.g. "Pipe" or "Struct"
    std::string Name;     // its name attribute
    std::string Reason;   // English
    std::string ReasonPl; // Polish, UTF-8
    std::size_t Line = 0; // of the element in the file, from 1; 0 where not known
};

struct NetworkImport {
    std::optional<SewerProject> Project; // nothing when not one pipe could be imported
    std::string Error;                   // why nothing, English; empty otherwise
    std::string ErrorPl;                 // the same in Polish
    std::size_t Networks = 0;            // PipeNetwork elements read
    std::size_t Structures = 0;          // Struct elements imported
    std::size_t Pipes = 0;               // Pipe elements imported
    std::vector<ImportNote> Notes;       // in file order
};

// Whether a text is XML whose root element is LandXML, so the callers that take a line file
// or a network tell the two apart.
bool IsLandXmlText(std::string_view text);

// The networks of a LandXML file's text, each split into lines that follow the flow.
NetworkImport ImportLandXml(std::string_view text);

// The import report: counts, then every note, a line each; English and Polish (UTF-8).
std::string ImportReport(const NetworkImport &import);
std::string ImportReportPl(const NetworkImport &import);

} // namespace sewer
