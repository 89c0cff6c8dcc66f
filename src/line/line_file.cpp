// The line file through nlohmann::json: parsing, then a walk over the document that checks
// every key and value against the model, so no mistyped key is silently ignored.
#include "line/line_file.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{

using Json = nlohmann::ordered_json;

// Thrown inside the reader only, caught in ReadLineJson.
struct Refusal {
    LineFileError Error;
};

[[noreturn]] void Refuse(std::string field, std::string reason, std::string reasonPl)
{
    LineFileError error;
    error.Field = std::move(field);
    error.Reason = std::move(reason);
    error.ReasonPl = std::move(reasonPl);
    throw Refusal{std::move(error)};
}

// A float as the shortest decimal that reads back as the same float, so that 0.1f is written
// 0.1 and not 0.10000000149011612.
double ShortestDecimal(float value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json ValueJson(const ReachFieldInfo &info, double value)
{
    if (info.Field == ReachField::HasWater)
        return value != 0.0;
    if (info.Whole && std::fabs(value) <= 1e9)
        return static_cast<long long>(value);
    if (info.Field == ReachField::WaterLevel)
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
    const Json overrides = OverridesJson(manhole.Overrides);
    if (!overrides.empty())
        object["Overrides"] = overrides;
    return object;
}

// --- reading ---

const char *TypeName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "true or false";
    case Json::value_t::null:
        return "null";
    default:
        return "a number";
    }
}

const char *TypeNamePl(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object:
        return "obiekt";
    case Json::value_t::array:
        return "lista";
    case Json::value_t::string:
        return "tekst";
    case Json::value_t::boolean:
        return "wartość logiczna";
    case Json::value_t::null:
        return "null";
    default:
        return "liczba";
    }
}

void RequireType(const Json &value, Json::value_t type, const std::string &key, const char *en,
                 const char *pl)
{
    const bool number = type == Json::value_t::number_float && value.is_number();
    if (value.type() != type && !number)
        Refuse(key, std::string("must be ") + en + ", not " + TypeName(value),
               std::string("wymagany ") + pl + ", a jest " + TypeNamePl(value));
}

const Json &Member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        Refuse(key, "missing", "brak pola");
    return *found;
}

void RequireKnownKeys(const Json &object, std::initializer_list<const char *> keys)
{
    for (const auto &item : object.items()) {
        bool known = false;
        for (const char *key : keys)
            known = known || item.key() == key;
        if (!known)
            Refuse(item.key(), "unknown field", "nieznane pole");
    }
}

std::string Text(const Json &object, const char *key)
{
    const Json &value = Member(object, key);
    RequireType(value, Json::value_t::string, key, "a text", "tekst");
    return value.get<std::string>();
}

double Real(const Json &value, const std::string &key)
{
    RequireType(value, Json::value_t::number_float, key, "a number", "liczba");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        Refuse(key, "number out of range", "liczba poza zakresem");
    return number;
}

double FieldFromJson(const ReachFieldInfo &info, const Json &value)
{
    if (info.Field == ReachField::HasWater) {
        RequireType(value, Json::value_t::boolean, info.Key, "true or false", "true lub false");
        return value.get<bool>() ? 1.0 : 0.0;
    }
    const double number = Real(value, info.Key);
    if (info.Whole) {
        if (number != std::trunc(number) || std::fabs(number) > 1e9)
            Refuse(info.Key, "must be a whole number", "wymagana liczba całkowita");
        return number;
    }
    if (info.Field == ReachField::WaterLevel)
        return number;
    // Held as a float like the design it overrides, so that it reads back as it was written.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        Refuse(info.Key, "number out of range", "liczba poza zakresem");
    return static_cast<float>(number);
}

ReachOverrides OverridesFromJson(const Json &object, bool all)
{
    RequireType(object, Json::value_t::object, all ? "Defaults" : "Overrides", "an object",
                "obiekt");
    ReachOverrides values;
    for (const auto &item : object.items()) {
        const ReachFieldInfo *info = FindReachField(item.key());
        if (!info)
            Refuse(item.key(), "unknown field", "nieznane pole");
        values[static_cast<std::size_t>(info->Field)] = FieldFromJson(*info, item.value());
    }
    return values;
}

ProjectData ProjectFromJson(const Json &object)
{
    RequireType(object, Json::value_t::object, "Project", "an object", "obiekt");
    RequireKnownKeys(object, {"Project", "LineName", "Author", "Date"});
    ProjectData project;
    project.Project = Text(object, "Project");
    project.LineName = Text(object, "LineName");
    project.Author = Text(object, "Author");
    project.Date = Text(object, "Date");
    return project;
}

