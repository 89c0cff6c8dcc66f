#pragma once
// The results table: one row per reach with its length and slope, the covers at both ends, the
// governing load, deflections and admissible loads with their utilisations, the lightest SN class
// that would pass, a status and the remarks (why a reach was not computed). Failing values red.
// SortRole gives what a column sorts by.

#include <QAbstractTableModel>

class LineDocument;

class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Reach,
        Length,
        Slope,
        CoverStart,
        CoverEnd,
        Load,
        Initial,
        InitialUse,
        LongTerm,
        LongTermUse,
        Cohesive,
        CohesiveUse,
        Loose,
        LooseUse,
        SufficientSn,
        Status,
        Notes,
        ColumnCount
    };
    // Numbers as numbers, reaches in flow order, the status by severity.
    static constexpr int SortRole = Qt::UserRole;
    // True for a reach that fails a check.
    static constexpr int FailsRole = Qt::UserRole + 1;

    explicit ResultsModel(LineDocument &doc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant Text(std::size_t reach, int column) const;
    QVariant SortValue(std::size_t reach, int column) const;
    bool Failing(std::size_t reach, int column) const;
    LineDocument &m_doc;
    int m_rows = 0;
};
