#include "lineui/line_window.h"

#include "line/line.h"

#include "linereport/decimal_text.h"
#include "linereport/reach_text.h"
#include "lineui/choice_delegate.h"
#include "lineui/design_panel.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/manhole_model.h"
#include "lineui/profile_widget.h"
#include "lineui/results_filter.h"
#include "lineui/results_model.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <array>

using namespace sewer;

SewerLine StarterLine()
{
    SewerLine line;
    line.Project.LineName = "Kanał K1";
    for (int i = 0; i < 5; ++i) {
        Manhole hole;
        hole.Name = "S" + std::to_string(i + 1);
        hole.Chainage = 50.0 * i;
        hole.GroundLevel = 100.0 - 0.1 * i;
        hole.BottomLevel = 97.5 - 0.15 * i;
        line.Manholes.push_back(hole);
    }
    return line;
}

LineWindow::LineWindow(std::unique_ptr<QSettings> settings, QWidget *parent)
    : QMainWindow(parent),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()),
      m_doc(new LineDocument(this)), m_manholes(new ManholeModel(*m_doc, this)),
      m_results(new ResultsModel(*m_doc, this)), m_resultsFilter(new ResultsFilter(this))
{
    setObjectName(QStringLiteral(u"LineWindow"));
    setAcceptDrops(true);
    BuildFileMenu();
    BuildEditMenu();
    BuildLinesMenu();
    BuildLayout();
    BuildViewMenu();
    BuildHelpMenu();
    connect(&m_doc->Undo(), &QUndoStack::cleanChanged, this, &LineWindow::UpdateTitle);
    connect(m_doc, &LineDocument::ResultsChanged, this, &LineWindow::UpdateSummary);
    connect(m_doc, &LineDocument::ResultsChanged, this, &LineWindow::UpdateTitle);
    m_doc->Reset(StarterLine());
    MarkSaved();
    UpdateTitle();
    UpdateSummary();
    RestoreLayout();
}

LineWindow::~LineWindow()
{
    // An editor still open commits its text as the window goes; nothing may react to it then.
    disconnect(m_doc, nullptr, this, nullptr);
    disconnect(&m_doc->Undo(), nullptr, this, nullptr);
}