Manhole ManholeFromJson(const Json &object, std::size_t index, std::string &name)
{
    try {
        RequireType(object, Json::value_t::object, "Manholes", "an object", "obiekt");
        Manhole manhole;
        manhole.Name = name = Text(object, "Name");
        RequireKnownKeys(object, {"Name", "Chainage", "GroundLevel", "BottomLevel", "Overrides"});
        manhole.Chainage = Real(Member(object, "Chainage"), "Chainage");
        manhole.GroundLevel = Real(Member(object, "GroundLevel"), "GroundLevel");
        manhole.BottomLevel = Real(Member(object, "BottomLevel"), "BottomLevel");
        if (const auto overrides = object.find("Overrides"); overrides != object.end())
            manhole.Overrides = OverridesFromJson(*overrides, false);
        return manhole;
    } catch (Refusal &refusal) {
        refusal.Error.Manhole = index + 1;
        refusal.Error.ManholeName = name;
        throw;
    }
}

void RequireFormat(const Json &root)
{
    RequireType(root, Json::value_t::object, "", "an object", "obiekt");
    const auto format = root.find("Format");
    if (format == root.end() || !format->is_string() || *format != kLineFileFormat)
        Refuse("Format", "not a line file of this program", "to nie jest plik kanału programu");
    const Json &version = Member(root, "Version");
    if (!version.is_number_integer() || version.get<long long>() < 1)
        Refuse("Version", "must be a whole number from 1", "wymagana liczba całkowita od 1");
    if (version.get<long long>() > kLineFileVersion)
        Refuse("Version", "written by a newer version of the program",
               "plik zapisany nowszą wersją programu");
    RequireKnownKeys(root, {"Format", "Version", "Project", "Defaults", "Manholes"});
}

SewerLine LineFromJson(const Json &root)
{
    RequireFormat(root);
    SewerLine line;
    line.Project = ProjectFromJson(Member(root, "Project"));
    line.Defaults = Resolve(ReachDesign{}, OverridesFromJson(Member(root, "Defaults"), true));
    const Json &manholes = Member(root, "Manholes");
    RequireType(manholes, Json::value_t::array, "Manholes", "a list", "lista");
    line.Manholes.reserve(manholes.size());
    for (std::size_t i = 0; i < manholes.size(); ++i) {
        std::string name;
        line.Manholes.push_back(ManholeFromJson(manholes[i], i, name));
    }
    return line;
}

// A key given twice would otherwise keep its last value without a word.
struct DuplicateKeys {
    std::vector<std::vector<std::string>> Seen; // keys per open object
    bool operator()(int, nlohmann::json::parse_event_t event, Json &parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start)
            Seen.emplace_back();
        else if (event == Event::object_end && !Seen.empty())
            Seen.pop_back();
        else if (event == Event::key && !Seen.empty()) {
            const std::string key = parsed.get<std::string>();
            for (const std::string &seen : Seen.back())
                if (seen == key)
                    Refuse(key, "given twice", "podane dwukrotnie");
            Seen.back().push_back(key);
        }
        return true;
    }
};

std::size_t LineOfByte(std::string_view text, std::size_t byte)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

} // namespace

std::string WriteLineJson(const SewerLine &line)
{
    Json root = Json::object();
    root["Format"] = kLineFileFormat;
    root["Version"] = kLineFileVersion;
    root["Project"] = {{"Project", line.Project.Project},
                       {"LineName", line.Project.LineName},
                       {"Author", line.Project.Author},
                       {"Date", line.Project.Date}};
    root["Defaults"] = DesignJson(line.Defaults);
    Json manholes = Json::array();
    for (const Manhole &manhole : line.Manholes)
        manholes.push_back(ManholeJson(manhole));
    root["Manholes"] = std::move(manholes);
    // Texts that are not valid UTF-8 are written with U+FFFD rather than refused.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

LineFileResult ReadLineJson(std::string_view text)
{
    LineFileResult result;
    try {
        DuplicateKeys duplicates;
        const Json root = Json::parse(text.begin(), text.end(), std::ref(duplicates));
        result.Line = LineFromJson(root);
    } catch (const Refusal &refusal) {
        result.Error = refusal.Error;
    } catch (const nlohmann::json::parse_error &e) {
        result.Error.Line = LineOfByte(text, e.byte == 0 ? 0 : e.byte - 1);
        result.Error.Reason = "not valid JSON";
        result.Error.ReasonPl = "to nie jest poprawny JSON";
    } catch (const nlohmann::json::out_of_range &) {
        // The parser's only range error: a number beyond what a double holds.
        result.Error.Reason = "number out of range";
        result.Error.ReasonPl = "liczba poza zakresem";
    }
    return result;
}

std::string LineFileError::Message() const
{
    std::string where;
    if (Line)
        where += "line " + std::to_string(Line) + ": ";
    if (Manhole)
        where += "manhole " + std::to_string(Manhole) +
                 (ManholeName.empty() ? "" : " (" + ManholeName + ")") + ": ";
    if (!Field.empty())
        where += Field + ": ";
    return where + Reason;
}

std::string LineFileError::MessagePl() const
{
    std::string where;
    if (Line)
        where += "wiersz " + std::to_string(Line) + ": ";
    if (Manhole)
        where += "studnia " + std::to_string(Manhole) +
                 (ManholeName.empty() ? "" : " (" + ManholeName + ")") + ": ";
    if (!Field.empty())
        where += Field + ": ";
    return where + ReasonPl;
}
