#include "lineui/line_columns.h"

#include "engine/tables.h"
#include "lineui/number_text.h"

#include <cmath>
#include <limits>
#include <map>

using namespace sewer;

namespace
{

QString Name(const char *catalogueName)
{
    return QString::fromUtf8(catalogueName).trimmed();
}

template <class Table> std::vector<Choice> CatalogueChoices(const Table &table)
{
    std::vector<Choice> choices;
    for (std::size_t row = 0; row < table.size(); ++row)
        choices.push_back({static_cast<double>(row), Name(table[row].Name)});
    return choices;
}

std::vector<Choice> TrafficChoices()
{
    std::vector<Choice> choices;
    for (std::size_t row = 0; row < TrafficClassNames.size(); ++row)
        choices.push_back({static_cast<double>(row), Name(TrafficClassNames[row])});
    return choices;
}

std::vector<Choice> CompactionChoices()
{
    std::vector<Choice> choices;
    for (const CompactionModulus &row : CompactionModuli)
        choices.push_back({static_cast<double>(row.Compaction), QString::number(row.Compaction)});
    return choices;
}

std::map<int, std::vector<Choice>> BuildChoices()
{
    std::map<int, std::vector<Choice>> choices;
    const auto soils = CatalogueChoices(SoilTypes);
    choices[ColumnOfField(ReachField::Layers)] = {
        {1, QStringLiteral(u"1")}, {2, QStringLiteral(u"2")}, {3, QStringLiteral(u"3")}};
    choices[ColumnOfField(ReachField::SoilType1)] = soils;
    choices[ColumnOfField(ReachField::SoilType2)] = soils;
    choices[ColumnOfField(ReachField::SoilType3)] = soils;
    choices[ColumnOfField(ReachField::HasWater)] = {{0, QStringLiteral(u"nie")},
                                                    {1, QStringLiteral(u"tak")}};
    choices[ColumnOfField(ReachField::InstallationType)] = CatalogueChoices(InstallationTypes);
    choices[ColumnOfField(ReachField::BeddingType)] = CatalogueChoices(BeddingTypes);
    choices[ColumnOfField(ReachField::Compaction)] = CompactionChoices();
    choices[ColumnOfField(ReachField::TrafficClass)] = TrafficChoices();
    choices[ColumnOfField(ReachField::PipeType)] = CatalogueChoices(PipeTypes);
    return choices;
}

const std::vector<Choice> kNoChoices;

CellState Unreadable(const QString &text, const QString &reason)
{
    return {text, std::nullopt, true, reason};
}

// A text for a column with fixed values: one of the shown names, or a value of the set as a
// number (what the files and the batch tool's tables hold).
CellState ReadChoice(const std::vector<Choice> &choices, const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const Choice &choice : choices)
        if (choice.Text.compare(trimmed, Qt::CaseInsensitive) == 0)
            return {{}, choice.Value, false, {}};
    const ReadValue number = ReadDecimal(trimmed);
    if (number.Value)
        for (const Choice &choice : choices)
            if (choice.Value == *number.Value)
                return {{}, choice.Value, false, {}};
    return Unreadable(text,
                      QStringLiteral(u"„%1” nie jest żadną z możliwych wartości").arg(trimmed));
}

// An override the line holds as a float: it is read and shown as that float, which is what a
// file keeps, so a typed 18,3 stays 18,3 after a save and typing it again changes nothing.
bool HoldsFloat(int column)
{
    return IsOverrideColumn(column) && HeldAsFloat(FieldOfColumn(column));
}

} // namespace

ReachField FieldOfColumn(int column)
{
    return static_cast<ReachField>(column - kFirstOverrideColumn);
}

int ColumnOfField(ReachField field)
{
    return kFirstOverrideColumn + static_cast<int>(field);
}

bool IsOverrideColumn(int column)
{
    return column >= kFirstOverrideColumn && column < kColumnCount;
}

