// The LandXML import: the file parsed, its networks read and split into lines, and its report.
#include "landxml/network_import.h"
#include "landxml/network.h"
#include "landxml/network_lines.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace sewer
{
namespace
{

using landxml::Child;
using landxml::LocalName;

// pugixml's reasons in Polish, by its status.
const char *ParseErrorPl(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory:
        return "za mało pamięci";
    case pugi::status_unrecognized_tag:
        return "nierozpoznany znacznik";
    case pugi::status_bad_pi:
        return "błędna instrukcja przetwarzania";
    case pugi::status_bad_comment:
        return "błędny komentarz";
    case pugi::status_bad_cdata:
        return "błędna sekcja CDATA";
    case pugi::status_bad_doctype:
        return "błędna deklaracja DOCTYPE";
    case pugi::status_bad_pcdata:
        return "błędny tekst";
    case pugi::status_bad_start_element:
        return "błędny znacznik otwierający";
    case pugi::status_bad_attribute:
        return "błędny atrybut";
    case pugi::status_bad_end_element:
        return "błędny znacznik zamykający";
    case pugi::status_end_element_mismatch:
        return "znacznik zamykający nie pasuje do otwierającego";
    case pugi::status_append_invalid_root:
    case pugi::status_no_document_element:
        return "brak elementu głównego";
    default:
        return "błąd składni";
    }
}

NetworkImport Refused(NetworkImport import, std::string error, std::string errorPl)
{
    import.Error = std::move(error);
    import.ErrorPl = std::move(errorPl);
    return import;
}

NetworkImport MalformedXml(std::string_view text, const pugi::xml_parse_result &parsed)
{
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t line =
        static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const std::string place = std::to_string(line) + ", " + std::to_string(offset - lineStart + 1);
    return Refused(
        {}, "not well-formed XML at line " + place + " (line, column): " + parsed.description(),
        "niepoprawny XML w wierszu " + place +
            " (wiersz, kolumna): " + ParseErrorPl(parsed.status));
}

// The file's units: its Units element's, else metres for everything (with a note).
std::optional<landxml::Units> FileUnits(const pugi::xml_node &root, landxml::Notes &notes,
                                        NetworkImport &import)
{
    const pugi::xml_node units = Child(root, "Units");
    if (!units) {
        notes.Add(false, "Units", "", notes.LineOf(root),
                  "none in the file: lengths, levels and diameters read as metres",
                  "brak w pliku: długości, rzędne i średnice czytane w metrach");
        return landxml::Units{};
    }
    landxml::UnitsRead read = landxml::ReadUnits(units);
    if (!read.Read) {
        import.Error = std::move(read.Error);
        import.ErrorPl = std::move(read.ErrorPl);
    }
    return read.Read;
}

SewerProject ProjectOf(const pugi::xml_node &root, std::vector<SewerLine> lines)
{
    SewerProject project;
    project.Project.Project = Child(root, "Project").attribute("name").value();
    project.Project.Date = root.attribute("date").value();
    project.Lines = std::move(lines);
    ShareProjectData(project);
    return project;
}

} // namespace

bool IsLandXmlText(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    for (;;) {
        const std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return false;
        text.remove_prefix(start);
        // The declaration, comments and a document type before the root element.
        std::string_view close;
        if (text.substr(0, 2) == "<?")
            close = "?>";
        else if (text.substr(0, 4) == "<!--")
            close = "-->";
        else if (text.substr(0, 2) == "<!")
            close = ">";
        else
            break;
        const std::size_t end = text.find(close);
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + close.size());
    }
    if (text.empty() || text.front() != '<')
        return false;
    const std::size_t nameEnd = std::min(text.find_first_of(" \t\r\n/>"), text.size());
    std::string_view name = text.substr(1, nameEnd - 1);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return name == "LandXML" && nameEnd < text.size();
}

NetworkImport ImportLandXml(std::string_view text)
{
    NetworkImport import;
    pugi::xml_document document;
    // pugixml reads no external entity or document type, so a file cannot make it open others.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        return MalformedXml(text, parsed);
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "LandXML")
        return Refused(std::move(import), "the root element is not LandXML",
                       "element główny to nie LandXML");
    const pugi::xml_node networks = Child(root, "PipeNetworks");
    if (!networks)
        return Refused(std::move(import), "no PipeNetworks in the file",
                       "brak PipeNetworks w pliku");
    landxml::Notes notes(text, import.Notes);
    const std::optional<landxml::Units> units = FileUnits(root, notes, import);
    if (!units)
        return import;
    std::vector<SewerLine> lines;
    for (const pugi::xml_node node : networks.children()) {
        if (LocalName(node) != "PipeNetwork")
            continue;
        const std::optional<landxml::Network> network =
            landxml::ReadNetwork(node, import.Networks++, *units, notes);
        if (!network)
            continue;
        const landxml::SplitCounts counts = landxml::SplitIntoLines(*network, lines, notes);
        import.Structures += counts.Structures;
        import.Pipes += counts.Pipes;
    }
    if (lines.empty())
        return Refused(std::move(import), "not one pipe could be imported",
                       "nie udało się wczytać ani jednej rury");
    import.Project = ProjectOf(root, std::move(lines));
    return import;
}

namespace
{

std::string Report(const NetworkImport &import, bool polish)
{
    const std::size_t lines = import.Project ? import.Project->Lines.size() : 0;
    std::string report;
    if (!import.Error.empty())
        report += (polish ? import.ErrorPl : import.Error) + '\n';
    report += polish ? "Import LandXML: sieci " + std::to_string(import.Networks) + ", studnie " +
                           std::to_string(import.Structures) + ", rury " +
                           std::to_string(import.Pipes) + ", linie " + std::to_string(lines)
                     : "LandXML import: networks " + std::to_string(import.Networks) +
                           ", structures " + std::to_string(import.Structures) + ", pipes " +
                           std::to_string(import.Pipes) + ", lines " + std::to_string(lines);
    report += '\n';
    for (const ImportNote &note : import.Notes) {
        report += polish ? (note.Skipped ? "Pominięto " : "Do sprawdzenia ")
                         : (note.Skipped ? "Skipped " : "Marked ");
        report += note.Element;
        if (!note.Name.empty())
            report += polish ? " „" + note.Name + "”" : " \"" + note.Name + "\"";
        if (note.Line != 0)
            report += (polish ? " (wiersz " : " (line ") + std::to_string(note.Line) + ")";
        report += ": " + (polish ? note.ReasonPl : note.Reason) + '\n';
    }
    return report;
}

} // namespace

std::string ImportReport(const NetworkImport &import)
{
    return Report(import, false);
}

std::string ImportReportPl(const NetworkImport &import)
{
    return Report(import, true);
}

} // namespace sewer
