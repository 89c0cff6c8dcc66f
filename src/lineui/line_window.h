#pragma once
// The line window: menus, the defaults panel, the manhole and results tables, the profile, and
// the status bar with the line's summary. One class over several files: layout and menus here,
// file actions in line_window_files.cpp, table edits in line_window_edit.cpp, printing in
// line_window_print.cpp, the results page in line_window_results.cpp, the view menu and the
// remembered size in line_window_view.cpp, the project's lines in line_window_lines.cpp.

#include <QMainWindow>
#include <QModelIndexList>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class DesignPanel;
class GridView;
class LineDocument;
class ManholeModel;
class ProfileWidget;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPrinter;
class QSplitter;
class QTabWidget;
class QTableView;
class ResultsFilter;
class ResultsModel;
namespace sewer
{
struct SewerLine;
struct SewerProject;
} // namespace sewer

class LineWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `settings` keeps the recent files and the last folder; the application's own when null.
    explicit LineWindow(std::unique_ptr<QSettings> settings = {}, QWidget *parent = nullptr);
    ~LineWindow() override;

    LineDocument &Document() { return *m_doc; }
    QString FileName() const { return m_fileName; }

    // File actions; each returns false when it did not happen (cancelled or failed, the user
    // told). Opening or starting anew asks first when there are unsaved changes.
    bool NewLine();
    bool OpenFile(const QString &path);
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString &path);
    bool ImportTable(const QString &path);
    // A LandXML file's pipe networks as a new, unsaved project, its report shown; on failure
    // the open project stays. Does not ask about unsaved changes: callers ask first.
    bool ImportNetwork(const QString &path);
    bool ExportResults(const QString &path);
    bool ExportManholes(const QString &path);
    bool ExportPdf(const QString &path);
    // Prints the report to a printer that is already set up.
    bool PrintReport(QPrinter &printer);

    // Pastes a tab-separated block at the current cell of the manhole table.
    void PasteBlock(const QString &block);
    // Selects a reach in both tables and the profile.
    void SelectReach(std::size_t reach);
    // The summaries the status bar shows: the shown line's, and the project's lines together.
    QString Summary() const;
    QString ProjectSummary() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildLayout();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildHelpMenu();
    void BuildViewMenu();
    void BuildLinesMenu();
    QWidget *BuildLinesPane(QWidget *tables);
    void RefreshLines();
    // A name typed in the list; a name refused is said and the list shows the line's again.
    void RenameLine(int row, const QString &name);
    void AskRemoveLine();
    QWidget *BuildResultsPage();
    void FitResultsColumns(int firstReach, int lastReach);
    std::optional<std::size_t> ReachOfResultsRow(int row) const;
    void RestoreLayout();
    void SaveLayout();
    QString SuggestedName(const QString &suffix) const;
    QString AskCsvToSave(const QString &caption, const QString &nameSuffix);
    bool Exported(const QString &path, const QString &error, const QString &done);
    bool WriteReport(QPrinter &printer, const QString &notDone);
    // The lines the report is to hold: all of a one-line project, else the user's choice;
    // nothing when cancelled.
    bool ChooseReportLines();
    // Shows the first line with a cell that cannot be read; false when there is none.
    bool ShowFirstUnreadable();
    QString ReportTitle() const;
    void UpdateTitle();
    bool Modified() const;
    void MarkSaved();
    void UpdateSummary();
    void ShowCellNote();
    void AddRecent(const QString &path);
    void RefreshRecentMenu();
    QString Folder() const;
    void RememberFolder(const QString &path);
    bool KeepUnsaved();
    QString AskFile(const QString &caption, const QString &filter, bool save,
                    const QString &suggested = {});
    void Print();
    void PrintPreview();
    void AskExportPdf();
    void AskImport();
    void AskImportNetwork();
    void AskExportResults();
    void AskExportManholes();
    void AskOpen();
    void Paste();
    void ClearCells(const QModelIndexList &cells);
    void AddManhole();
    void RemoveManhole();
    void About();

    std::unique_ptr<QSettings> m_settings;
    LineDocument *m_doc;
    ManholeModel *m_manholes;
    ResultsModel *m_results;
    ResultsFilter *m_resultsFilter;
    ProfileWidget *m_profile = nullptr;
    DesignPanel *m_design = nullptr;
    QTabWidget *m_tabs = nullptr;
    GridView *m_manholeView = nullptr;
    QTableView *m_resultsView = nullptr;
    QCheckBox *m_onlyFailing = nullptr;
    QSplitter *m_mainSplitter = nullptr;
    QSplitter *m_rightSplitter = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_projectSummary = nullptr;
    QListWidget *m_lines = nullptr;
    QAction *m_removeLine = nullptr;
    QAction *m_moveUp = nullptr;
    QAction *m_moveDown = nullptr;
    QAction *m_ownDefaults = nullptr;
    QMenu *m_recentMenu = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_pdfAction = nullptr;
    QString m_fileName;
    bool m_resultsUnfitted = false;               // the results changed while their page was hidden
    std::unique_ptr<sewer::SewerProject> m_saved; // as last saved, opened or begun
    std::vector<std::size_t> m_reportLines;       // the lines the next report holds
};

// The window's frame rectangle for a `wanted` size on a screen whose free area is `available`
// (both in logical pixels): no larger than that area, and inside it.
QRect FitWindow(const QSize &wanted, const QRect &available);

// The line a new window starts with: five manholes at 50 m, the single-section window's
// start values as defaults.
sewer::SewerLine StarterLine();
