// The manhole and reach tables through the csv library's reader and field writers.
#include "line/line_table.h"
#include "csv/encoding.h"

#include "csv/csv_reader.h"
#include "csv/csv_text.h"
#include "line/depth_band.h"
#include "line/sn_choice.h"
#include "numtext/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>

namespace sewer
{

namespace
{

// The manhole's own columns and its reach's own levels; negative column ids stand for them,
// ReachFields for the rest. From kName on they are required.
enum ManholeColumn { kUnknown = -7, kStartBottom, kEndBottom, kName, kChainage, kGround, kBottom };

struct ColumnName {
    const char *Name;
    int Id;
};

// The window's titles (kManholeTitlesPl) are accepted as well.
constexpr ColumnName kManholeColumns[] = {
    {"Name", kName},
    {"Studnia", kName},
    {"Nazwa", kName},
    {"Chainage", kChainage},
    {"Pikietaz", kChainage},
    {"Pikietaż", kChainage},
    {"GroundLevel", kGround},
    {"RzednaTerenu", kGround},
    {"RzędnaTerenu", kGround},
    {"Rzędna terenu [m n.p.m.]", kGround},
    {"BottomLevel", kBottom},
    {"RzednaDna", kBottom},
    {"RzędnaDna", kBottom},
    {"Rzędna dna [m n.p.m.]", kBottom},
    {kStartBottomKey, kStartBottom},
    {kEndBottomKey, kEndBottom},
};

// The next character of UTF-8 text as a code point, in lower case for the letters a Polish
// header may hold: ASCII, Latin-1, Latin Extended-A (ą, ł, ż, ...) and Greek (γ).
char32_t NextLower(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    char32_t c = byte(at++);
    if (c >= 0xC0 && c < 0xE0 && at < text.size())
        c = ((c & 0x1F) << 6) | (byte(at++) & 0x3F);
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;
    // Latin Extended-A pairs capitals with the code point after them, odd or even by range.
    const bool evenCapitals = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1))
        return c + 1;
    return c;
}

bool SameName(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (NextLower(a, i) != NextLower(b, j))
            return false;
    return i == a.size() && j == b.size();
}

std::optional<int> ColumnId(std::string_view name)
{
    for (const ColumnName &column : kManholeColumns)
        if (SameName(name, column.Name))
            return column.Id;
    for (int id = kName; id <= kBottom; ++id)
        if (SameName(name, kManholeTitlesPl[id - kName]))
            return id;
    for (int id = kStartBottom; id <= kEndBottom; ++id)
        if (SameName(name, kReachBottomTitlesPl[id - kStartBottom]))
            return id;
    for (const ReachFieldInfo &info : ReachFields)
        if (SameName(name, info.Key) || SameName(name, info.TitlePl) || SameName(name, info.NamePl))
            return static_cast<int>(info.Field);
    return std::nullopt;
}

class TableReader
{
public:
    explicit TableReader(std::string_view text) : m_stream(std::string(text)), m_csv(m_stream) {}
    ManholeTableResult Read();

private:
    bool ReadHeader();
    void ReadRow();
    bool Decoded();
    bool ReadCell(int id, std::string_view text, Manhole &manhole);
    bool ReadWhole(const ReachFieldInfo &info, std::string_view text, std::optional<double> &slot);
    bool HoldsNoLineEnd();
    bool ExtraFieldsAreEmpty();
    void Refuse(std::string column, std::string reason, std::string reasonPl);

    std::istringstream m_stream;
    CsvReader m_csv;
    std::vector<std::string> m_names;
    std::vector<int> m_ids;
    std::string m_scratch;
    std::string m_reason;
    std::string m_reasonPl;
    ManholeTableResult m_result;
    std::vector<Manhole> m_manholes;
};

void TableReader::Refuse(std::string column, std::string reason, std::string reasonPl)
{
    const long last = m_csv.LastLine() > m_csv.Line() ? m_csv.LastLine() : 0;
    m_result.Errors.push_back(
        {m_csv.Line(), std::move(column), std::move(reason), std::move(reasonPl), last});
}