void LineWindow::BuildLayout()
{
    m_profile = new ProfileWidget(*m_doc);
    m_design = new DesignPanel(*m_doc);
    auto *designScroll = new QScrollArea;
    designScroll->setObjectName(QStringLiteral(u"designScroll"));
    designScroll->setAccessibleName(QStringLiteral(u"Dane linii"));
    designScroll->setWidget(m_design);
    designScroll->setWidgetResizable(true);
    designScroll->setMinimumWidth(m_design->sizeHint().width() + 24);

    m_manholeView = new GridView;
    m_manholeView->setObjectName(QStringLiteral(u"manholes"));
    m_manholeView->setAccessibleName(QStringLiteral(u"Tabela studni"));
    m_manholeView->setModel(m_manholes);
    m_manholeView->setItemDelegate(new ChoiceDelegate(m_manholeView));
    connect(m_manholeView, &GridView::ClearRequested, this, &LineWindow::ClearCells);
    m_resultsView = new QTableView;
    m_resultsView->setObjectName(QStringLiteral(u"results"));
    m_resultsView->setAccessibleName(QStringLiteral(u"Tabela wyników"));
    m_resultsFilter->setSourceModel(m_results);
    m_resultsView->setModel(m_resultsFilter);
    m_resultsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::array<QTableView *, 2> views{m_manholeView, m_resultsView};
    for (QTableView *view : views) {
        // Fixed row heights keep a 10,000-row table as quick as a short one.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    }
    // Widths from the headings, not from the cells: measuring 10,000 rows would stall.
    for (QTableView *view : views) {
        const QFontMetrics metrics(view->horizontalHeader()->font());
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            view->setColumnWidth(column, std::max(70, metrics.horizontalAdvance(title) + 24));
        }
    }
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral(u"tables"));
    m_tabs->setAccessibleName(QStringLiteral(u"Tabele"));
    m_tabs->addTab(m_manholeView, QStringLiteral(u"Studnie"));
    m_tabs->addTab(BuildResultsPage(), QStringLiteral(u"Wyniki"));
    // Ctrl+PageDown/Up switch the tables as a spreadsheet's sheets, wherever the focus is in them
    // (the tab widget itself answers only Ctrl+Tab).
    for (const auto &[key, step] :
         {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), m_tabs);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, m_tabs, [this, step = step] {
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) %
                                    m_tabs->count());
        });
    }

    auto *right = m_rightSplitter = new QSplitter(Qt::Vertical);
    right->addWidget(m_profile);
    right->addWidget(BuildLinesPane(m_tabs));
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 1);
    auto *main = m_mainSplitter = new QSplitter(Qt::Horizontal);
    main->addWidget(designScroll);
    main->addWidget(right);
    main->setStretchFactor(1, 1);
    setCentralWidget(main);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral(u"summary"));
    m_summary->setAccessibleName(QStringLiteral(u"Podsumowanie linii"));
    statusBar()->addPermanentWidget(m_summary);
    m_projectSummary = new QLabel;
    m_projectSummary->setObjectName(QStringLiteral(u"projectSummary"));
    m_projectSummary->setAccessibleName(QStringLiteral(u"Podsumowanie projektu"));
    statusBar()->addPermanentWidget(m_projectSummary);

    connect(m_profile, &ProfileWidget::ReachClicked, this, &LineWindow::SelectReach);
    connect(m_manholeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() + 1 < m_doc->RowCount())
                    m_profile->SetSelectedReach(static_cast<std::size_t>(current.row()));
                ShowCellNote();
            });
    connect(m_resultsView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_profile->SetSelectedReach(ReachOfResultsRow(current.row()));
            });
    connect(m_doc, &LineDocument::CellsChanged, this, &LineWindow::ShowCellNote);
}

void LineWindow::BuildEditMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral(u"&Edycja"));
    QAction *undo = m_doc->Undo().createUndoAction(this, QStringLiteral(u"Cofnij"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_doc->Undo().createRedoAction(this, QStringLiteral(u"Ponów"));
    // Ctrl+Y and Ctrl+Shift+Z both, each once: a key given twice makes Qt refuse it as
    // ambiguous, and the platform's Redo may already be one of them.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(key))
            redoKeys << key;
    redo->setShortcuts(redoKeys);
    menu->addAction(undo);
    menu->addAction(redo);
    menu->addSeparator();
    QAction *paste =
        menu->addAction(QStringLiteral(u"&Wklej tabelę z arkusza"), this, &LineWindow::Paste);
    paste->setShortcut(QKeySequence::Paste);
    paste->setObjectName(QStringLiteral(u"pasteAction"));
    menu->addAction(QStringLiteral(u"&Dodaj studnię"), this, &LineWindow::AddManhole)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction *remove =
        menu->addAction(QStringLiteral(u"&Usuń studnię"), this, &LineWindow::RemoveManhole);
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    remove->setObjectName(QStringLiteral(u"removeManholeAction"));
}

void LineWindow::BuildHelpMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral(u"Pomo&c"));
    menu->addAction(QStringLiteral(u"&O programie"), this, &LineWindow::About);
}

void LineWindow::About()
{
    LineModals().message(
        this, QMessageBox::Information, QStringLiteral(u"O programie"),
        QStringLiteral(u"Obliczenia – kanał, wersja %1\n\n"
                       u"Sprawdzenie statyczno-wytrzymałościowe ułożonych w gruncie rur "
                       u"kanalizacyjnych z tworzyw sztucznych, dla całej linii od studni do "
                       u"studni.\n\nLicencja MIT.")
            .arg(QCoreApplication::applicationVersion()));
}

