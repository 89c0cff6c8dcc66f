// One pass over the text with a cursor. Every function returns false as soon as the text is not
// what it can take; ReadPlainProjectJson then gives nothing.
#include "line/plain_reader.h"

#include "csv/encoding.h"
#include "line/line_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace sewer
{

namespace
{

// The keys of one object, each to be given once.
template <std::size_t N> struct Keys {
    // Places follow this order, and the callers switch on them or use them as indexes, so
    // reordering the names means reordering the cases or pointer arrays with them.
    std::array<std::string_view, N> Names;
    std::array<bool, N> Seen{};

    // The key's place, or N for a key not known or given twice.
    std::size_t Take(std::string_view key)
    {
        // A repeated key finds its name already seen, runs on to the end and yields N like an
        // unknown one, so callers need a single refusal for both.
        for (std::size_t i = 0; i < N; ++i)
            if (Names[i] == key && !Seen[i]) {
                Seen[i] = true;
                return i;
            }
        return N;
    }
    bool All() const
    {
        return std::all_of(Seen.begin(), Seen.end(), [](bool s) { return s; });
    }
};

struct Number {
    double Value = 0.0;
    bool Integer = false; // written without fraction or exponent
};

class Cursor
{
public:
    explicit Cursor(std::string_view text)
        : m_at(text.data()), m_end(text.data() + text.size()),
          m_objects(static_cast<std::size_t>(std::count(m_at, m_end, '{')))
    {
    }

    bool AtEnd()
    {
        SkipBlanks();
        return m_at == m_end;
    }

    // At most how many manholes the rest of the text lists: every one is an object, and the
    // shortest a file can hold bounds what a text of its size can list.
    std::size_t ManholesAhead() const
    {
        return std::min(m_objects - m_opened,
                        static_cast<std::size_t>(m_end - m_at) / kShortestManhole.size());
    }

    bool Take(char c)
    {
        SkipBlanks();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        m_opened += c == '{';
        return true;
    }

    // Looks without consuming, for a caller whose next step takes the character itself.
    bool Next(char c)
    {
        SkipBlanks();
        return m_at != m_end && *m_at == c;
    }

    // On a mismatch just blanks are passed, so another word can be tried at the same place. What
    // follows the word isn't checked here: in "truex" the word is taken and the x then fails as
    // neither comma nor closing brace.
    bool Literal(std::string_view word)
    {
        SkipBlanks();
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // A text without escapes, in well-formed UTF-8 without control characters.
    bool Text(std::string_view &text)
    {
        if (!Take('"'))
            return false;
        const char *start = m_at;
        while (m_at != m_end) {
            // Unsigned, because where char is signed a byte from 0x80 up would be negative and
            // fall under the control character test.
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                text = std::string_view(start, static_cast<std::size_t>(m_at - start));
                ++m_at;
                return true;
            }
            // A backslash refuses the text instead of being decoded, so the view can be the raw
            // bytes between the quotes.
            if (c < 0x20 || c == '\\')
                return false;
            if (c < 0x80)
                ++m_at;
            else if (!SkipUtf8())
                return false;
        }
        return false;
    }

    // A number as JSON writes it; a whole one of at most 18 digits, or any other that converts
    // to a finite double.
    bool Read(Number &number)
    {
        SkipBlanks();
        const char *start = m_at;
        const bool negative = m_at != m_end && *m_at == '-';
        // Adds 1 for a minus sign, else 0, so that the digits are counted without the sign.
        m_at += negative;
        const char *digits = m_at;
        if (!Digits())
            return false;
        // "0" and "0.5" pass; "007" and "-01" don't, as JSON allows no leading zero.
        if (*digits == '0' && m_at - digits > 1)
            return false;
        const auto wholeDigits = m_at - digits;
        number.Integer = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            number.Integer = false;
            if (!Digits())
                return false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            number.Integer = false;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (!Digits())
                return false;
        }
        // Eighteen digits reach at most 999999999999999999, below the 64-bit limit of about 9.22 ×
        // 10^18, so WholeValue can neither overflow nor fail to convert. "1e3" isn't Integer and
        // takes the route below, though its value is whole.
        if (number.Integer)
            return wholeDigits <= 18 && WholeValue(digits, negative, number.Value);
        // Converts from the sign onwards, whatever the locale. The end must meet the cursor, so
        // both agree on where the number stops; "1e999" fails as out of range.
        const auto [end, error] = std::from_chars(start, m_at, number.Value);
        return error == std::errc() && end == m_at && std::isfinite(number.Value);
    }

private:
    void SkipBlanks()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool Digits()
    {
        const char *start = m_at;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
            ++m_at;
        return m_at != start;
    }

    // As the JSON library holds a whole number: in 64 bits, so that -0 is 0.
    bool WholeValue(const char *digits, bool negative, double &value) const
    {
        // Relies on Read having left the cursor just past the last digit. Negating the integer
        // turns -0 into plain 0, where a double would keep the sign.
        std::int64_t whole = 0;
        std::from_chars(digits, m_at, whole);
        value = static_cast<double>(negative ? -whole : whole);
        return true;
    }

    // One character of two to four bytes, as Unicode defines the well-formed ones.
    bool SkipUtf8()
    {
        const std::size_t length =
            Utf8SequenceLength(std::string_view(m_at, static_cast<std::size_t>(m_end - m_at)), 0);
        m_at += length;
        // Text steps over single bytes itself, so a length of 0 or 1 here means a malformed
        // sequence.
        return length > 1;
    }

    const char *m_at;
    const char *m_end;
    std::size_t m_objects;    // the text's opening braces, in texts too
    std::size_t m_opened = 0; // the objects begun so far
};

// Members of an object, each through `member` with its key; false when one fails.
template <class Member> bool Members(Cursor &in, Member member)
{
    if (!in.Take('{'))
        return false;
    if (in.Take('}'))
        return true;
    // After a comma another key must follow, so {"a":1,} fails in Text at the brace. The callback
    // has to consume exactly its value, leaving the cursor before the comma or brace.
    do {
        std::string_view key;
        if (!in.Text(key) || !in.Take(':') || !member(key))
            return false;
    } while (in.Take(','));
    return in.Take('}');
}

bool Real(Cursor &in, double &value)
{
    Number number;
    if (!in.Read(number))
        return false;
    value = number.Value;
    return true;
}

bool Flag(Cursor &in, bool &flag)
{
    flag = in.Literal("true");
    return flag || in.Literal("false");
}

bool Field(Cursor &in, const ReachFieldInfo &info, double &value)
{
    if (info.Field == ReachField::HasWater) {
        bool yes = false;
        const bool read = Flag(in, yes);
        value = yes ? 1.0 : 0.0;
        return read;
    }
    double number = 0.0;
    return Real(in, number) && FieldFromNumber(info, number, value) == FieldNumberProblem::None;
}

bool Overrides(Cursor &in, ReachOverrides &overrides)
{
    // Indexed by the field's enum value, as the overrides are, so a field given twice is caught
    // even if FindReachField were to accept it under two spellings.
    std::array<bool, kReachFieldCount> seen{};
    return Members(in, [&](std::string_view key) {
        const ReachFieldInfo *info = FindReachField(key);
        if (!info)
            return false;
        const auto slot = static_cast<std::size_t>(info->Field);
        if (seen[slot])
            return false;
        seen[slot] = true;
        double value = 0.0;
        if (!Field(in, *info, value))
            return false;
        overrides[slot] = value;
        return true;
    });
}

// An object of texts, each key's into its place.
template <std::size_t N>
bool TextMembers(Cursor &in, Keys<N> &keys, const std::array<std::string *, N> &texts)
{
    return Members(in, [&](std::string_view key) {
        const std::size_t at = keys.Take(key);
        std::string_view text;
        if (at == N || !in.Text(text))
            return false;
        texts[at]->assign(text);
        return true;
    });
}

// What a project's data held of the keys that depend on the file's version.
struct ProjectKeys {
    bool LineName = false; // a file of one line names it here
    bool Checker = false;
};

// The line name and checker are optional; whether the file's version has them is for the
// caller to say.
bool Project(Cursor &in, ProjectData &project, ProjectKeys &given)
{
    Keys<5> keys{{"Project", "Author", "Date", "LineName", "Checker"}};
    const bool read = TextMembers(
        in, keys,
        {&project.Project, &project.Author, &project.Date, &project.LineName, &project.Checker});
    given = {keys.Seen[3], keys.Seen[4]};
    return read && keys.Seen[0] && keys.Seen[1] && keys.Seen[2];
}

bool OptionalReal(Cursor &in, std::optional<double> &value)
{
    double number = 0.0;
    if (!Real(in, number))
        return false;
    value = number;
    return true;
}

// The reach's own levels and their mark are optional; whether the file's version may hold them is
// for the caller to say, told by `levels`.
bool ManholeFrom(Cursor &in, Manhole &manhole, bool &levels)
{
    Keys<8> keys{{"Name", "Chainage", "GroundLevel", "BottomLevel", "Overrides", kStartBottomKey,
                  kEndBottomKey, kInvertLevelsKey}};
    double *reals[] = {&manhole.Chainage, &manhole.GroundLevel, &manhole.BottomLevel};
    const bool read = Members(in, [&](std::string_view key) {
        const std::size_t at = keys.Take(key);
        std::string_view name;
        switch (at) {
        case 0:
            if (!in.Text(name))
                return false;
            manhole.Name.assign(name);
            return true;
        case 1:
        case 2:
        case 3:
            return Real(in, *reals[at - 1]);
        case 4:
            return Overrides(in, manhole.Overrides);
        case 5:
            levels = true;
            return OptionalReal(in, manhole.StartBottom);
        case 6:
            levels = true;
            return OptionalReal(in, manhole.EndBottom);
        case 7:
            levels = true;
            return Flag(in, manhole.InvertLevels);
        default:
            return false;
        }
    });
    return read && keys.Seen[0] && keys.Seen[1] && keys.Seen[2] && keys.Seen[3];
}

bool Manholes(Cursor &in, std::vector<Manhole> &manholes, bool &levels)
{
    if (!in.Take('['))
        return false;
    manholes.reserve(in.ManholesAhead());
    if (in.Take(']'))
        return true;
    do {
        if (!in.Next('{'))
            return false;
        manholes.emplace_back();
        if (!ManholeFrom(in, manholes.back(), levels))
            return false;
    } while (in.Take(','));
    return in.Take(']');
}

bool Defaults(Cursor &in, ReachDesign &design)
{
    ReachOverrides defaults;
    if (!Overrides(in, defaults))
        return false;
    design = Resolve(ReachDesign{}, defaults);
    return true;
}

bool Link(Cursor &in, std::optional<LineLink> &link)
{
    Keys<2> keys{{"Line", "Manhole"}};
    link.emplace();
    return TextMembers(in, keys, {&link->Line, &link->Manhole}) && keys.All();
}

bool LineFrom(Cursor &in, SewerLine &line, bool &levels)
{
    Keys<5> keys{{"Name", "Defaults", "From", "Into", "Manholes"}};
    const bool read = Members(in, [&](std::string_view key) {
        std::string_view name;
        switch (keys.Take(key)) {
        case 0:
            if (!in.Text(name))
                return false;
            line.Project.LineName.assign(name);
            return true;
        case 1:
            line.OwnDefaults = true;
            return Defaults(in, line.Defaults);
        case 2:
            return Link(in, line.From);
        case 3:
            return Link(in, line.Into);
        case 4:
            return Manholes(in, line.Manholes, levels);
        default:
            return false;
        }
    });
    return read && keys.Seen[0] && keys.Seen[4];
}

// Each line reserves for every manhole still ahead; all but the last let go of what they did not
// fill, which costs one move of theirs.
bool Lines(Cursor &in, std::vector<SewerLine> &lines, bool &levels)
{
    if (!in.Take('['))
        return false;
    if (in.Take(']'))
        return true;
    do {
        if (!in.Next('{'))
            return false;
        if (!lines.empty())
            lines.back().Manholes.shrink_to_fit();
        lines.emplace_back();
        if (!LineFrom(in, lines.back(), levels))
            return false;
    } while (in.Take(','));
    return in.Take(']');
}

bool Version(Cursor &in, double &version)
{
    Number number;
    if (!in.Read(number) || !number.Integer)
        return false;
    version = number.Value;
    return version >= 1 && version <= kProjectVersion;
}

// The root as read, before it is known which version's shape it has.
struct Root {
    double Version = 0.0;
    ProjectKeys Given;
    SewerLine Shared; // the project data and defaults; a file of one line's manholes
    std::vector<SewerLine> Lines;
    bool Levels = false; // some manhole gives its reach's own levels
};

// The keys the version has: a file of one line its manholes, named in the project data; a
// project its lines.
bool ShapeOfVersion(const Root &root, bool manholes, bool lines)
{
    if (root.Version >= kProjectVersion)
        return lines && !manholes && !root.Given.LineName;
    return manholes && !lines && root.Given.LineName &&
           (!root.Given.Checker || root.Version >= kCheckerVersion) &&
           (!root.Levels || root.Version >= kReachLevelsVersion);
}

bool ReadRoot(Cursor &in, Root &root)
{
    Keys<6> keys{{"Format", "Version", "Project", "Defaults", "Manholes", "Lines"}};
    return Members(in,
                   [&](std::string_view key) {
                       std::string_view format;
                       switch (keys.Take(key)) {
                       case 0:
                           return in.Text(format) && format == kLineFileFormat;
                       case 1:
                           return Version(in, root.Version);
                       case 2:
                           return Project(in, root.Shared.Project, root.Given);
                       case 3:
                           return Defaults(in, root.Shared.Defaults);
                       case 4:
                           return Manholes(in, root.Shared.Manholes, root.Levels);
                       case 5:
                           return Lines(in, root.Lines, root.Levels);
                       default:
                           return false;
                       }
                   }) &&
           keys.Seen[0] && keys.Seen[1] && keys.Seen[2] && keys.Seen[3] &&
           ShapeOfVersion(root, keys.Seen[4], keys.Seen[5]);
}

} // namespace