// A record in neither encoding the reader knows is refused rather than read with its letters
// replaced.
bool TableReader::Decoded()
{
    if (!m_csv.Undecodable())
        return true;
    Refuse("", "not UTF-8 text, nor Windows-1250", "tekst ani w UTF-8, ani w Windows-1250");
    return false;
}

// A spreadsheet writes empty cells after the last column it was given, in the header and in
// every row; cells there that hold something belong to no column.
bool TableReader::ExtraFieldsAreEmpty()
{
    const std::vector<std::string_view> &fields = m_csv.Fields();
    for (std::size_t i = m_names.size(); i < fields.size(); ++i)
        if (!CsvFieldValue(fields[i], m_scratch).empty())
            return false;
    return true;
}

// A quoted field over several lines is what an opening quote that was never closed leaves: the
// lines it swallowed are rows of their own. No column of the table holds a line end.
bool TableReader::HoldsNoLineEnd()
{
    const std::vector<std::string_view> &fields = m_csv.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find_first_of("\r\n") != std::string_view::npos) {
            Refuse(i < m_names.size() ? m_names[i] : "",
                   "a quoted field runs over these lines, where no line end belongs: is a quote "
                   "left open?",
                   "pole w cudzysłowie obejmuje te wiersze, a w tej kolumnie nie może być końca "
                   "wiersza: czy cudzysłów nie został zamknięty?");
            return false;
        }
    return true;
}

bool TableReader::ReadHeader()
{
    if (!m_csv.Next()) {
        Refuse("", "no header row", "brak wiersza nagłówka");
        return false;
    }
    m_result.Dialect = m_csv.Dialect();
    if (m_csv.TooLong() || m_csv.Unterminated()) {
        Refuse("", "not a readable header row", "nieczytelny wiersz nagłówka");
        return false;
    }
    if (!Decoded() || !HoldsNoLineEnd())
        return false;
    std::vector<std::string_view> fields = m_csv.Fields();
    while (!fields.empty() && CsvFieldValue(fields.back(), m_scratch).empty())
        fields.pop_back();
    std::array<bool, 4> required{};
    for (const std::string_view raw : fields) {
        const std::string name(CsvFieldValue(raw, m_scratch));
        const std::optional<int> id = ColumnId(name);
        if (!id)
            Refuse(name, "unknown column", "nieznana kolumna");
        else if (std::find(m_ids.begin(), m_ids.end(), *id) != m_ids.end())
            Refuse(name, "column given twice", "kolumna podana dwukrotnie");
        else if (*id >= kName && *id < 0)
            required[static_cast<std::size_t>(*id - kName)] = true;
        m_names.push_back(name);
        m_ids.push_back(id.value_or(kUnknown));
    }
    for (const char *name : {"Name", "Chainage", "GroundLevel", "BottomLevel"})
        if (!required[static_cast<std::size_t>(*ColumnId(name) - kName)])
            Refuse(name, "no such column in the header", "brak tej kolumny w nagłówku");
    m_result.HeaderRefused = !m_result.Errors.empty();
    return !m_result.HeaderRefused;
}

bool TableReader::ReadCell(int id, std::string_view raw, Manhole &manhole)
{
    if (id == kName) {
        manhole.Name = CsvTextValue(raw, m_scratch);
        return true;
    }
    const std::string_view text = CsvFieldValue(raw, m_scratch);
    const CsvDialect dialect = m_result.Dialect;
    if (id == kStartBottom || id == kEndBottom) {
        if (text.empty())
            return true; // the manhole's level
        double value = 0.0;
        if (!ReadCsvNumber(text, dialect, value, m_reason))
            return false;
        (id == kStartBottom ? manhole.StartBottom : manhole.EndBottom) = value;
        return true;
    }
    if (id < 0) {
        double &value = id == kChainage ? manhole.Chainage
                        : id == kGround ? manhole.GroundLevel
                                        : manhole.BottomLevel;
        if (!text.empty() && ReadCsvNumber(text, dialect, value, m_reason) && std::isfinite(value))
            return true;
        m_reason = text.empty() ? "missing value" : m_reason;
        return false;
    }
    if (text.empty())
        return true;
    const ReachFieldInfo &info = ReachFields[static_cast<std::size_t>(id)];
    std::optional<double> &slot = manhole.Overrides[static_cast<std::size_t>(id)];
    if (info.Whole)
        return ReadWhole(info, text, slot);
    if (!HeldAsFloat(info.Field)) {
        double value = 0.0;
        if (!ReadCsvNumber(text, dialect, value, m_reason))
            return false;
        slot = value;
    } else {
        float value = 0.0f;
        if (!ReadCsvNumber(text, dialect, value, m_reason))
            return false;
        slot = value;
    }
    return true;
}

