#include "widgets/gridview.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // Tab leaves the grid for the next control, so the keyboard reaches the rest of the window.
    setTabKeyNavigation(false);
}

QString GridView::SelectedBlock() const
{
    const QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty())
        return {};
    int top = cells.front().row(), bottom = top;
    int left = cells.front().column(), right = left;
    for (const QModelIndex &cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QString block;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = model()->index(row, column);
            texts << (selectionModel()->isSelected(cell) ? cell.data(Qt::EditRole).toString()
                                                         : QString());
        }
        block += texts.join(u'\t') + u'\n';
    }
    return block;
}

// F2 and a double-click keep the text and put the cursor at its end; typing replaces it.
bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && (trigger == EditKeyPressed || trigger == DoubleClicked))
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->end(false);
    return editing;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(SelectedBlock());
        return;
    }
    // Ctrl+Tab and Ctrl+PageUp/Down belong to the tabs the grid may stand in.
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                        event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (tabKey && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Delete) {
            QModelIndexList cells = selectedIndexes();
            if (cells.isEmpty() && currentIndex().isValid())
                cells << currentIndex();
            emit ClearRequested(cells);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            MoveDown();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Enter in an editor commits with SubmitModelCache; the next row is then ready for typing.
void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        MoveDown();
}

void GridView::MoveDown()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(current.row() + 1, current.column()));
}
