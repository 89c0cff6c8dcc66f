/*
 * Presents the document's reach results as table rows, keeping no copy of them. Only the row count
 * is held, in m_rows, and it changes inside a model reset so that views follow the line. The role
 * decides who answers in data: Text for display, SortValue for ordering, Failing for red and bold.
 * KindOf ties a value column and its utilisation column to one check. Columns that need a computed
 * reach stay blank and sort lowest without one.
 */
#include "lineui/results_model.h"

#include "linereport/decimal_text.h"
#include "linereport/reach_text.h"
#include "linereport/remedy_text.h"
#include "lineui/line_document.h"
#include "lineui/line_palette.h"

#include <QFont>
#include <limits>
#include <optional>

using namespace sewer;

namespace
{

// Load is left out although it shows the cohesive check's value, so it is not marked red and has
// no limit in its tooltip.
std::optional<CheckKind> KindOf(int column)
{
    switch (column) {
    case ResultsModel::Initial:
    case ResultsModel::InitialUse:
        return CheckKind::InitialDeflection;
    case ResultsModel::LongTerm:
    case ResultsModel::LongTermUse:
        return CheckKind::LongTermDeflection;
    case ResultsModel::Cohesive:
    case ResultsModel::CohesiveUse:
        return CheckKind::Cohesive;
    case ResultsModel::Loose:
    case ResultsModel::LooseUse:
        return CheckKind::Loose;
    default:
        return std::nullopt;
    }
}

// Null for a column without a check; callers that dereference it unchecked have ruled those
// columns out first.
const Check *CheckOf(const ReachResult &r, int column)
{
    const std::optional<CheckKind> kind = KindOf(column);
    return kind ? &CheckOf(r, *kind) : nullptr;
}

bool IsUse(int column)
{
    return column == ResultsModel::InitialUse || column == ResultsModel::LongTermUse ||
           column == ResultsModel::CohesiveUse || column == ResultsModel::LooseUse;
}

// A class by its stiffness; no class above every class, an unsound walk above that, and a reach
// not computed below every number.
double SnSortValue(const SnChoice &choice)
{
    switch (choice.Outcome) {
    case SnOutcome::Found:
        return choice.Lightest;
    case SnOutcome::None:
        return std::numeric_limits<double>::max();
    case SnOutcome::NotMonotone:
        return std::numeric_limits<double>::infinity();
    case SnOutcome::NotComputed:
        break;
    }
    return std::numeric_limits<double>::lowest();
}

} // namespace