// The line file holds whole numbers up to 10^9 as such; a flag is 0 or 1, as the help says.
bool TableReader::ReadWhole(const ReachFieldInfo &info, std::string_view text,
                            std::optional<double> &slot)
{
    int whole = 0;
    if (!ReadCsvWhole(text, whole, m_reason))
        return false;
    if (info.Field == ReachField::HasWater && whole != 0 && whole != 1) {
        m_reason = "'" + std::string(text) + "' is neither 0 (no water) nor 1 (water)";
        m_reasonPl = "dozwolone jest 0 (bez wody) lub 1 (woda), nie " + std::string(text);
        return false;
    }
    if (whole > 1000000000 || whole < -1000000000) {
        m_reason = "'" + std::string(text) + "' is out of range (beyond 10^9)";
        m_reasonPl = "wartość " + std::string(text) + " poza zakresem (ponad 10^9)";
        return false;
    }
    slot = whole;
    return true;
}

void TableReader::ReadRow()
{
    if (m_csv.TooLong())
        return Refuse("", "row too long", "wiersz za długi");
    if (m_csv.Unterminated())
        return Refuse("", "quoted field not closed", "niezamknięty cudzysłów");
    if (!Decoded() || !HoldsNoLineEnd())
        return;
    const std::vector<std::string_view> &fields = m_csv.Fields();
    if (fields.size() < m_names.size() || !ExtraFieldsAreEmpty())
        return Refuse("",
                      std::to_string(fields.size()) + " fields, the header has " +
                          std::to_string(m_names.size()),
                      "pól: " + std::to_string(fields.size()) +
                          ", w nagłówku: " + std::to_string(m_names.size()));
    Manhole manhole;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_reasonPl.clear();
        if (ReadCell(m_ids[i], fields[i], manhole))
            continue;
        if (m_reasonPl.empty())
            m_reasonPl = m_reason == "missing value" ? "brak wartości"
                                                     : "nieprawidłowa wartość (" + m_reason + ")";
        return Refuse(m_names[i], m_reason, m_reasonPl);
    }
    m_manholes.push_back(std::move(manhole));
}

ManholeTableResult TableReader::Read()
{
    if (ReadHeader())
        while (m_csv.Next())
            ReadRow();
    if (m_csv.ReadFailed())
        Refuse("", "cannot read the text", "nie można odczytać tekstu");
    if (const long from = m_csv.Windows1250From())
        m_result.Notices.push_back({from, "", "the text is not UTF-8: read as Windows-1250",
                                    "tekst nie jest w UTF-8: odczytano go jako Windows-1250"});
    if (m_result.Errors.empty())
        m_result.Manholes = std::move(m_manholes);
    return std::move(m_result);
}

void AppendWhole(std::string &line, double value)
{
    line += std::to_string(static_cast<long long>(value));
}

void AppendOverride(std::string &line, const ReachFieldInfo &info, double value, CsvDialect dialect)
{
    if (info.Whole)
        AppendWhole(line, value);
    else if (!HeldAsFloat(info.Field))
        AppendCsvNumber(line, value, dialect);
    else
        AppendCsvNumber(line, static_cast<float>(value), dialect);
}

std::string LineEnd(CsvDialect dialect)
{
    return dialect == kSemicolonDialect ? "\r\n" : "\n";
}

std::string Start(CsvDialect dialect)
{
    return dialect == kSemicolonDialect ? std::string(kUtf8ByteOrderMark) : std::string();
}

// --- the reach table ---

const char *const kCheckNames[] = {"Initial", "LongTerm", "Cohesive", "Loose"};

