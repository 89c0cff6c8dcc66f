#pragma once
// The results as the table shows them: sorted by any column, and, when asked, only the reaches
// that fail a check. Rows map back to reaches through mapToSource.

#include <QSortFilterProxyModel>

class ResultsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ResultsFilter(QObject *parent = nullptr);

    void SetOnlyFailing(bool only);
    bool OnlyFailing() const { return m_onlyFailing; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_onlyFailing = false;
};