void LineWindow::UpdateTitle()
{
    const QString name =
        m_fileName.isEmpty() ? QStringLiteral(u"Nowa linia") : QFileInfo(m_fileName).fileName();
    setWindowTitle(name + QStringLiteral(u"[*] – Obliczenia – kanał"));
    setWindowModified(Modified());
}

// Edits that bring the line back to the saved one (a value typed and typed back) leave nothing
// to save; a cell that cannot be read always does, as it cannot be saved as it stands.
bool LineWindow::Modified() const
{
    return !m_doc->Undo().isClean() &&
           (!m_saved || !(m_doc->Project() == *m_saved) || m_doc->FirstLineUnreadable());
}

void LineWindow::MarkSaved()
{
    m_saved = std::make_unique<SewerProject>(m_doc->Project());
}

QString LineWindow::Summary() const
{
    const auto &results = m_doc->Results();
    const ReachTally tally = Tally(results);
    QString text =
        QStringLiteral(u"Odcinków: %1, z przekroczeniem: %2").arg(tally.Reaches).arg(tally.Failing);
    if (tally.NotComputed > 0)
        text += QStringLiteral(u", nieobliczonych: %1").arg(tally.NotComputed);
    if (tally.WorstReach)
        text += QStringLiteral(u", największe wykorzystanie: %1% (%2)")
                    .arg(DecimalText(tally.Worst * 100.0, 0),
                         ReachName(m_doc->Line(), results[*tally.WorstReach].Index));
    return text;
}

// Short, beside the line's: how many lines, and the reaches of all of them that fail or were
// not computed.
QString LineWindow::ProjectSummary() const
{
    const std::size_t lines = m_doc->Project().Lines.size();
    ReachTally all;
    for (std::size_t line = 0; line < lines; ++line) {
        const ReachTally tally = Tally(m_doc->ResultsOf(line));
        all.Reaches += tally.Reaches;
        all.Failing += tally.Failing;
        all.NotComputed += tally.NotComputed;
    }
    QString text = QStringLiteral(u"Projekt – linii: %1, odcinków: %2, z przekroczeniem: %3")
                       .arg(lines)
                       .arg(all.Reaches)
                       .arg(all.Failing);
    if (all.NotComputed > 0)
        text += QStringLiteral(u", nieobliczonych: %1").arg(all.NotComputed);
    return text;
}

// The project's summary only where there is more than the line to sum up.
void LineWindow::UpdateSummary()
{
    m_summary->setText(Summary());
    const bool several = m_doc->Project().Lines.size() > 1;
    m_projectSummary->setText(several ? ProjectSummary() : QString());
    m_projectSummary->setVisible(several);
}

// The reason of an unreadable cell under the cursor, so it reads without hovering.
void LineWindow::ShowCellNote()
{
    const QModelIndex current = m_manholeView->currentIndex();
    if (!current.isValid() || current.row() >= m_doc->RowCount())
        return;
    const CellState state = m_doc->Cell(current.row(), current.column());
    if (state.Unreadable)
        statusBar()->showMessage(QStringLiteral(u"Komórka „%1” studni %2: %3")
                                     .arg(ColumnTitle(current.column()),
                                          QString::number(current.row() + 1), state.Reason));
    else
        statusBar()->clearMessage();
}

void LineWindow::SelectReach(std::size_t reach)
{
    if (reach >= m_doc->Results().size())
        return;
    const int row = static_cast<int>(reach);
    m_profile->SetSelectedReach(reach);
    m_manholeView->selectRow(row);
    m_manholeView->scrollTo(m_manholes->index(row, 0));
    // A sorted or filtered results table has the reach elsewhere, or not at all.
    const QModelIndex shown = m_resultsFilter->mapFromSource(m_results->index(row, 0));
    if (!shown.isValid()) {
        m_resultsView->clearSelection();
        return;
    }
    m_resultsView->selectRow(shown.row());
    m_resultsView->scrollTo(shown);
}