// The reach table's columns in Polish, in the order of the English ones.
const char *const kReachColumnsPl[] = {"Odcinek",
                                       "Od studni",
                                       "Do studni",
                                       "Długość [m]",
                                       "Zagłębienie pocz. [m]",
                                       "Zagłębienie kon. [m]",
                                       "Przykrycie pocz. [m]",
                                       "Przykrycie kon. [m]",
                                       "Średnica [mm]",
                                       "SN [kPa]",
                                       "Ruch"};
const char *const kCheckColumnsPl[][5] = {
    {"Ugięcie pocz. [%]", "Ugięcie pocz. dop. [%]", "Ugięcie pocz. wykorzystanie",
     "Ugięcie pocz. decyduje", "Ugięcie pocz. przekroczone"},
    {"Ugięcie długotr. [%]", "Ugięcie długotr. dop. [%]", "Ugięcie długotr. wykorzystanie",
     "Ugięcie długotr. decyduje", "Ugięcie długotr. przekroczone"},
    {"Obciążenie [kPa]", "Pmax zwięzłe [kPa]", "Zwięzłe wykorzystanie", "Zwięzłe decyduje",
     "Zwięzłe przekroczone"},
    {"Obciążenie luźne [kPa]", "Pmax luźne [kPa]", "Luźne wykorzystanie", "Luźne decyduje",
     "Luźne przekroczone"}};

// What would pass: the reach's slope, its lightest sufficient SN class and, at each end, the
// band of pipe-bottom levels that pass.
const char *const kRemedyColumns[] = {"Slope",          "SufficientSN",         "StartBottomMin",
                                      "StartBottomMax", "StartBottomIntervals", "EndBottomMin",
                                      "EndBottomMax",   "EndBottomIntervals"};
const char *const kRemedyColumnsPl[] = {"Spadek [‰]",
                                        "SN wystarczające [kPa]",
                                        "Dno min. pocz. [m n.p.m.]",
                                        "Dno maks. pocz. [m n.p.m.]",
                                        "Przedziały dna pocz. [m n.p.m.]",
                                        "Dno min. kon. [m n.p.m.]",
                                        "Dno maks. kon. [m n.p.m.]",
                                        "Przedziały dna kon. [m n.p.m.]"};

void AppendMetres(std::string &line, double value, CsvDialect dialect)
{
    line += FormatFixed(value, 18, 3, dialect.Decimal);
}

void AppendSn(std::string &line, const SnChoice &choice, CsvDialect dialect, bool polish)
{
    switch (choice.Outcome) {
    case SnOutcome::NotComputed:
        return;
    case SnOutcome::Found:
        AppendCsvNumber(line, choice.Lightest, dialect);
        return;
    case SnOutcome::None:
        line += polish ? "brak" : "none";
        return;
    case SnOutcome::NotMonotone:
        line += polish ? "niemonotoniczne" : "not monotone";
        return;
    }
}

// Lowest and highest passing level, then every interval "low..high", joined by '|'.
void AppendBand(std::string &line, const DepthBand &band, CsvDialect dialect, bool polish)
{
    const char sep = dialect.Separator;
    if (!band.Computed) {
        line.append(2, sep);
        return;
    }
    if (band.Intervals.empty()) {
        (line.append(2, sep)) += polish ? "brak" : "none";
        return;
    }
    AppendMetres(line, LevelMetres(band.Intervals.front().Low), dialect);
    line += sep;
    AppendMetres(line, LevelMetres(band.Intervals.back().High), dialect);
    line += sep;
    std::string intervals;
    for (const LevelInterval &interval : band.Intervals) {
        if (!intervals.empty())
            intervals += '|';
        AppendMetres(intervals, LevelMetres(interval.Low), dialect);
        intervals += "..";
        AppendMetres(intervals, LevelMetres(interval.High), dialect);
    }
    AppendCsvField(line, intervals, dialect);
}

void AppendRemedies(std::string &line, const SewerLine &sewer, const ReachResult &r,
                    CsvDialect dialect, bool polish)
{
    const char sep = dialect.Separator;
    line += sep;
    if (r.Length > 0.0)
        AppendMetres(line, r.Slope, dialect);
    line += sep;
    // Rows come one at a time, most of them of the line's one design.
    thread_local SnChoiceCache classes;
    thread_local DepthBandCache bands;
    AppendSn(line, classes.Choose(sewer, r), dialect, polish);
    for (const DepthBand &band : ReachDepthBands(sewer, r, bands)) {
        line += sep;
        AppendBand(line, band, dialect, polish);
    }
}

