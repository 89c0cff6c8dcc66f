// LandXML texts for the import's tests.
#include "network_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

std::string ExampleNetwork()
{
    std::ifstream file(EXAMPLE_NETWORK, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Edited(std::string text, const std::vector<Edit> &edits)
{
    for (const Edit &edit : edits) {
        const std::size_t at = text.find(edit.Find);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the text: " << edit.Find;
            continue;
        }
        text.replace(at, edit.Find.size(), edit.Replace);
    }
    return text;
}

namespace
{

// A decimal text times 10^-exponent, written exactly: ("101.80", -3) gives "101800".
std::string InUnit(const std::string &metres, int exponent)
{
    const std::size_t point = metres.find('.');
    std::string digits = metres;
    std::ptrdiff_t whole = static_cast<std::ptrdiff_t>(metres.size());
    if (point != std::string::npos) {
        digits.erase(point, 1);
        whole = static_cast<std::ptrdiff_t>(point);
    }
    whole -= exponent;
    while (whole > static_cast<std::ptrdiff_t>(digits.size()))
        digits += '0';
    while (whole <= 0) {
        digits.insert(0, "0");
        ++whole;
    }
    std::string text = digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                       digits.substr(static_cast<std::size_t>(whole));
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The text with every value `open`VALUE`close` (a value without `close` in it) replaced.
template <typename Replace>
std::string ReplaceValues(const std::string &text, const std::string &open, const char *close,
                          Replace &&replace)
{
    std::string out;
    std::size_t last = 0;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, last)) {
        const std::size_t value = at + open.size(), end = text.find(close, value);
        out += text.substr(last, value - last) + replace(text.substr(value, end - value));
        last = end;
    }
    return out + text.substr(last);
}

const char *UnitName(int exponent)
{
    switch (exponent) {
    case -3:
        return "millimeter";
    case -2:
        return "centimeter";
    case 3:
        return "kilometer";
    default:
        return "meter";
    }
}

} // namespace

std::string ExampleInUnits(const MetricUnits &units)
{
    // The example's values: lengths and levels in metres, pipe sizes in millimetres.
    const int level = units.Elevation == 1 ? units.Linear : units.Elevation;
    std::string text = ExampleNetwork();
    for (const auto &[attribute, exponent] :
         {std::pair{"elevRim", level}, std::pair{"elev", level}, std::pair{"length", units.Linear},
          std::pair{"diameter", units.Diameter + 3}, std::pair{"thickness", units.Diameter + 3}})
        text = ReplaceValues(text, std::string(" ") + attribute + "=\"", "\"",
                             [&](const std::string &value) { return InUnit(value, exponent); });
    text = ReplaceValues(text, "<Center>", "<", [&](const std::string &value) {
        const std::size_t blank = value.find(' ');
        return InUnit(value.substr(0, blank), units.Linear) + " " +
               InUnit(value.substr(blank + 1), units.Linear);
    });
    std::string metric = std::string("linearUnit=\"") + UnitName(units.Linear) + "\"";
    metric += std::string(" diameterUnit=\"") + UnitName(units.Diameter) + "\"";
    if (units.Elevation != 1)
        metric += std::string(" elevationUnit=\"") + UnitName(units.Elevation) + "\"";
    return Edited(text, {{R"(linearUnit="meter")", ""},
                         {R"(diameterUnit="millimeter" elevationUnit="meter")", metric}});
}

std::string SmallNetwork(const std::vector<std::string> &pipes)
{
    std::vector<std::string> order;             // structures, as they first appear
    std::map<std::string, std::string> inverts; // per structure
    std::string pipeElements;
    for (std::size_t p = 0; p < pipes.size(); ++p) {
        const std::string &written = pipes[p];
        const std::size_t arrow = written.find('>'), colon = written.find(':');
        const std::string from = written.substr(0, arrow),
                          to = written.substr(arrow + 1, colon - arrow - 1);
        const std::string name = "P" + std::to_string(p + 1);
        for (const auto &[structure, direction] : {std::pair{from, "out"}, std::pair{to, "in"}}) {
            if (!inverts.count(structure))
                order.push_back(structure);
            inverts[structure] += std::string("<Invert elev=\"95\" flowDir=\"") + direction +
                                  "\" refPipe=\"" + name + "\"/>";
        }
        pipeElements += "<Pipe name=\"" + name + "\" refStart=\"" + from + "\" refEnd=\"" + to +
                        "\" length=\"" + written.substr(colon + 1) +
                        "\"><CircPipe diameter=\"280\" thickness=\"10\" material=\"PP\"/></Pipe>\n";
    }
    std::string text = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Units><Metric linearUnit="meter" diameterUnit="millimeter" areaUnit="squareMeter" volumeUnit="cubicMeter" temperatureUnit="celsius" pressureUnit="HPA"/></Units>
<PipeNetworks><PipeNetwork name="N"><Structs>
)";
    for (const std::string &name : order)
        text += "<Struct name=\"" + name + "\" elevRim=\"100\">" + inverts[name] + "</Struct>\n";
    return text + "</Structs><Pipes>\n" + pipeElements +
           "</Pipes></PipeNetwork></PipeNetworks></LandXML>\n";
}

std::string ManholeNames(const sewer::SewerLine &line)
{
    std::string names;
    for (const sewer::Manhole &manhole : line.Manholes)
        names += (names.empty() ? "" : " ") + manhole.Name;
    return names;
}

std::string NotesText(const sewer::NetworkImport &import)
{
    return sewer::ImportReport(import);
}
