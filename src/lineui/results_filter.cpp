#include "lineui/results_filter.h"

#include "lineui/results_model.h"

ResultsFilter::ResultsFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ResultsModel::SortRole);
    // The check is redone after every edit; the order and the filter follow it.
    setDynamicSortFilter(true);
}

void ResultsFilter::SetOnlyFailing(bool only)
{
    if (only == m_onlyFailing)
        return;
    m_onlyFailing = only;
    invalidateRowsFilter();
}

bool ResultsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_onlyFailing)
        return true;
    return sourceModel()->index(sourceRow, 0, sourceParent).data(ResultsModel::FailsRole).toBool();
}
