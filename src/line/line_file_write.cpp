// The line file written through nlohmann::json: every value the shortest decimal that reads back
// as the value held, and only what a line does not share with the project.
#include "line/json_document.h"
#include "line/line_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sewer
{

namespace
{

using Json = LineJson;

// A float as the shortest decimal that reads back as the same float, so that 0.1f is written
// 0.1 and not 0.10000000149011612.
double ShortestDecimal(float value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    std::from_chars(text, end, shortest);
    return shortest;
}

Json ValueJson(const ReachFieldInfo &info, double value)
{
    if (info.Field == ReachField::HasWater)
        return value != 0.0;
    if (info.Whole && std::fabs(value) <= kLargestWholeField)
        return static_cast<long long>(value);
    if (!HeldAsFloat(info.Field))
        return value;
    return ShortestDecimal(static_cast<float>(value));
}

Json DesignJson(const ReachDesign &design)
{
    Json object = Json::object();
    for (const ReachFieldInfo &info : ReachFields)
        object[info.Key] = ValueJson(info, FieldValue(design, info.Field));
    return object;
}

Json OverridesJson(const ReachOverrides &overrides)
{
    Json object = Json::object();
    for (const ReachFieldInfo &info : ReachFields)
        if (const std::optional<double> &value = overrides[static_cast<std::size_t>(info.Field)])
            object[info.Key] = ValueJson(info, *value);
    return object;
}

Json ManholeJson(const Manhole &manhole)
{
    Json object = Json::object();
    object["Name"] = manhole.Name;
    object["Chainage"] = manhole.Chainage;
    object["GroundLevel"] = manhole.GroundLevel;
    object["BottomLevel"] = manhole.BottomLevel;
    if (manhole.StartBottom)
        object[kStartBottomKey] = *manhole.StartBottom;
    if (manhole.EndBottom)
        object[kEndBottomKey] = *manhole.EndBottom;
    if (manhole.InvertLevels)
        object[kInvertLevelsKey] = true;
    const Json overrides = OverridesJson(manhole.Overrides);
    if (!overrides.empty())
        object["Overrides"] = overrides;
    return object;
}

// Writes "Checker" only when there is one, which a file of one line before version 3 did not
// have.
Json ProjectDataJson(const ProjectData &data)
{
    Json object = {{"Project", data.Project}, {"Author", data.Author}, {"Date", data.Date}};
    if (!data.Checker.empty())
        object["Checker"] = data.Checker;
    return object;
}

Json LinkJson(const LineLink &link)
{
    return {{"Line", link.Line}, {"Manhole", link.Manhole}};
}

Json LineObjectJson(const SewerLine &line)
{
    Json object = Json::object();
    object["Name"] = line.Project.LineName;
    if (line.OwnDefaults)
        object["Defaults"] = DesignJson(line.Defaults);
    if (line.From)
        object["From"] = LinkJson(*line.From);
    if (line.Into)
        object["Into"] = LinkJson(*line.Into);
    Json manholes = Json::array();
    for (const Manhole &manhole : line.Manholes)
        manholes.push_back(ManholeJson(manhole));
    object["Manholes"] = std::move(manholes);
    return object;
}

} // namespace

std::string WriteProjectJson(const SewerProject &project)
{
    Json root = Json::object();
    root["Format"] = kLineFileFormat;
    root["Version"] = kProjectVersion;
    root["Project"] = ProjectDataJson(project.Project);
    root["Defaults"] = DesignJson(project.Defaults);
    if (!std::ranges::equal(project.SnClasses, kDefaultSnClasses)) {
        Json classes = Json::array();
        for (const float sn : project.SnClasses)
            classes.push_back(ShortestDecimal(sn));
        root["SnClasses"] = std::move(classes);
    }
    Json lines = Json::array();
    for (const SewerLine &line : project.Lines)
        lines.push_back(LineObjectJson(line));
    root["Lines"] = std::move(lines);
    // Texts that are not valid UTF-8 are written with U+FFFD rather than refused.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace sewer
