// The line window's table edits: paste from a spreadsheet, clear cells, add and remove manholes.
#include "lineui/line_document.h"
#include "lineui/line_window.h"
#include "widgets/gridview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <set>

void LineWindow::Paste()
{
    PasteBlock(QGuiApplication::clipboard()->text());
}

// Pasting starts at the current cell, or at row 0, column 0 when no cell is current. The document
// does the parsing; an empty result means it took nothing, and only the status bar changes.
void LineWindow::PasteBlock(const QString &block)
{
    const QModelIndex current = m_manholeView->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    const auto pasted = m_doc->PasteBlock(row, column, block);
    if (!pasted) {
        statusBar()->showMessage(QStringLiteral(u"Schowek nie zawiera tabeli do wklejenia"));
        return;
    }
    QString note = QStringLiteral(u"Wklejono tabelę");
    if (pasted->HeadingSkipped)
        note += QStringLiteral(u"; pominięto wiersz nagłówka");
    if (pasted->LeftOut > 0)
        note +=
            QStringLiteral(u"; pominięto komórki poza ostatnią kolumną: %1").arg(pasted->LeftOut);
    // Rows count from 0 and a negative row means that no cell is unreadable, so row 4 is told to
    // the user as 5.
    if (const int badRow = m_doc->FirstUnreadable().first; badRow >= 0)
        note += QStringLiteral(u"; nieczytelne komórki są zaznaczone (pierwsza w wierszu %1)")
                    .arg(badRow + 1);
    statusBar()->showMessage(note);
}

void LineWindow::ClearCells(const QModelIndexList &cells)
{
    std::vector<std::pair<int, int>> places;
    for (const QModelIndex &cell : cells)
        places.emplace_back(cell.row(), cell.column());
    // The count returned is of cells that could not be cleared, so the message appears only when
    // it is above zero.
    if (m_doc->ClearCells(places) > 0)
        statusBar()->showMessage(QStringLiteral(u"Nazwy, pikietażu i rzędnych studni nie można "
                                                u"wyczyścić: nie mają wartości domyślnej"),
                                 5000);
}

void LineWindow::AddManhole()
{
    const QModelIndex current = m_manholeView->currentIndex();
    // The new manhole goes below the current one: with row 2 current it becomes row 3. With none
    // current it goes after the last, which in an empty table is row 0.
    const int row = current.isValid() ? current.row() + 1 : m_doc->RowCount();
    m_doc->InsertManhole(row);
    // The model has an index for the new row only once the insertion has gone through, so the
    // selection must come second.
    m_manholeView->selectionModel()->setCurrentIndex(m_manholeView->model()->index(row, 0),
                                                     QItemSelectionModel::ClearAndSelect);
}

// Removes the wholly selected rows, or else the current one; a block of rows is one undo step.
void LineWindow::RemoveManhole()
{
    // The set keeps the rows sorted and free of duplicates, which the first, last and size
    // arithmetic below relies on.
    std::set<int> rows;
    for (const QModelIndex &index : m_manholeView->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() && m_manholeView->currentIndex().isValid())
        rows.insert(m_manholeView->currentIndex().row());
    if (rows.empty())
        return;
    const int first = *rows.begin();
    const int last = *rows.rbegin();
    // RemoveManholes takes a start and a count, so a gap would remove manholes nobody selected.
    // Rows 2, 3 and 5 span 4 but number 3 and are refused; rows 2, 3 and 4 span 3 and pass.
    if (last - first + 1 != static_cast<int>(rows.size())) {
        statusBar()->showMessage(QStringLiteral(u"Zaznacz jeden ciągły blok studni do usunięcia"),
                                 5000);
        return;
    }
    m_doc->RemoveManholes(first, last - first + 1);
}
