#pragma once
// A sewer line as the longitudinal profile gives it: manholes in flow order with their chainage,
// ground level and pipe-bottom level, the line's default design inputs, and per reach (the pipe
// from one manhole to the next) the inputs it overrides. Pure standard C++: no Qt.

#include "engine/design.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sewer
{

// Free texts for the report.
struct ProjectData {
    std::string Project;
    std::string LineName;
    std::string Author;
    std::string Date;
    std::string Checker; // who checked the design; optional in the file
    bool operator==(const ProjectData &) const = default;
};

// Everything a reach is designed with, as a designer states it for a line: layer boundaries as
// depths below ground, ground water as a level above datum. The catalogue rows (engine/tables.h)
// say where a value came from; the values are what the calculation reads. Start values are the
// main window's start case: its first picker items and their values, compaction 80 %, and its
// layer boundaries at 2 m and 4 m, which leave a line's shallow reaches (crown above 2 m) one
// layer and deep ones all three. Its water, 8 m down, lies below a pipe of that case; a line
// starts without water, which gives the same dry results at any depth.
struct ReachDesign {
    int Layers = 3;                                       // 1..3
    std::array<int, 3> SoilType{0, 0, 0};                 // SoilTypes row per layer
    std::array<float, 3> UnitWeight{19.0f, 19.0f, 19.0f}; // kN/m3 per layer
    std::array<float, 2> LayerBottom{2.0f, 4.0f}; // m below ground, bottoms of layers 1 and 2
    bool HasWater = false;                        // ground water present
    double WaterLevel = 0.0;                      // m above datum, read when HasWater
    int InstallationType = 0;                     // InstallationTypes row
    float InstallationFactor = 1.5f;              // %, If
    int BeddingType = 0;                          // BeddingTypes row
    float BeddingFactor = 2.0f;                   // %, Bf
    int Compaction = 80;                          // %: 75, 80, 85 or 90
    int TrafficClass = 0;                         // 0 none, 1 car, 2 lorry
    float SafetyFactor = 2.0f;                    // F
    int PipeType = 0;                             // PipeTypes row
    float DiameterMm = 500.0f;                    // mm, outside diameter
    float SN = 8.0f;                              // kPa, ring stiffness
    float YoungModulus = 1150.0f;                 // MPa
    float ShortLimit = 9.0f;                      // %
    float LongLimit = 15.0f;                      // %
    bool operator==(const ReachDesign &) const = default;
};

// The fields of ReachDesign a reach can override, in table and file order.
enum class ReachField {
    Layers,
    SoilType1,
    SoilType2,
    SoilType3,
    UnitWeight1,
    UnitWeight2,
    UnitWeight3,
    LayerBottom1,
    LayerBottom2,
    HasWater,
    WaterLevel,
    InstallationType,
    InstallationFactor,
    BeddingType,
    BeddingFactor,
    Compaction,
    TrafficClass,
    SafetyFactor,
    PipeType,
    DiameterMm,
    SN,
    YoungModulus,
    ShortLimit,
    LongLimit,
};
inline constexpr std::size_t kReachFieldCount = static_cast<std::size_t>(ReachField::LongLimit) + 1;

// Where a field lives in a design, in the type the design holds it in.
using FieldPlace = std::variant<int *, float *, double *, bool *>;

// One overridable field: its key in files and CSV headers, whether it holds a whole number
// (a catalogue row, a count, a flag) or a real, its Polish name with its unit (UTF-8) for
// messages and the report, its short title with the unit, as the window's table heads its
// column and the Polish tables write it, and its place in a design.
struct ReachFieldInfo {
    ReachField Field;
    const char *Key;
    bool Whole;
    const char *NamePl;
    const char *TitlePl;
    FieldPlace (*Place)(ReachDesign &design);
};
extern const std::array<ReachFieldInfo, kReachFieldCount> ReachFields;

// The field with this key, or nullptr.
const ReachFieldInfo *FindReachField(std::string_view key);

inline const ReachFieldInfo &Info(ReachField field)
{
    return ReachFields[static_cast<std::size_t>(field)];
}

// A reach's overrides: a value per field it sets, nothing for the fields it takes from the line.
// Indexed by field like an array of kReachFieldCount values, but holding only the fields it was
// written to, as most reaches of a line override nothing or one or two fields (a line of a
// million manholes would otherwise hold 384 bytes each for them).
class ReachOverrides
{
public:
    // The field's value; setting it through the reference makes it an override. The reference
    // lasts until another field is written to.
    std::optional<double> &operator[](std::size_t field);
    const std::optional<double> &operator[](std::size_t field) const
    {
        static const std::optional<double> kNotSet;
        const std::uint32_t bit = std::uint32_t{1} << field;
        if (!(m_written & bit))
            return kNotSet;
        return m_slots[static_cast<std::size_t>(std::popcount(m_written & (bit - 1)))];
    }
    static constexpr std::size_t size() { return kReachFieldCount; }
    // The fields set, a bit per field by field order: none for most reaches of a line.
    std::uint32_t SetFields() const;
    // The same fields set to the same values.
    bool operator==(const ReachOverrides &other) const;

private:
    std::uint32_t m_written = 0;                // a bit per field written to, by field order
    std::vector<std::optional<double>> m_slots; // one per bit, in field order
};
static_assert(kReachFieldCount <= 32);

// Whether the design holds `field` as a float: every real but the water level, a double. Its
// shortest float text is then what a file or table keeps of it.
bool HeldAsFloat(ReachField field);

// The value of `field` in a design, and a design with `field` set to `value`.
double FieldValue(const ReachDesign &design, ReachField field);
void SetFieldValue(ReachDesign &design, ReachField field, double value);

// The line's defaults with the reach's overrides applied.
ReachDesign Resolve(const ReachDesign &defaults, const ReachOverrides &overrides);

// The titles of the manhole's own columns (name, chainage, ground, pipe bottom) in the window's
// table and the Polish tables, UTF-8.
inline constexpr const char *kManholeTitlesPl[] = {"Studnia", "Pikietaż [m]", "Teren [m n.p.m.]",
                                                   "Dno rury [m n.p.m.]"};

struct Manhole {
    std::string Name;
    double Chainage = 0.0;    // m along the line, strictly increasing in flow order
    double GroundLevel = 0.0; // m above datum
    double BottomLevel = 0.0; // m above datum, outside bottom of the pipe
    ReachOverrides Overrides; // for the reach from this manhole to the next; unused on the last
    // The reach's own pipe-bottom levels, m above datum, where it does not start or end at its
    // manholes' BottomLevel: a drop manhole (the pipe entering higher than the one leaving), pipes
    // of different sizes meeting crown to crown. BottomLevel is then the manhole's lowest level.
    // Nothing: the manhole's BottomLevel. For the reach from this manhole to the next.
    std::optional<double> StartBottom; // at this manhole
    std::optional<double> EndBottom;   // at the next manhole
    // The reach's levels are the pipe's inverts (inside bottom) as a design program gave them,
    // its wall thickness unknown: marked until the designer sets the levels.
    bool InvertLevels = false;
    bool operator==(const Manhole &) const = default;
};

// A line's end at a manhole of another line of the same project: a branch leaving that line
// (the line's first manhole) or flowing into it (its last). The manhole is named as there, and
// its ground level is that line's.
struct LineLink {
    std::string Line;    // the other line's name
    std::string Manhole; // the manhole's name in that line
    bool operator==(const LineLink &) const = default;
};

// The ring-stiffness classes a pipe is sold in, kPa, ascending: what the lightest sufficient class
// is chosen from unless the line lists its own.
inline constexpr std::array<float, 6> kDefaultSnClasses{2.0f, 4.0f, 8.0f, 10.0f, 12.0f, 16.0f};

struct SewerLine {
    ProjectData Project;
    ReachDesign Defaults;
    // kPa, strictly ascending, every one above 0
    std::vector<float> SnClasses =
        std::vector<float>(kDefaultSnClasses.begin(), kDefaultSnClasses.end());
    std::vector<Manhole> Manholes; // in flow order; reach i runs from Manholes[i] to [i + 1]
    // In a project: Project.LineName is the line's name; Project, SnClasses and, unless the line
    // has its own, Defaults are the project's (ShareProjectData).
    bool OwnDefaults = false;
    std::optional<LineLink> From; // the first manhole is this manhole of another line
    std::optional<LineLink> Into; // the last manhole is this manhole of another line
    bool operator==(const SewerLine &) const = default;
};

// The pipe-bottom levels of reach `reach` (m above datum): its own where it gives them, else its
// manholes' BottomLevel. What the check, the profile, its data band and the report take a reach's
// ends from. `reach` + 1 < line.Manholes.size().
struct ReachBottoms {
    double Start = 0.0; // at Manholes[reach]
    double End = 0.0;   // at Manholes[reach + 1]
};
ReachBottoms ReachBottomLevels(const SewerLine &line, std::size_t reach);

// The keys of a reach's own levels and its inverts' mark in the line file and the manhole tables,
// and the levels' titles in the window and the Polish tables (UTF-8).
inline constexpr const char *kStartBottomKey = "StartBottomLevel";
inline constexpr const char *kEndBottomKey = "EndBottomLevel";
inline constexpr const char *kInvertLevelsKey = "InvertLevels";
inline constexpr const char *kReachBottomTitlesPl[] = {"Dno pocz. odc. [m n.p.m.]",
                                                       "Dno końca odc. [m n.p.m.]"};

// Several named lines (a main line and its branches) sharing the project data, the SN classes
// and, where a line has none of its own, the defaults. Each line carries a copy of what it
// shares, so every check, table and report of one line takes a SewerLine as it is.
struct SewerProject {
    ProjectData Project; // LineName unused: each line has its own
    ReachDesign Defaults;
    std::vector<float> SnClasses =
        std::vector<float>(kDefaultSnClasses.begin(), kDefaultSnClasses.end());
    std::vector<SewerLine> Lines;
    bool operator==(const SewerProject &) const = default;
};

// Copies the project's data, SN classes and defaults into every line (its defaults only into a
// line without its own), keeping each line's name: after the project's shared data changed.
void ShareProjectData(SewerProject &project);
// A project of one line, sharing that line's data and defaults: a line file of one line.
SewerProject ProjectOfLine(SewerLine line);
// The line's index by name, or nothing.
std::optional<std::size_t> FindLine(const SewerProject &project, std::string_view name);

} // namespace sewer
