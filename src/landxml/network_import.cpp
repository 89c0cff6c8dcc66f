// The LandXML import.
#include "landxml/network_import.h"

namespace sewer
{

bool IsLandXmlText(std::string_view text)
{
    return text.find("<LandXML") != std::string_view::npos;
}

NetworkImport ImportLandXml(std::string_view)
{
    NetworkImport import;
    import.Error = "not read yet";
    import.ErrorPl = "jeszcze nie wczytywany";
    return import;
}

std::string ImportReport(const NetworkImport &import)
{
    return import.Error;
}

std::string ImportReportPl(const NetworkImport &import)
{
    return import.ErrorPl;
}

} // namespace sewer
