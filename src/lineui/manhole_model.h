#pragma once
// The manhole table as a model over the document: one row per manhole, its four own columns, the
// own levels and the overrides of the reach that starts there. Edits go to the document as typed
// texts.

#include <QAbstractTableModel>
#include <QString>

class LineDocument;

class ManholeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ManholeModel(LineDocument &doc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant DisplayText(const QModelIndex &index) const;
    bool ShowsWhatIsUsed(int row, int column) const;
    QString InvertNote(int row, int column) const;
    bool StartsFailingReach(int row) const;
    LineDocument &m_doc;
    bool m_reshaping = false;
};
