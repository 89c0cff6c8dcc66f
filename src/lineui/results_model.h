#pragma once
// The results table: one row per reach with the covers at both ends, the governing load,
// deflections and admissible loads with their utilisations, and a status. Failing values red.

#include <QAbstractTableModel>

class LineDocument;

class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Reach,
        Length,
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
        Status,
        ColumnCount
    };

    explicit ResultsModel(LineDocument &doc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant Text(std::size_t reach, int column) const;
    bool Failing(std::size_t reach, int column) const;
    LineDocument &m_doc;
    int m_rows = 0;
};
