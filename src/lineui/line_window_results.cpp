// The line window's results page: the table sorted by any column, the filter to the failing
// reaches above it, and columns as wide as what they hold.
#include "lineui/line_document.h"
#include "lineui/line_window.h"
#include "lineui/results_filter.h"
#include "lineui/results_model.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

// Rows measured for a column's width besides the visible ones: a long line stays quick.
constexpr int kMeasuredRows = 200;
// A remark may be a paragraph; the column shows its start and the tooltip the whole.
constexpr int kWidestColumnChars = 60;

} // namespace

QWidget *LineWindow::BuildResultsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_onlyFailing = new QCheckBox(QStringLiteral(u"&Tylko przekroczenia"));
    m_onlyFailing->setObjectName(QStringLiteral(u"onlyFailing"));
    m_onlyFailing->setAccessibleName(QStringLiteral(u"Tylko odcinki z przekroczeniem"));
    layout->addWidget(m_onlyFailing);
    layout->addWidget(m_resultsView);
    connect(m_onlyFailing, &QCheckBox::toggled, m_resultsFilter, &ResultsFilter::SetOnlyFailing);

    m_resultsView->verticalHeader()->setResizeContentsPrecision(kMeasuredRows);
    m_resultsView->horizontalHeader()->setStretchLastSection(true);
    m_resultsView->setSortingEnabled(true);
    m_resultsView->sortByColumn(ResultsModel::Reach, Qt::AscendingOrder);
    connect(m_doc, &LineDocument::ResultsChanged, this, &LineWindow::FitResultsColumns);
    m_resultsUnfitted = true;
    m_resultsView->installEventFilter(this);
    return page;
}

bool LineWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_resultsView && event->type() == QEvent::Show && m_resultsUnfitted)
        FitResultsColumns(0, static_cast<int>(m_doc->Results().size()) - 1);
    return QMainWindow::eventFilter(watched, event);
}

// Widens a column whose texts do not fit; a column the user made wider stays so. Reaches
// first to last have new texts: when they are a few, only their rows are measured.
void LineWindow::FitResultsColumns(int first, int last)
{
    // A hidden page is measured when it is shown: start-up and a long line's opening do not
    // measure a table nobody sees yet.
    if (!m_resultsView->isVisible()) {
        m_resultsUnfitted = true;
        return;
    }
    m_resultsUnfitted = false;
    const bool all = first <= 0 && last + 1 >= static_cast<int>(m_doc->Results().size());
    const int widest = m_resultsView->fontMetrics().averageCharWidth() * kWidestColumnChars;
    // QTableView hides the measures that QAbstractItemView offers.
    const QAbstractItemView *view = m_resultsView;
    QHeaderView *header = m_resultsView->horizontalHeader();
    for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
        int measured = 0;
        if (all)
            measured = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
        for (int reach = first; !all && reach <= last; ++reach) {
            const QModelIndex shown =
                m_resultsFilter->mapFromSource(m_results->index(reach, column));
            if (shown.isValid())
                measured = std::max(measured, view->sizeHintForIndex(shown).width() +
                                                  (m_resultsView->showGrid() ? 1 : 0));
        }
        const int wanted = std::min(widest, measured);
        if (wanted > m_resultsView->columnWidth(column))
            m_resultsView->setColumnWidth(column, wanted);
    }
}

std::optional<std::size_t> LineWindow::ReachOfResultsRow(int row) const
{
    const QModelIndex source = m_resultsFilter->mapToSource(m_resultsFilter->index(row, 0));
    if (!source.isValid())
        return std::nullopt;
    return static_cast<std::size_t>(source.row());
}
