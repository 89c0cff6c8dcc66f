// The line window's file actions: new, open, save, recent files, table import, results export,
// a file dropped on the window, and the question before unsaved changes would be lost.
#include "lineui/line_document.h"
#include "lineui/line_io.h"
#include "lineui/line_modal.h"
#include "lineui/line_window.h"

#include "line/project_check.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>

namespace
{

const QString kRecentKey = QStringLiteral(u"recentFiles");
const QString kFolderKey = QStringLiteral(u"lastFolder");
constexpr int kRecentCount = 8;

QString LineFilter()
{
    return QStringLiteral(u"Linia kanału (*.json);;Wszystkie pliki (*)");
}

QString LandXmlFilter()
{
    return QStringLiteral(u"LandXML (*.xml);;Wszystkie pliki (*)");
}

QString CsvFilter()
{
    return QStringLiteral(u"Tabela CSV (*.csv *.txt);;Wszystkie pliki (*)");
}

} // namespace

void LineWindow::BuildFileMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral(u"&Plik"));
    menu->addAction(QStringLiteral(u"&Nowy"), this, [this] { NewLine(); })
        ->setShortcut(QKeySequence::New);
    menu->addAction(QStringLiteral(u"&Otwórz…"), this, &LineWindow::AskOpen)
        ->setShortcut(QKeySequence::Open);
    m_recentMenu = menu->addMenu(QStringLiteral(u"Ostatnio otwierane"));
    m_recentMenu->setObjectName(QStringLiteral(u"recentMenu"));
    RefreshRecentMenu();
    menu->addAction(QStringLiteral(u"&Zapisz"), this, [this] { Save(); })
        ->setShortcut(QKeySequence::Save);
    // Spelled out: some platforms bind no key to QKeySequence::SaveAs.
    menu->addAction(QStringLiteral(u"Zapisz &jako…"), this, [this] { SaveAs(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menu->addSeparator();
    menu->addAction(QStringLiteral(u"&Importuj tabelę CSV…"), this, &LineWindow::AskImport)
        ->setObjectName(QStringLiteral(u"importAction"));
    menu->addAction(QStringLiteral(u"Importuj &LandXML…"), this, &LineWindow::AskImportNetwork)
        ->setObjectName(QStringLiteral(u"importLandXmlAction"));
    menu->addAction(QStringLiteral(u"Eksportuj &tabelę studni CSV…"), this,
                    &LineWindow::AskExportManholes)
        ->setObjectName(QStringLiteral(u"exportManholesAction"));
    menu->addAction(QStringLiteral(u"&Eksportuj wyniki CSV…"), this, &LineWindow::AskExportResults)
        ->setObjectName(QStringLiteral(u"exportResultsAction"));
    menu->addSeparator();
    m_printAction = menu->addAction(QStringLiteral(u"&Drukuj…"), this, &LineWindow::Print);
    m_printAction->setShortcut(QKeySequence::Print);
    m_printAction->setObjectName(QStringLiteral(u"printAction"));
    menu->addAction(QStringLiteral(u"Podgląd &wydruku…"), this, &LineWindow::PrintPreview)
        ->setObjectName(QStringLiteral(u"printPreviewAction"));
    m_pdfAction =
        menu->addAction(QStringLiteral(u"Eksport do &PDF…"), this, &LineWindow::AskExportPdf);
    m_pdfAction->setObjectName(QStringLiteral(u"pdfAction"));
    menu->addSeparator();
    menu->addAction(QStringLiteral(u"Za&kończ"), this, &QWidget::close)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// True when the changes may go: there are none, they were saved, or the user lets them go.
bool LineWindow::KeepUnsaved()
{
    if (!Modified())
        return true;
    const QString name =
        m_fileName.isEmpty() ? QStringLiteral(u"Nowa linia") : QFileInfo(m_fileName).fileName();
    switch (LineModals().unsaved(this, QStringLiteral(u"Linia „%1” ma niezapisane zmiany. "
                                                      u"Zapisać je?")
                                           .arg(name))) {
    case UnsavedAnswer::Save:
        return Save();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool LineWindow::NewLine()
{
    if (!KeepUnsaved())
        return false;
    m_fileName.clear();
    m_doc->Reset(StarterLine());
    MarkSaved();
    UpdateTitle();
    return true;
}

void LineWindow::AskOpen()
{
    if (!KeepUnsaved())
        return;
    const QString path = AskFile(QStringLiteral(u"Otwórz linię"), LineFilter(), false);
    if (!path.isEmpty())
        OpenFile(path);
}

// Opens without asking about unsaved changes: callers ask first (the menu, a drop, recent).
bool LineWindow::OpenFile(const QString &path)
{
    LoadedProject loaded = LoadProjectFile(path);
    if (!loaded.Project) {
        // The open project stays as it was.
        ShowLineError(this, loaded.Error);
        return false;
    }
    m_fileName = QFileInfo(path).absoluteFilePath();
    m_doc->Reset(std::move(*loaded.Project));
    MarkSaved();
    RememberFolder(path);
    AddRecent(m_fileName);
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral(u"Otwarto %1").arg(QDir::toNativeSeparators(path)),
                             5000);
    return true;
}

bool LineWindow::Save()
{
    return m_fileName.isEmpty() ? SaveAs() : SaveTo(m_fileName);
}

bool LineWindow::SaveAs()
{
    QString path = AskFile(QStringLiteral(u"Zapisz linię"), LineFilter(), true,
                           SuggestedName(QStringLiteral(u".json")));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(u".json");
    return SaveTo(path);
}

bool LineWindow::SaveTo(const QString &path)
{
    // A cell that cannot be read has no value to write; saving the old one would lose the text.
    if (ShowFirstUnreadable()) {
        const auto [row, column] = m_doc->FirstUnreadable();
        ShowLineError(this, QStringLiteral(u"Nie zapisano: komórka „%1” w wierszu %2 nie jest "
                                           u"poprawną wartością (%3). Popraw ją lub cofnij zmianę.")
                                .arg(ColumnTitle(column), QString::number(row + 1),
                                     m_doc->Cell(row, column).Reason));
        return false;
    }
    const QString error = SaveProjectFile(path, m_doc->Project());
    if (!error.isEmpty()) {
        // The line whose link the file could not hold is shown, for its dialog to set it right.
        if (const auto refused = ProjectFileError(m_doc->Project());
            refused && refused->LinePosition)
            m_doc->ShowLine(refused->LinePosition - 1);
        ShowLineError(this, error);
        return false;
    }
    m_fileName = QFileInfo(path).absoluteFilePath();
    m_doc->Undo().setClean();
    MarkSaved();
    RememberFolder(path);
    AddRecent(m_fileName);
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral(u"Zapisano %1").arg(QDir::toNativeSeparators(path)),
                             5000);
    return true;
}

bool LineWindow::ShowFirstUnreadable()
{
    const auto line = m_doc->FirstLineUnreadable();
    if (line)
        m_doc->ShowLine(*line);
    return line.has_value();
}

void LineWindow::AskImportNetwork()
{
    if (!KeepUnsaved())
        return;
    const QString path = AskFile(QStringLiteral(u"Importuj sieć LandXML"), LandXmlFilter(), false);
    if (!path.isEmpty())
        ImportNetwork(path);
}

// The imported project is new: saving asks where, as its file is not the LandXML one.
bool LineWindow::ImportNetwork(const QString &path)
{
    LoadedProject loaded = ImportNetworkFile(path);
    if (!loaded.Project) {
        ShowLineError(this, loaded.Error);
        return false;
    }
    m_fileName.clear();
    m_doc->Reset(std::move(*loaded.Project));
    // Unsaved: nothing of it is in a project file yet.
    m_saved.reset();
    m_doc->Undo().resetClean();
    RememberFolder(path);
    UpdateTitle();
    LineModals().message(this, QMessageBox::Information, QStringLiteral(u"Import LandXML"),
                         loaded.Report);
    return true;
}

void LineWindow::AskImport()
{
    const QString path = AskFile(QStringLiteral(u"Importuj tabelę studni"), CsvFilter(), false);
    if (!path.isEmpty())
        ImportTable(path);
}

// The table replaces the manholes as one undoable step; the defaults stay.
bool LineWindow::ImportTable(const QString &path)
{
    const LoadedLine loaded = ImportTableFile(path, m_doc->Line());
    if (!loaded.Line) {
        ShowLineError(this, loaded.Error);
        return false;
    }
    m_doc->ReplaceLine(*loaded.Line, QStringLiteral(u"import tabeli"));
    RememberFolder(path);
    // The letters may have been read in another encoding than the one the file was saved in.
    if (!loaded.Notice.isEmpty())
        LineModals().message(this, QMessageBox::Information, QStringLiteral(u"Obliczenia – kanał"),
                             loaded.Notice);
    return true;
}

QString LineWindow::AskCsvToSave(const QString &caption, const QString &nameSuffix)
{
    QString path =
        AskFile(caption, CsvFilter(), true, SuggestedName(nameSuffix + QStringLiteral(u".csv")));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(u".csv");
    return path;
}

void LineWindow::AskExportResults()
{
    const QString path =
        AskCsvToSave(QStringLiteral(u"Eksportuj wyniki"), QStringLiteral(u" – wyniki"));
    if (!path.isEmpty())
        ExportResults(path);
}

void LineWindow::AskExportManholes()
{
    const QString path =
        AskCsvToSave(QStringLiteral(u"Eksportuj tabelę studni"), QStringLiteral(u" – studnie"));
    if (!path.isEmpty())
        ExportManholes(path);
}

bool LineWindow::ExportManholes(const QString &path)
{
    return Exported(path, ExportManholesFile(path, m_doc->Line()),
                    QStringLiteral(u"Zapisano tabelę studni do %1"));
}

bool LineWindow::ExportResults(const QString &path)
{
    return Exported(path, ExportResultsFile(path, m_doc->Line(), m_doc->Results()),
                    QStringLiteral(u"Zapisano wyniki do %1"));
}

// Tells the user how an export to `path` went: the `error`, or `done` with the path.
bool LineWindow::Exported(const QString &path, const QString &error, const QString &done)
{
    if (!error.isEmpty()) {
        ShowLineError(this, error);
        return false;
    }
    RememberFolder(path);
    statusBar()->showMessage(done.arg(QDir::toNativeSeparators(path)), 5000);
    return true;
}

// `suggested`, a file name, is offered in the last folder.
QString LineWindow::AskFile(const QString &caption, const QString &filter, bool save,
                            const QString &suggested)
{
    const QString start = suggested.isEmpty() ? Folder() : QDir(Folder()).filePath(suggested);
    return LineModals().fileName(this, caption, start, filter, save);
}

// The file's name, else the project's of several lines or the line's name, else "linia",
// followed by `suffix`; without the characters a file name cannot hold on any system.
QString LineWindow::SuggestedName(const QString &suffix) const
{
    const auto &project = m_doc->Project();
    const std::string &title = project.Lines.size() > 1 && !project.Project.Project.empty()
                                   ? project.Project.Project
                                   : m_doc->Line().Project.LineName;
    QString name = m_fileName.isEmpty() ? QString::fromStdString(title)
                                        : QFileInfo(m_fileName).completeBaseName();
    static const QString kForbidden = QStringLiteral(u"\\/:*?\"<>|");
    for (QChar &c : name)
        if (kForbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral(u"linia") : name) + suffix;
}

QString LineWindow::Folder() const
{
    return m_settings->value(kFolderKey, QDir::homePath()).toString();
}

// Settings are written only when they change: each write has the settings file rewritten and
// synced to disk from the event loop, which on opening a line came before its first paint.
void LineWindow::RememberFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (m_settings->value(kFolderKey).toString() != folder)
        m_settings->setValue(kFolderKey, folder);
}

void LineWindow::AddRecent(const QString &path)
{
    QStringList recent = m_settings->value(kRecentKey).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentCount)
        recent.removeLast();
    if (recent == m_settings->value(kRecentKey).toStringList())
        return;
    m_settings->setValue(kRecentKey, recent);
    RefreshRecentMenu();
}

void LineWindow::RefreshRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = m_settings->value(kRecentKey).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        m_recentMenu->addAction(
            QStringLiteral(u"&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), this,
            [this, path] {
                if (KeepUnsaved())
                    OpenFile(path);
            });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void LineWindow::closeEvent(QCloseEvent *event)
{
    if (KeepUnsaved()) {
        SaveLayout();
        event->accept();
    } else
        event->ignore();
}

void LineWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void LineWindow::dropEvent(QDropEvent *event)
{
    const QString path = event->mimeData()->urls().front().toLocalFile();
    event->acceptProposedAction();
    if (!KeepUnsaved())
        return;
    if (QFileInfo(path).suffix().compare(u"xml", Qt::CaseInsensitive) == 0)
        ImportNetwork(path);
    else
        OpenFile(path);
}
