/*
 * Presents the line document to Qt's views as an editable table with a row for each manhole,
 * holding no cell values of its own. Views read through data(), which asks the document each time,
 * and edits go back to it as text through setData(). The document answers with signals, which the
 * constructor turns into Qt's begin and end calls and dataChanged, so a change made elsewhere,
 * such as a paste, reaches the views the same way. The document's results also feed in, marking
 * the manholes where a failing reach starts.
 */
#include "lineui/manhole_model.h"

#include "lineui/line_document.h"
#include "lineui/line_palette.h"

#include <QFont>

using namespace sewer;

// The document is held by reference and must outlive the model's use. Since rowCount() reads it
// live, it has to send each "about to" signal before its rows change and the matching one after,
// or the views' row counts go wrong.
ManholeModel::ManholeModel(LineDocument &doc, QObject *parent)
    : QAbstractTableModel(parent), m_doc(doc)
{
    connect(&doc, &LineDocument::CellsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
    });
    // Qt wants the first and last row, both included: 2 rows inserted at row 3 are rows 3 to 4.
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
    // Slots run in the order they were connected, so the flag falls only after the end calls above
    // have run.
    for (const auto end :
         {&LineDocument::RowsInserted, &LineDocument::RowsRemoved, &LineDocument::ResetDone})
        connect(&doc, end, this, [this] { m_reshaping = false; });
    connect(&doc, &LineDocument::AboutToReset, this, [this] { m_reshaping = true; });
    // Reach i starts at row i.
    connect(&doc, &LineDocument::ResultsChanged, this, [this](int first, int last) {
        // Between a begin and an end call the views do not yet know the new rows, so dataChanged
        // must not name them. An empty range, such as 0 to -1, is dropped too.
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

// An override left empty shows the line's default in grey, so the table reads as what is used.
QVariant ManholeModel::DisplayText(const QModelIndex &index) const
{
    const CellState state = m_doc.Cell(index.row(), index.column());
    if (IsOverrideColumn(index.column()) && !state.Unreadable && !state.Value) {
        // Overrides belong to the reach that starts at the row. The last row starts none, so no
        // default is shown there: of 5 rows, row 4 stays blank.
        if (index.row() + 1 >= m_doc.RowCount())
            return {};
        const double value = FieldValue(m_doc.Line().Defaults, FieldOfColumn(index.column()));
        // Wrapping the default in a readable cell state lets CellText format it just as it does an
        // entered value.
        return CellText(index.column(), {{}, value, false, {}});
    }
    return CellText(index.column(), state);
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
        // The editor gets the cell's own content, not the grey default; otherwise accepting an
        // untouched editor would store the default as an override.
        return CellText(column, m_doc.Cell(row, column));
    case Qt::ToolTipRole: {
        const CellState state = m_doc.Cell(row, column);
        // This test comes first because an unreadable override may have no value either, and would
        // then be described as using the default.
        if (state.Unreadable)
            return QStringLiteral(u"Nie można odczytać: %1").arg(state.Reason);
        if (IsOverrideColumn(column) && !state.Value)
            return QStringLiteral(u"Wartość domyślna linii");
        return ColumnDescription(column);
    }
    case Qt::BackgroundRole:
        if (m_doc.Cell(row, column).Unreadable)
            return LineColours::BadCell;
        return {};
    case Qt::ForegroundRole:
        // The same condition as in DisplayText, so the grey goes with the default and not with
        // unreadable text.
        if (IsOverrideColumn(column) && !m_doc.Cell(row, column).Value &&
            !m_doc.Cell(row, column).Unreadable)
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
        // Names and columns with a list of choices read as text and align left; the others align
        // right.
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
