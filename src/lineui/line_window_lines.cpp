// The line window's project: the list of its lines beside the tables, the menu that adds,
// renames, removes and moves them, and the line's own defaults. Each change is one undo step.
#include "line/line.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_window.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>

using namespace sewer;

namespace
{

// The list's tooltip for a line: where it starts and ends in other lines, and whether that
// manhole is still there (a row removed since).
QString LinksText(const SewerProject &project, const SewerLine &line)
{
    QStringList parts;
    const auto describe = [&](const QString &end, const LineLink &link) {
        QString text =
            QStringLiteral(u"%1 w studni %2 linii %3")
                .arg(end, QString::fromStdString(link.Manhole), QString::fromStdString(link.Line));
        if (!LineDocument::FindManhole(project, link))
            text += QStringLiteral(u" (nie ma tam takiej studni)");
        return text;
    };
    if (line.From)
        parts << describe(QStringLiteral(u"Początek"), *line.From);
    if (line.Into)
        parts << describe(QStringLiteral(u"Koniec"), *line.Into);
    if (line.OwnDefaults)
        parts << QStringLiteral(u"Własne wartości domyślne");
    return parts.join(u'\n');
}

} // namespace

QWidget *LineWindow::BuildLinesPane(QWidget *tables)
{
    m_lines = new QListWidget;
    m_lines->setObjectName(QStringLiteral(u"LinesList"));
    m_lines->setAccessibleName(QStringLiteral(u"Linie"));
    // F2 and a double click rename the line in place.
    m_lines->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(m_lines, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_doc->ShowLine(static_cast<std::size_t>(row));
    });
    // After the editor has closed: the rename rebuilds the views the editor sits in.
    connect(m_lines, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        QMetaObject::invokeMethod(
            this, [this, row = m_lines->row(item), name = item->text()] { RenameLine(row, name); },
            Qt::QueuedConnection);
    });
    connect(m_doc, &LineDocument::LinesChanged, this, &LineWindow::RefreshLines);
    // A manhole another line names may have been renamed or removed.
    connect(m_doc, &LineDocument::CellsChanged, this, &LineWindow::RefreshLines);
    connect(m_doc, &LineDocument::RowsRemoved, this, &LineWindow::RefreshLines);
    connect(m_doc, &LineDocument::RowsInserted, this, &LineWindow::RefreshLines);

    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral(u"linesSplitter"));
    split->addWidget(m_lines);
    split->addWidget(tables);
    split->setStretchFactor(1, 1);
    split->setSizes({140, 800});
    split->handle(1)->setAccessibleName(QStringLiteral(u"Podział: linie i tabele"));
    return split;
}

void LineWindow::BuildLinesMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral(u"&Linia"));
    menu->setObjectName(QStringLiteral(u"linesMenu"));
    const auto add = [&](const char16_t *text, const char *name, auto slot) {
        QAction *action = menu->addAction(QString::fromUtf16(text), this, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add(u"&Dodaj linię", "addLineAction", [this] { m_doc->AddLine(); });
    add(u"Zmień &nazwę…", "renameLineAction", [this] {
        m_lines->setFocus();
        m_lines->editItem(m_lines->currentItem());
    });
    m_removeLine = add(u"&Usuń linię", "removeLineAction", [this] { AskRemoveLine(); });
    m_moveUp = add(u"Przenieś w &górę", "moveLineUpAction",
                   [this] { m_doc->MoveLine(m_doc->ShownLine(), -1); });
    m_moveDown = add(u"Przenieś w d&ół", "moveLineDownAction",
                     [this] { m_doc->MoveLine(m_doc->ShownLine(), +1); });
    menu->addSeparator();
    m_ownDefaults = add(u"&Własne wartości domyślne linii", "ownDefaultsAction",
                        [this](bool own) { m_doc->SetOwnDefaults(own); });
    m_ownDefaults->setCheckable(true);
    add(u"Właściwości &linii…", "lineEndsAction", [this] {
        if (const auto ends = LineModals().lineEnds(this, m_doc->Project(), m_doc->ShownLine()))
            m_doc->SetLinks(ends->From, ends->Into);
    });
    m_ownDefaults->setToolTip(QStringLiteral(u"Linia ma własne dane gruntu i rury; bez tego "
                                             u"panel zmienia wartości domyślne całego projektu"));
}

void LineWindow::AskRemoveLine()
{
    if (!m_doc->RemoveLine(m_doc->ShownLine()))
        statusBar()->showMessage(QStringLiteral(u"Projekt musi mieć choć jedną linię"), 5000);
}

// The items follow the project: names, the one shown, and what each is linked to.
void LineWindow::RefreshLines()
{
    const auto &lines = m_doc->Project().Lines;
    const QSignalBlocker block(m_lines);
    while (m_lines->count() > static_cast<int>(lines.size()))
        delete m_lines->takeItem(m_lines->count() - 1);
    while (m_lines->count() < static_cast<int>(lines.size())) {
        auto *item = new QListWidgetItem(m_lines);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QListWidgetItem *item = m_lines->item(static_cast<int>(i));
        item->setText(QString::fromStdString(lines[i].Project.LineName));
        item->setToolTip(LinksText(m_doc->Project(), lines[i]));
    }
    const auto shown = static_cast<int>(m_doc->ShownLine());
    m_lines->setCurrentRow(shown);
    m_removeLine->setEnabled(lines.size() > 1);
    m_moveUp->setEnabled(shown > 0);
    m_moveDown->setEnabled(shown + 1 < static_cast<int>(lines.size()));
    m_ownDefaults->setChecked(m_doc->Line().OwnDefaults);
    UpdateSummary();
}

void LineWindow::RenameLine(int row, const QString &name)
{
    if (row < 0 || row >= static_cast<int>(m_doc->Project().Lines.size()))
        return;
    const QString refusal = m_doc->RenameLine(static_cast<std::size_t>(row), name);
    if (!refusal.isEmpty()) {
        ShowLineError(this, refusal);
        RefreshLines();
    }
}