// The value is written even when a problem is returned, so callers must look at the result first.
// For a whole field 2.5 gives NotWhole.
FieldNumberProblem FieldFromNumber(const ReachFieldInfo &info, double number, double &value)
{
    value = number;
    if (info.Whole) {
        if (number != std::trunc(number))
            return FieldNumberProblem::NotWhole;
        if (std::fabs(number) > kLargestWholeField)
            return FieldNumberProblem::WholeOutOfRange;
        return FieldNumberProblem::None;
    }
    if (!HeldAsFloat(info.Field))
        return FieldNumberProblem::None;
    // Held as a float like the design it overrides, so that it reads back as it was written.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        return FieldNumberProblem::OutOfRange;
    // 0.1 becomes about 0.100000001 here. The range test has to come first, as converting a double
    // beyond float's range is undefined.
    value = static_cast<float>(number);
    return FieldNumberProblem::None;
}

std::optional<SewerProject> ReadPlainProjectJson(std::string_view text)
{
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    Cursor in(text);
    Root root;
    if (!ReadRoot(in, root) || !in.AtEnd())
        return std::nullopt;
    if (root.Version < kProjectVersion)
        return ProjectOfLine(std::move(root.Shared));
    SewerProject project;
    project.Project = std::move(root.Shared.Project);
    project.Defaults = root.Shared.Defaults;
    project.Lines = std::move(root.Lines);
    return project;
}

} // namespace sewer