std::string ReachHeader(CsvDialect dialect, TableWording wording)
{
    const char sep = dialect.Separator;
    std::string line;
    if (wording == TableWording::Polish) {
        for (const char *name : kReachColumnsPl)
            (line += name) += sep;
        for (const auto &check : kCheckColumnsPl)
            for (const char *part : check)
                (line += part) += sep;
        for (const char *name : kRemedyColumnsPl)
            (line += name) += sep;
        return line + "Stan" + sep + "Uwagi" + LineEnd(dialect);
    }
    for (const char *name : {"Reach", "From", "To", "Length", "StartDepth", "EndDepth",
                             "StartCover", "EndCover", "DiameterMm", "SN", "TrafficClass"})
        (line += name) += sep;
    for (const char *check : kCheckNames)
        for (const char *part : {"Value", "Limit", "Utilisation", "End", "Exceeded"})
            ((line += check) += part) += sep;
    for (const char *name : kRemedyColumns)
        (line += name) += sep;
    return line + "Status" + sep + "Notes" + LineEnd(dialect);
}

void AppendCheck(std::string &line, const Check &check, CsvDialect dialect, TableWording wording)
{
    const bool polish = wording == TableWording::Polish;
    const char sep = dialect.Separator;
    line += sep;
    AppendCsvNumber(line, check.Value, dialect);
    line += sep;
    AppendCsvNumber(line, check.Limit, dialect);
    line += sep;
    AppendCsvNumber(line, check.Utilisation, dialect);
    const bool start = check.Governing == ReachEnd::Start;
    ((line += sep) += polish ? (start ? "początek" : "koniec") : (start ? "start" : "end")) += sep;
    line += check.Exceeded ? '1' : '0';
}

const char *Status(const ReachResult &r, TableWording wording)
{
    const bool polish = wording == TableWording::Polish;
    if (!r.Computed)
        return polish ? "nie obliczono" : "not computed";
    if (r.Fails())
        return polish ? "przekroczone" : "exceeded";
    return "ok";
}

void AppendReach(std::string &line, const SewerLine &sewer, const ReachResult &r,
                 CsvDialect dialect, TableWording wording)
{
    const char sep = dialect.Separator;
    (line += std::to_string(r.Index + 1)) += sep;
    AppendCsvField(line, sewer.Manholes[r.Index].Name, dialect);
    line += sep;
    AppendCsvField(line, sewer.Manholes[r.Index + 1].Name, dialect);
    line += sep;
    AppendMetres(line, r.Length, dialect);
    if (r.Computed) {
        for (const EndCase &end : r.Ends)
            (line += sep), AppendMetres(line, end.PipeBottomDepth, dialect);
        for (const EndCase &end : r.Ends)
            (line += sep), AppendMetres(line, end.Cover, dialect);
        const DesignInput &in = r.Ends[0].Input;
        (line += sep), AppendCsvNumber(line, in.DiameterMm, dialect);
        (line += sep), AppendCsvNumber(line, in.SN, dialect);
        (line += sep) += std::to_string(in.TrafficClass);
        for (const Check *check :
             {&r.InitialDeflection, &r.LongTermDeflection, &r.Cohesive, &r.Loose})
            AppendCheck(line, *check, dialect, wording);
    } else {
        line.append(7 + 5 * std::size(kCheckNames), sep);
    }
    AppendRemedies(line, sewer, r, dialect, wording == TableWording::Polish);
    ((line += sep) += Status(r, wording)) += sep;
    AppendCsvField(line, wording == TableWording::Polish ? DescribePl(r) : Describe(r), dialect);
    line += LineEnd(dialect);
}

std::string Where(const LineTableError &e, const char *lineWord, const char *linesWord)
{
    std::string where = e.LastLine > e.Line
                            ? std::string(linesWord) + " " + std::to_string(e.Line) + "-" +
                                  std::to_string(e.LastLine) + ": "
                            : std::string(lineWord) + " " + std::to_string(e.Line) + ": ";
    if (!e.Column.empty())
        where += e.Column + ": ";
    return where;
}

} // namespace