bool IsReachLevelColumn(int column)
{
    return column == kStartBottomColumn || column == kEndBottomColumn;
}

QString ColumnTitle(int column)
{
    if (IsOverrideColumn(column))
        return QString::fromUtf8(Info(FieldOfColumn(column)).TitlePl);
    if (IsReachLevelColumn(column))
        return QString::fromUtf8(kReachBottomTitlesPl[column - kStartBottomColumn]);
    return QString::fromUtf8(kManholeTitlesPl[column]);
}

QString ColumnDescription(int column)
{
    switch (column) {
    case kNameColumn:
        return QStringLiteral(u"Nazwa studni");
    case kChainageColumn:
        return QStringLiteral(u"Pikietaż studni, rosnący z kierunkiem przepływu");
    case kGroundColumn:
        return QStringLiteral(u"Rzędna terenu przy studni");
    case kBottomColumn:
        return QStringLiteral(u"Rzędna zewnętrznego dna rury przy studni, najniższa w studni");
    case kStartBottomColumn:
        return QStringLiteral(u"Własna rzędna dna odcinka do następnej studni przy tej studni "
                              u"(np. studnia kaskadowa); puste pole: rzędna dna studni");
    case kEndBottomColumn:
        return QStringLiteral(u"Własna rzędna dna odcinka przy następnej studni (np. wlot "
                              u"powyżej dna studni); puste pole: rzędna dna tamtej studni");
    default:
        return QString::fromUtf8(Info(FieldOfColumn(column)).NamePl) +
               QStringLiteral(
                   u" na odcinku do następnej studni; puste pole: wartość domyślna linii");
    }
}

const std::vector<Choice> &ColumnChoices(int column)
{
    static const std::map<int, std::vector<Choice>> choices = BuildChoices();
    const auto found = choices.find(column);
    return found == choices.end() ? kNoChoices : found->second;
}

CellState ReadCell(int column, const QString &text)
{
    if (column == kNameColumn)
        return {text.trimmed(), std::nullopt, false, {}};
    if ((IsOverrideColumn(column) || IsReachLevelColumn(column)) && text.trimmed().isEmpty())
        return {};
    const std::vector<Choice> &choices = ColumnChoices(column);
    if (!choices.empty())
        return ReadChoice(choices, text);
    const ReadValue number = ReadDecimal(text);
    if (!number.Value)
        return Unreadable(text, number.Reason);
    if (!HoldsFloat(column))
        return {{}, number.Value, false, {}};
    // Beyond a float the line could not keep it, nor a file give it back.
    if (std::fabs(*number.Value) > std::numeric_limits<float>::max())
        return Unreadable(text, QStringLiteral(u"liczba poza zakresem"));
    return {{}, static_cast<float>(*number.Value), false, {}};
}

bool IsHeadingRow(int column, const QStringList &cells)
{
    // Any text is a name; these are the name column's heading in the table and the files.
    static const QStringList nameHeadings{ColumnTitle(kNameColumn), QStringLiteral(u"Nazwa"),
                                          QStringLiteral(u"Name")};
    bool any = false;
    for (int i = 0; i < cells.size() && column + i < kColumnCount; ++i) {
        const QString text = cells[i].trimmed();
        if (text.isEmpty())
            continue;
        any = true;
        const bool heading = column + i == kNameColumn
                                 ? nameHeadings.contains(text, Qt::CaseInsensitive)
                                 : ReadCell(column + i, text).Unreadable;
        if (!heading)
            return false;
    }
    return any;
}

QString CellText(int column, const CellState &state)
{
    if (column == kNameColumn || state.Unreadable)
        return state.Text;
    if (!state.Value)
        return {};
    for (const Choice &choice : ColumnChoices(column))
        if (choice.Value == *state.Value)
            return choice.Text;
    return HoldsFloat(column) ? ExactText(static_cast<float>(*state.Value))
                              : ExactText(*state.Value);
}