ResultsModel::ResultsModel(LineDocument &doc, QObject *parent)
    : QAbstractTableModel(parent), m_doc(doc)
{
    // The reaches an edit touched are checked again; the row count follows the reaches.
    connect(&doc, &LineDocument::ResultsChanged, this, [this](int first, int last) {
        const int rows = static_cast<int>(m_doc.Results().size());
        // A different count resets the whole table, since rows may have shifted. With the same
        // count only rows first to last are refreshed, and a range such as 0 to -1 sends nothing.
        if (rows != m_rows) {
            beginResetModel();
            m_rows = rows;
            endResetModel();
        } else if (first <= last) {
            emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
        }
    });
    m_rows = static_cast<int>(doc.Results().size());
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Columns that make sense without a check are answered first; the rest are blank for a reach that
// was not computed.
QVariant ResultsModel::Text(std::size_t reach, int column) const
{
    const ReachResult &r = m_doc.Results()[reach];
    if (column == Reach)
        return ReachName(m_doc.Line(), reach);
    if (column == Length)
        return DecimalText(r.Length, 2);
    // A reach of no length has no slope, so the cell stays empty.
    if (column == Slope)
        return r.Length > 0.0 ? DecimalText(r.Slope, 2) : QString();
    if (column == SufficientSn)
        return SnChoiceText(m_doc.SufficientSn(reach));
    if (column == Notes)
        return ReachIssueText(r);
    if (column == Status) {
        if (!r.Computed)
            return QStringLiteral(u"nie obliczono");
        return r.Fails() ? QStringLiteral(u"przekroczenie") : QStringLiteral(u"OK");
    }
    if (!r.Computed)
        return {};
    switch (column) {
    case CoverStart:
        return DecimalText(r.Ends[0].Cover, 2);
    case CoverEnd:
        return DecimalText(r.Ends[1].Cover, 2);
    case Load:
        return CheckValueText(r, CheckKind::Cohesive);
    case Initial:
    case LongTerm:
        return CheckValueText(r, *KindOf(column));
    case Cohesive:
    case Loose:
        return CheckLimitText(r, *KindOf(column));
    // Only the four utilisation columns get here, so CheckOf is not null; a new column needs its
    // own case above. 0.85 is shown as 85%.
    default:
        return DecimalText(CheckOf(r, column)->Utilisation * 100.0, 0) + u'%';
    }
}

// Gives numbers instead of the formatted text, because as text 10,00 would sort before 9,00. Notes
// alone sort as text.
QVariant ResultsModel::SortValue(std::size_t reach, int column) const
{
    const ReachResult &r = m_doc.Results()[reach];
    switch (column) {
    case Reach:
        return static_cast<qulonglong>(reach);
    case Length:
        return r.Length;
    case Slope:
        return r.Length > 0.0 ? r.Slope : std::numeric_limits<double>::lowest();
    case SufficientSn:
        return SnSortValue(m_doc.SufficientSn(reach));
    case Status:
        // Ascending order puts passing reaches first, then failing, then those not computed.
        return !r.Computed ? 2 : r.Fails() ? 1 : 0;
    case Notes:
        return ReachIssueText(r);
    default:
        break;
    }
    // Reaches without results sort below every number.
    if (!r.Computed)
        return std::numeric_limits<double>::lowest();
    switch (column) {
    case CoverStart:
        // Braces widen to double without allowing a narrowing, so the column holds the same type
        // as the lowest() given to reaches not computed.
        return double{r.Ends[0].Cover};
    case CoverEnd:
        return double{r.Ends[1].Cover};
    case Load:
        return double{r.Cohesive.Value};
    case Initial:
    case LongTerm:
        return double{CheckOf(r, column)->Value};
    case Cohesive:
    case Loose:
        return double{CheckOf(r, column)->Limit};
    default:
        return double{CheckOf(r, column)->Utilisation};
    }
}

// A reach not computed marks only its status. Otherwise an exceeded check marks both its value and
// its utilisation, and the status is marked whenever the reach fails.
bool ResultsModel::Failing(std::size_t reach, int column) const
{
    const ReachResult &r = m_doc.Results()[reach];
    if (!r.Computed)
        return column == Status;
    if (column == Status)
        return r.Fails();
    const Check *check = CheckOf(r, column);
    return check && check->Exceeded;
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    // Checked against the results themselves, as they can already have shrunk while m_rows still
    // holds the count from before ResultsChanged.
    if (!index.isValid() || index.row() >= static_cast<int>(m_doc.Results().size()))
        return {};
    const auto reach = static_cast<std::size_t>(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Text(reach, column);
    case SortRole:
        return SortValue(reach, column);
    // The same for every column of the row, so ResultsFilter may ask column 0.
    case FailsRole:
        return m_doc.Results()[reach].Fails();
    case Qt::ForegroundRole:
        return Failing(reach, column) ? QVariant(LineColours::Failing) : QVariant();
    case Qt::FontRole:
        if (Failing(reach, column)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole: {
        const ReachResult &r = m_doc.Results()[reach];
        // The reason comes first, as an uncomputed reach has no limits to quote. Value columns
        // then name the limit and the governing end; utilisation columns and those without a check
        // show the summary.
        if (!r.Computed || column == Notes)
            return ReachIssueText(r);
        if (const Check *check = CheckOf(r, column); check && !IsUse(column))
            return QStringLiteral(u"Limit: %1, decyduje %2 odcinka")
                .arg(CheckLimitText(r, *KindOf(column)), check->Governing == ReachEnd::Start
                                                             ? QStringLiteral(u"początek")
                                                             : QStringLiteral(u"koniec"));
        return ReachSummary(m_doc.Line(), r);
    }
    case Qt::TextAlignmentRole:
        return column == Reach || column == Status || column == Notes
                   ? int(Qt::AlignLeft | Qt::AlignVCenter)
                   : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered from 1. Behind ResultsFilter the section is mapped back to the source row,
    // so a reach keeps its number however the table is sorted.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Must follow the order of Column, since the section is the index. The tooltip repeats the
    // title, which helps when a narrow column cuts it.
    static const std::array<const char16_t *, ColumnCount> titles{u"Odcinek",
                                                                  u"Długość [m]",
                                                                  u"Spadek [‰]",
                                                                  u"Przykrycie pocz. [m]",
                                                                  u"Przykrycie kon. [m]",
                                                                  u"Obciążenie [kPa]",
                                                                  u"Ugięcie pocz. [%]",
                                                                  u"Wykorz.",
                                                                  u"Ugięcie długotr. [%]",
                                                                  u"Wykorz.",
                                                                  u"Pmax zwięzłe [kPa]",
                                                                  u"Wykorz.",
                                                                  u"Pmax luźne [kPa]",
                                                                  u"Wykorz.",
                                                                  u"SN wystarczające [kPa]",
                                                                  u"Stan",
                                                                  u"Uwagi"};
    return QString::fromUtf16(titles[static_cast<std::size_t>(section)]);
}