ManholeTableResult ReadManholeTable(std::string_view text)
{
    return TableReader(text).Read();
}

std::string WriteManholeTable(const std::vector<Manhole> &manholes, CsvDialect dialect,
                              TableWording wording)
{
    const bool polish = wording == TableWording::Polish;
    std::vector<const ReachFieldInfo *> used;
    for (const ReachFieldInfo &info : ReachFields)
        for (const Manhole &manhole : manholes)
            if (manhole.Overrides[static_cast<std::size_t>(info.Field)]) {
                used.push_back(&info);
                break;
            }
    const bool levels = std::any_of(manholes.begin(), manholes.end(),
                                    [](const Manhole &m) { return m.StartBottom || m.EndBottom; });
    const char sep = dialect.Separator;
    std::string text = Start(dialect);
    const char *const ownKeys[] = {"Name", "Chainage", "GroundLevel", "BottomLevel"};
    for (std::size_t i = 0; i < std::size(ownKeys); ++i)
        (text += i > 0 ? std::string(1, sep) : std::string()) +=
            polish ? kManholeTitlesPl[i] : ownKeys[i];
    const char *const levelKeys[] = {kStartBottomKey, kEndBottomKey};
    if (levels)
        for (std::size_t i = 0; i < std::size(levelKeys); ++i)
            (text += sep) += polish ? kReachBottomTitlesPl[i] : levelKeys[i];
    for (const ReachFieldInfo *info : used)
        (text += sep) += polish ? info->TitlePl : info->Key;
    text += LineEnd(dialect);
    for (const Manhole &manhole : manholes) {
        AppendCsvField(text, manhole.Name, dialect);
        for (const double value : {manhole.Chainage, manhole.GroundLevel, manhole.BottomLevel})
            (text += sep), AppendCsvNumber(text, value, dialect);
        if (levels)
            for (const std::optional<double> &level : {manhole.StartBottom, manhole.EndBottom}) {
                text += sep;
                if (level)
                    AppendCsvNumber(text, *level, dialect);
            }
        for (const ReachFieldInfo *info : used) {
            text += sep;
            if (const std::optional<double> &value =
                    manhole.Overrides[static_cast<std::size_t>(info->Field)])
                AppendOverride(text, *info, *value, dialect);
        }
        text += LineEnd(dialect);
    }
    return text;
}

std::string WriteReachTable(const SewerLine &line, const std::vector<ReachResult> &results,
                            CsvDialect dialect, TableWording wording)
{
    std::string text = ReachTableStart(dialect, wording);
    for (const ReachResult &r : results)
        AppendReach(text, line, r, dialect, wording);
    return text;
}

std::string AcceptedColumnsPl()
{
    std::string text;
    const auto column = [&](int id, const std::string &title) {
        if (!text.empty())
            text += ", ";
        text += title + " (";
        bool first = true;
        for (const ColumnName &alias : kManholeColumns)
            if (alias.Id == id && title != alias.Name) {
                text += first ? "" : ", ";
                text += alias.Name;
                first = false;
            }
        text += ")";
    };
    for (int id = kName; id <= kBottom; ++id)
        column(id, kManholeTitlesPl[id - kName]);
    for (int id = kStartBottom; id <= kEndBottom; ++id)
        column(id, kReachBottomTitlesPl[id - kStartBottom]);
    for (const ReachFieldInfo &info : ReachFields) {
        text += ", ";
        text += std::string(info.TitlePl) + " (" + info.Key;
        if (std::string_view(info.NamePl) != info.TitlePl)
            (text += ", ") += info.NamePl;
        text += ")";
    }
    return text;
}

std::string ReachTableStart(CsvDialect dialect, TableWording wording)
{
    return Start(dialect) + ReachHeader(dialect, wording);
}

void AppendReachRow(std::string &text, const SewerLine &line, const ReachResult &result,
                    CsvDialect dialect, TableWording wording)
{
    AppendReach(text, line, result, dialect, wording);
}

std::string LineTableError::Message() const
{
    return Where(*this, "line", "lines") + Reason;
}

std::string LineTableError::MessagePl() const
{
    return Where(*this, "wiersz", "wiersze") + ReasonPl;
}

} // namespace sewer
