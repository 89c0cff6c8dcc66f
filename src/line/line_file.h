#pragma once
// The line file: JSON with a format name and version, the project data, the defaults and the
// project's lines, each with its manholes in flow order and their reach overrides. Reading never
// throws; it says what is wrong and where. Writing returns the bytes; the caller stores them
// atomically.

#include "line/line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sewer
{

inline constexpr const char *kLineFileFormat = "obliczenia-line";
// Version 2 adds the line's own list of SN classes ("SnClasses"), version 3 the project's
// checker ("Checker"), version 4 a reach's own end levels and the mark of levels that are inverts
// (a manhole's "StartBottomLevel", "EndBottomLevel", "InvertLevels"), the last of a file of one
// line.
inline constexpr int kSnClassesVersion = 2;
inline constexpr int kCheckerVersion = 3;
inline constexpr int kReachLevelsVersion = 4;
// Version 5 holds a project: its lines in a list ("Lines"), each named and with its own defaults
// and links where it has them. Every file is written as version 5; the earlier versions hold
// one line and read as a project of it.
inline constexpr int kProjectVersion = 5;
// Deeper than a line file's own nesting (file, lines, line, manholes, manhole, overrides) with
// room to spare; deeper text is refused before it is parsed.
inline constexpr std::size_t kMaxLineFileDepth = 10;
// The shortest manhole a file can hold; a text lists at most its size over this many manholes.
inline constexpr std::string_view kShortestManhole =
    R"({"Name":"","Chainage":0,"GroundLevel":0,"BottomLevel":0})";
// The largest magnitude a whole-number field may have in a file; beyond it is refused.
inline constexpr double kLargestWholeField = 1e9;

// Where a line file is wrong and why. Line is known for what the parser refuses (syntax, a
// number out of range, a key given twice, nesting too deep); a manhole's fields
// name the manhole by its position (1-based, as a table shows it) and its name when it has one,
// and a project's line the same way.
struct LineFileError {
    std::size_t Line = 0;          // text line, 1-based; 0 when not known
    std::size_t Manhole = 0;       // 1-based; 0 when the error is not in a manhole
    std::string ManholeName;       // as far as it could be read
    std::string Section;           // "Defaults" or "Project" when the error is in one
    std::string Field;             // the key, e.g. "SN" or "defaults"
    std::string Reason;            // English
    std::string ReasonPl;          // Polish, UTF-8
    std::size_t LinePosition = 0;  // the project's line, 1-based; 0 when not in one
    std::string LineName{};        // as far as it could be read
    std::string Message() const;   // where and why, English
    std::string MessagePl() const; // where and why, Polish
};

// Whether a text is for ReadProjectJson rather than a manhole table: JSON, or plainly no table
// (empty, UTF-16, binary), which ReadProjectJson then names.
bool IsLineFileText(std::string_view text);

struct ProjectFileResult {
    std::optional<SewerProject> Project; // set when the file was read
    LineFileError Error;                 // when it was not
};

// A project file's text (UTF-8): every line with what it does not share. The project data,
// SN classes and defaults are the project's; a line's copies of them are not written.
std::string WriteProjectJson(const SewerProject &project);

// A project from a file's text: every key known, every value of its type, reals finite, whole
// numbers whole; every line named, each name once (a lone line may go unnamed: nothing tells
// it apart from another or links to it), and every link to a manhole of another line that
// the linked end is, at the same ground level. Values that no pipe can have are left to the
// evaluation, reach by reach. A file of an earlier version, of one line, reads as a project of
// that line (ProjectOfLine). A file as the program writes it is read in one pass
// (line/plain_reader.h); any other through ReadFullProjectJson. Each line holds a copy of what
// it shares (ShareProjectData).
ProjectFileResult ReadProjectJson(std::string_view text);
// The same through a JSON document, which can say what is wrong with any text and where.
ProjectFileResult ReadFullProjectJson(std::string_view text);

} // namespace sewer
