#pragma once
// A table a person edits as a spreadsheet grid: a click or the arrow keys select, typing
// replaces the cell's text, F2 or a double-click edits it in place, Enter commits and moves
// down, Esc cancels, Ctrl+Home and Ctrl+End go to the first and the last cell; Tab leaves the
// grid, Ctrl+Tab and Ctrl+PageUp/Down are left to the tabs around it. Delete asks the owner to
// clear the selected cells; Ctrl+C copies the selected block as tab-separated lines of the cells'
// edit texts.

#include <QTableView>

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    using QTableView::edit;

    // The selected cells' bounding block, a line per row and a tab between cells; cells of
    // the block that are not selected are left empty.
    QString SelectedBlock() const;

signals:
    // Delete pressed on these cells (the current one when none is selected).
    void ClearRequested(const QModelIndexList &cells);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void MoveDown();
};
