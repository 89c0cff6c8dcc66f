// The line file read through nlohmann::json: parsing, then a walk over the document that checks
// every key and value against the model, so no mistyped key is silently ignored.
#include "line/line_file.h"

#include "csv/encoding.h"
#include "line/json_document.h"
#include "line/plain_reader.h"
#include "line/project_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace sewer
{

namespace
{

using Json = LineJson;

// Thrown inside the reader only, caught in ReadFullProjectJson.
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

// `en` names the wanted type ("a number"), `pl` says in Polish it is wanted, in the noun's gender
// ("wymagana liczba").
void RequireType(const Json &value, Json::value_t type, const std::string &key, const char *en,
                 const char *pl)
{
    const bool number = type == Json::value_t::number_float && value.is_number();
    if (value.type() != type && !number)
        Refuse(key, std::string("must be ") + en + ", not " + TypeName(value),
               std::string(pl) + ", a jest " + TypeNamePl(value));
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
    RequireType(value, Json::value_t::string, key, "a text", "wymagany tekst");
    return value.get<std::string>();
}

double Real(const Json &value, const std::string &key)
{
    RequireType(value, Json::value_t::number_float, key, "a number", "wymagana liczba");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        Refuse(key, "number out of range", "liczba poza zakresem");
    return number;
}

double FieldFromJson(const ReachFieldInfo &info, const Json &value)
{
    if (info.Field == ReachField::HasWater) {
        RequireType(value, Json::value_t::boolean, info.Key, "true or false",
                    "wymagane true lub false");
        return value.get<bool>() ? 1.0 : 0.0;
    }
    double field = 0.0;
    switch (FieldFromNumber(info, Real(value, info.Key), field)) {
    case FieldNumberProblem::NotWhole:
        Refuse(info.Key, "must be a whole number", "wymagana liczba całkowita");
    case FieldNumberProblem::WholeOutOfRange:
        Refuse(info.Key, "whole number out of range (at most 1000000000)",
               "liczba całkowita poza zakresem (najwyżej 1000000000)");
    case FieldNumberProblem::OutOfRange:
        Refuse(info.Key, "number out of range", "liczba poza zakresem");
    case FieldNumberProblem::None:
        break;
    }
    return field;
}

ReachOverrides OverridesFromJson(const Json &object, bool all)
{
    RequireType(object, Json::value_t::object, all ? "Defaults" : "Overrides", "an object",
                "wymagany obiekt");
    ReachOverrides values;
    for (const auto &item : object.items()) {
        const ReachFieldInfo *info = FindReachField(item.key());
        if (!info)
            Refuse(item.key(), "unknown field", "nieznane pole");
        values[static_cast<std::size_t>(info->Field)] = FieldFromJson(*info, item.value());
    }
    return values;
}

// A file of one line names it here; a project names each of its lines in the line.
ProjectData ProjectFromJson(const Json &object, long long version)
{
    RequireType(object, Json::value_t::object, "Project", "an object", "wymagany obiekt");
    if (version >= kProjectVersion)
        RequireKnownKeys(object, {"Project", "Author", "Date", "Checker"});
    else if (version >= kCheckerVersion)
        RequireKnownKeys(object, {"Project", "LineName", "Author", "Date", "Checker"});
    else
        RequireKnownKeys(object, {"Project", "LineName", "Author", "Date"});
    ProjectData project;
    project.Project = Text(object, "Project");
    if (version < kProjectVersion)
        project.LineName = Text(object, "LineName");
    project.Author = Text(object, "Author");
    project.Date = Text(object, "Date");
    if (object.contains("Checker"))
        project.Checker = Text(object, "Checker");
    return project;
}

// The reach's own levels and their mark, each optional; the first key of them the manhole gives,
// or null, as which versions may hold them is known only once the whole file is read.
const char *ReachLevelsFromJson(const Json &object, Manhole &manhole)
{
    const char *first = nullptr;
    for (const auto &item : object.items()) {
        const char *key = nullptr;
        for (const char *known : {kStartBottomKey, kEndBottomKey, kInvertLevelsKey})
            key = item.key() == known ? known : key;
        if (key == kInvertLevelsKey) {
            RequireType(item.value(), Json::value_t::boolean, key, "true or false",
                        "wymagane true lub false");
            manhole.InvertLevels = item.value().get<bool>();
        } else if (key) {
            (key == kStartBottomKey ? manhole.StartBottom : manhole.EndBottom) =
                Real(item.value(), key);
        }
        first = first ? first : key;
    }
    return first;
}

Manhole ManholeFromJson(const Json &object, std::size_t index, std::string &name,
                        const char *&levelKey)
{
    try {
        RequireType(object, Json::value_t::object, "Manholes", "an object", "wymagany obiekt");
        Manhole manhole;
        manhole.Name = name = Text(object, "Name");
        RequireKnownKeys(object, {"Name", "Chainage", "GroundLevel", "BottomLevel", "Overrides",
                                  kStartBottomKey, kEndBottomKey, kInvertLevelsKey});
        manhole.Chainage = Real(Member(object, "Chainage"), "Chainage");
        manhole.GroundLevel = Real(Member(object, "GroundLevel"), "GroundLevel");
        manhole.BottomLevel = Real(Member(object, "BottomLevel"), "BottomLevel");
        levelKey = ReachLevelsFromJson(object, manhole);
        if (const auto overrides = object.find("Overrides"); overrides != object.end())
            manhole.Overrides = OverridesFromJson(*overrides, false);
        return manhole;
    } catch (Refusal &refusal) {
        refusal.Error.Manhole = index + 1;
        refusal.Error.ManholeName = name;
        throw;
    }
}

// The file's version.
long long RequireFormat(const Json &root)
{
    if (!root.is_object())
        Refuse("",
               std::string("not a line file: JSON holding ") + TypeName(root) + ", not an object",
               std::string("to nie jest plik kanału: JSON zawiera ") + TypeNamePl(root) +
                   ", a nie obiekt");
    const auto format = root.find("Format");
    if (format == root.end() || !format->is_string() || *format != kLineFileFormat)
        Refuse("Format", "not a line file of this program", "to nie jest plik kanału programu");
    const Json &version = Member(root, "Version");
    if (!version.is_number_integer() || version.get<long long>() < 1)
        Refuse("Version", "must be a whole number from 1", "wymagana liczba całkowita od 1");
    const long long number = version.get<long long>();
    if (number > kProjectVersion)
        Refuse("Version", "written by a newer version of the program",
               "plik zapisany nowszą wersją programu");
    if (number >= kProjectVersion)
        RequireKnownKeys(root, {"Format", "Version", "Project", "Defaults", "SnClasses", "Lines"});
    else if (number >= kSnClassesVersion)
        RequireKnownKeys(root,
                         {"Format", "Version", "Project", "Defaults", "Manholes", "SnClasses"});
    else
        RequireKnownKeys(root, {"Format", "Version", "Project", "Defaults", "Manholes"});
    return number;
}

// Positive, held as floats like a design's SN, strictly ascending: the walk up the list that
// picks the lightest sufficient class needs them in order.
std::vector<float> SnClassesFromJson(const Json &list)
{
    RequireType(list, Json::value_t::array, "SnClasses", "a list", "wymagana lista");
    if (list.empty())
        Refuse("SnClasses", "must hold at least one class", "wymagana co najmniej jedna klasa");
    std::vector<float> classes;
    for (const Json &item : list) {
        const double number = Real(item, "SnClasses");
        if (!(number > 0.0))
            Refuse("SnClasses", "a class must be above 0", "klasa musi być większa od 0");
        if (number > std::numeric_limits<float>::max())
            Refuse("SnClasses", "number out of range", "liczba poza zakresem");
        const auto sn = static_cast<float>(number);
        if (!classes.empty() && !(sn > classes.back()))
            Refuse("SnClasses", "classes must be in ascending order, each once",
                   "klasy muszą rosnąć, każda raz");
        classes.push_back(sn);
    }
    return classes;
}

// Reads one of the file's sections; what is wrong in it names the section.
template <class Read> auto InSection(const char *section, Read read)
{
    try {
        return read();
    } catch (Refusal &refusal) {
        if (!refusal.Error.Field.empty() && refusal.Error.Field != section)
            refusal.Error.Section = section;
        throw;
    }
}

// The manholes as the parser hands them over, per line, up to the first one that is refused, and
// the first that gives its reach's own levels: a key that files before kReachLevelsVersion do not
// have.
struct ReadManholes final : ManholeSink {
    std::vector<std::vector<Manhole>> Lines; // the root's list (line 0) or each line's
    std::optional<LineFileError> Refused;
    std::optional<LineFileError> FirstLevels;
    std::size_t RefusedLine = 0;

    std::vector<Manhole> &Of(std::size_t line)
    {
        if (Lines.size() <= line)
            Lines.resize(line + 1);
        return Lines[line];
    }
    void Expect(std::size_t line, std::size_t count) override
    {
        if (!Refused)
            Of(line).reserve(count);
    }
    void Take(const Json &element, std::size_t line, std::size_t index) override
    {
        if (Refused)
            return;
        std::string name;
        const char *levelKey = nullptr;
        try {
            Of(line).push_back(ManholeFromJson(element, index, name, levelKey));
        } catch (const Refusal &refusal) {
            Refused = refusal.Error;
            RefusedLine = line;
            Lines = {};
            return;
        }
        if (levelKey && !FirstLevels) {
            FirstLevels = LineFileError{};
            FirstLevels->Manhole = index + 1;
            FirstLevels->ManholeName = name;
            FirstLevels->Field = levelKey;
            FirstLevels->Reason = "unknown field";
            FirstLevels->ReasonPl = "nieznane pole";
        }
    }
    // The line's manholes, once its list is known to be one.
    std::vector<Manhole> Give(std::size_t line)
    {
        if (Refused && RefusedLine == line)
            throw Refusal{*Refused};
        return line < Lines.size() ? std::move(Lines[line]) : std::vector<Manhole>{};
    }
};

ReachDesign DefaultsFromJson(const Json &object)
{
    return InSection("Defaults",
                     [&] { return Resolve(ReachDesign{}, OverridesFromJson(object, true)); });
}

void RequireManholeList(const Json &object)
{
    RequireType(Member(object, "Manholes"), Json::value_t::array, "Manholes", "a list",
                "wymagana lista");
}

LineLink LinkFromJson(const Json &object, const char *section)
{
    return InSection(section, [&] {
        RequireType(object, Json::value_t::object, section, "an object", "wymagany obiekt");
        RequireKnownKeys(object, {"Line", "Manhole"});
        return LineLink{Text(object, "Line"), Text(object, "Manhole")};
    });
}

// A project's line; what is wrong in it names the line.
SewerLine LineFromJson(const Json &object, std::size_t index, ReadManholes &manholes)
{
    SewerLine line;
    try {
        RequireType(object, Json::value_t::object, "Lines", "an object", "wymagany obiekt");
        line.Project.LineName = Text(object, "Name");
        RequireKnownKeys(object, {"Name", "Defaults", "From", "Into", "Manholes"});
        if (const auto defaults = object.find("Defaults"); defaults != object.end()) {
            line.Defaults = DefaultsFromJson(*defaults);
            line.OwnDefaults = true;
        }
        if (const auto from = object.find("From"); from != object.end())
            line.From = LinkFromJson(*from, "From");
        if (const auto into = object.find("Into"); into != object.end())
            line.Into = LinkFromJson(*into, "Into");
        RequireManholeList(object);
        line.Manholes = manholes.Give(index);
        return line;
    } catch (Refusal &refusal) {
        refusal.Error.LinePosition = index + 1;
        refusal.Error.LineName = line.Project.LineName;
        throw;
    }
}

SewerProject ProjectFromJson(const Json &root, ReadManholes &manholes)
{
    const long long version = RequireFormat(root);
    SewerLine shared;
    shared.Project =
        InSection("Project", [&] { return ProjectFromJson(Member(root, "Project"), version); });
    shared.Defaults = DefaultsFromJson(Member(root, "Defaults"));
    if (const auto classes = root.find("SnClasses"); classes != root.end())
        shared.SnClasses = SnClassesFromJson(*classes);
    if (version < kProjectVersion) {
        RequireManholeList(root);
        if (manholes.FirstLevels && version < kReachLevelsVersion)
            throw Refusal{*manholes.FirstLevels};
        shared.Manholes = manholes.Give(0);
        return ProjectOfLine(std::move(shared));
    }
    const Json &lines = Member(root, "Lines");
    RequireType(lines, Json::value_t::array, "Lines", "a list", "wymagana lista");
    SewerProject project;
    project.Project = std::move(shared.Project);
    project.Defaults = shared.Defaults;
    project.SnClasses = std::move(shared.SnClasses);
    project.Lines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        project.Lines.push_back(LineFromJson(lines[i], i, manholes));
    return project;
}

struct Words {
    const char *English;
    const char *Polish;
};

// What a text that is plainly no line file is, so that the message says so; null for any other.
const Words *NotALineFile(std::string_view text)
{
    static constexpr Words kEmpty{"it is empty", "plik jest pusty"};
    static constexpr Words kUtf16{"UTF-16 text (save it as UTF-8)",
                                  "tekst UTF-16 (zapisz go w UTF-8)"};
    static constexpr Words kNul{"it holds NUL bytes (UTF-16 text or binary data)",
                                "zawiera bajty NUL (tekst UTF-16 lub dane binarne)"};
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return &kEmpty;
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return &kUtf16;
    if (text.find('\0') != std::string_view::npos)
        return &kNul;
    return nullptr;
}

} // namespace

bool IsLineFileText(std::string_view text)
{
    if (NotALineFile(text))
        return true;
    const std::size_t first = text.find_first_not_of(
        " \t\r\n", text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0);
    return text[first] == '{' || text[first] == '[' || LineJson::accept(text);
}

ProjectFileResult ReadFullProjectJson(std::string_view text)
{
    ProjectFileResult result;
    if (const Words *what = NotALineFile(text)) {
        result.Error.Reason = std::string("not a line file: ") + what->English;
        result.Error.ReasonPl = std::string("to nie jest plik kanału: ") + what->Polish;
        return result;
    }
    ReadManholes manholes;
    ParsedJson parsed = ParseLineJson(text, manholes);
    if (!parsed.Root) {
        result.Error = std::move(parsed.Error);
        return result;
    }
    try {
        return CheckedProject(ProjectFromJson(*parsed.Root, manholes));
    } catch (const Refusal &refusal) {
        result.Error = refusal.Error;
    }
    return result;
}

ProjectFileResult ReadProjectJson(std::string_view text)
{
    if (!NotALineFile(text))
        if (std::optional<SewerProject> project = ReadPlainProjectJson(text))
            return CheckedProject(std::move(*project));
    return ReadFullProjectJson(text);
}

namespace
{

struct PlaceWords {
    const char *Line;
    const char *SewerLine;
    const char *Manhole;
    const char *Defaults;
    const char *Project;
};

constexpr PlaceWords kEnglish{"line", "sewer line", "manhole", "defaults", "project data"};
constexpr PlaceWords kPolish{"wiersz", "linia", "studnia", "wartości domyślne", "dane projektu"};

std::string Where(const LineFileError &e, const PlaceWords &words)
{
    std::string where;
    if (e.Line)
        where += std::string(words.Line) + " " + std::to_string(e.Line) + ": ";
    // "linia K2 (2), studnia 3 (S5): ", the line by name first as a designer calls it.
    if (e.LinePosition)
        where += std::string(words.SewerLine) + " " +
                 (e.LineName.empty() ? std::to_string(e.LinePosition)
                                     : e.LineName + " (" + std::to_string(e.LinePosition) + ")") +
                 (e.Manhole ? ", " : ": ");
    if (e.Manhole)
        where += std::string(words.Manhole) + " " + std::to_string(e.Manhole) +
                 (e.ManholeName.empty() ? "" : " (" + e.ManholeName + ")") + ": ";
    if (e.Section == "Defaults")
        where += std::string(words.Defaults) + ": ";
    else if (e.Section == "Project")
        where += std::string(words.Project) + ": ";
    else if (e.Section == "From" || e.Section == "Into")
        where += e.Section + ": ";
    if (!e.Field.empty())
        where += e.Field + ": ";
    return where;
}

} // namespace

std::string LineFileError::Message() const
{
    return Where(*this, kEnglish) + Reason;
}

std::string LineFileError::MessagePl() const
{
    return Where(*this, kPolish) + ReasonPl;
}

} // namespace sewer
