// The line window's table edits: paste from a spreadsheet, add and remove manholes.
#include "lineui/line_document.h"
#include "lineui/line_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStatusBar>
#include <QTableView>
#include <set>

void LineWindow::Paste()
{
    PasteBlock(QGuiApplication::clipboard()->text());
}

void LineWindow::PasteBlock(const QString &block)
{
    const QModelIndex current = m_manholeView->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    if (!m_doc->PasteBlock(row, column, block)) {
        statusBar()->showMessage(QStringLiteral(u"Schowek nie zawiera tabeli do wklejenia"), 5000);
        return;
    }
    const auto [badRow, badColumn] = m_doc->FirstUnreadable();
    if (badRow >= 0)
        statusBar()->showMessage(
            QStringLiteral(u"Wklejono; nieczytelne komórki są zaznaczone (pierwsza: wiersz %1)")
                .arg(badRow + 1));
}

void LineWindow::AddManhole()
{
    const QModelIndex current = m_manholeView->currentIndex();
    const int row = current.isValid() ? current.row() + 1 : m_doc->RowCount();
    m_doc->InsertManhole(row);
    m_manholeView->setCurrentIndex(m_manholeView->model()->index(row, 0));
}

// Removes the selected rows, or the current one; a block of rows is one undo step.
void LineWindow::RemoveManhole()
{
    std::set<int> rows;
    for (const QModelIndex &index : m_manholeView->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && m_manholeView->currentIndex().isValid())
        rows.insert(m_manholeView->currentIndex().row());
    if (rows.empty())
        return;
    const int first = *rows.begin();
    const int last = *rows.rbegin();
    if (last - first + 1 != static_cast<int>(rows.size())) {
        statusBar()->showMessage(QStringLiteral(u"Zaznacz jeden ciągły blok studni do usunięcia"),
                                 5000);
        return;
    }
    m_doc->RemoveManholes(first, last - first + 1);
}
