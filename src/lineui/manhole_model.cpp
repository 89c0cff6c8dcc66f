#include "lineui/manhole_model.h"

#include "lineui/line_document.h"
#include "lineui/line_palette.h"

#include <QFont>
#include <algorithm>

using namespace sewer;

ManholeModel::ManholeModel(LineDocument &doc, QObject *parent)
    : QAbstractTableModel(parent), m_doc(doc)
{
    // The row before shows the level its reach ends at, which may be this row's.
    connect(&doc, &LineDocument::CellsChanged, this, [this](int first, int last) {
        emit dataChanged(index(std::max(0, first - 1), 0), index(last, kColumnCount - 1));
    });
    connect(&doc, &LineDocument::RowsAboutToBeInserted, this,
            [this](int row, int count) { beginInsertRows({}, row, row + count - 1); });
    connect(&doc, &LineDocument::RowsInserted, this, [this] { endInsertRows(); });
    connect(&doc, &LineDocument::RowsAboutToBeRemoved, this,
            [this](int row, int count) { beginRemoveRows({}, row, row + count - 1); });
    connect(&doc, &LineDocument::RowsRemoved, this, [this] { endRemoveRows(); });
    connect(&doc, &LineDocument::AboutToReset, this, [this] { beginResetModel(); });
    connect(&doc, &LineDocument::ResetDone, this, [this] { endResetModel(); });
    // An edit fails or clears reaches beside the cells it touched. Rows being inserted, removed
    // or reset are repainted whole when that ends.
    for (const auto begin :
         {&LineDocument::RowsAboutToBeInserted, &LineDocument::RowsAboutToBeRemoved})
        connect(&doc, begin, this, [this] { m_reshaping = true; });
    for (const auto end :
         {&LineDocument::RowsInserted, &LineDocument::RowsRemoved, &LineDocument::ResetDone})
        connect(&doc, end, this, [this] { m_reshaping = false; });
    connect(&doc, &LineDocument::AboutToReset, this, [this] { m_reshaping = true; });
    // Reach i starts at row i.
    connect(&doc, &LineDocument::ResultsChanged, this, [this](int first, int last) {
        if (!m_reshaping && first <= last)
            emit dataChanged(index(first, kNameColumn), index(last, kNameColumn),
                             {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
    });
}

// The reach from this manhole to the next fails a check.
bool ManholeModel::StartsFailingReach(int row) const
{
    // The last manhole starts no reach, so there may be fewer results than rows: with 4 results,
    // row 4 is out of range and counts as not failing.
    const auto &results = m_doc.Results();
    return row >= 0 && static_cast<std::size_t>(row) < results.size() &&
           results[static_cast<std::size_t>(row)].Fails();
}

int ManholeModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : m_doc.RowCount();
}

int ManholeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

// Whether the cell shows, in grey, what the line uses in its place: the line's default for an
// override, the manhole's level for a reach's own.
bool ManholeModel::ShowsWhatIsUsed(int row, int column) const
{
    if (!IsOverrideColumn(column) && !IsReachLevelColumn(column))
        return false;
    const CellState state = m_doc.Cell(row, column);
    return !state.Unreadable && !state.Value;
}

// An empty override or reach level shows what is used instead, so the table reads as checked.
QVariant ManholeModel::DisplayText(const QModelIndex &index) const
{
    const int row = index.row(), column = index.column();
    if (!ShowsWhatIsUsed(row, column))
        return CellText(column, m_doc.Cell(row, column));
    if (row + 1 >= m_doc.RowCount())
        return {};
    const SewerLine &line = m_doc.Line();
    if (IsReachLevelColumn(column)) {
        const ReachBottoms bottoms = ReachBottomLevels(line, static_cast<std::size_t>(row));
        return CellText(
            column, {{}, column == kStartBottomColumn ? bottoms.Start : bottoms.End, false, {}});
    }
    return CellText(column, {{}, FieldValue(line.Defaults, FieldOfColumn(column)), false, {}});
}

// The reach's mark of levels that are inverts, where the designer looks at its levels.
QString ManholeModel::InvertNote(int row, int column) const
{
    if (column != kNameColumn && !IsReachLevelColumn(column))
        return {};
    if (!m_doc.Line().Manholes[static_cast<std::size_t>(row)].InvertLevels)
        return {};
    return QStringLiteral(u"\nGrubość ścianki nieznana: rzędne odcinka do następnej studni są "
                          u"rzędnymi wewnętrznego dna rury");
}

QVariant ManholeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(index);
    case Qt::EditRole:
        return CellText(column, m_doc.Cell(row, column));
    case Qt::ToolTipRole: {
        const CellState state = m_doc.Cell(row, column);
        if (state.Unreadable)
            return QStringLiteral(u"Nie można odczytać: %1").arg(state.Reason);
        if (IsOverrideColumn(column) && !state.Value)
            return QStringLiteral(u"Wartość domyślna linii");
        if (IsReachLevelColumn(column) && !state.Value)
            return QStringLiteral(u"Rzędna dna studni") + InvertNote(row, column);
        return ColumnDescription(column) + InvertNote(row, column);
    }
    case Qt::BackgroundRole:
        if (m_doc.Cell(row, column).Unreadable)
            return LineColours::BadCell;
        return {};
    case Qt::ForegroundRole:
        if (ShowsWhatIsUsed(row, column))
            return LineColours::NotComputed;
        return {};
    // The name of a failing reach's first manhole carries the results' red mark.
    case Qt::DecorationRole:
        if (column == kNameColumn && StartsFailingReach(row))
            return LineColours::Failing;
        return {};
    case Qt::AccessibleDescriptionRole:
        if (column == kNameColumn && StartsFailingReach(row))
            return QStringLiteral(u"odcinek do następnej studni z przekroczeniem");
        return {};
    case Qt::TextAlignmentRole:
        if (column == kNameColumn || !ColumnChoices(column).empty())
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool ManholeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // No dataChanged is emitted here, as the document's CellsChanged brings it. The result is true
    // whatever the text was; text that cannot be read shows up later as an unreadable cell.
    m_doc.EditCell(index.row(), index.column(), value.toString());
    return true;
}

QVariant ManholeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings count from 1, matching the row numbers in the window's messages.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole)
        return ColumnTitle(section);
    if (role == Qt::ToolTipRole)
        return ColumnDescription(section);
    return {};
}

Qt::ItemFlags ManholeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
