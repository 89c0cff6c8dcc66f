#pragma once
// The line window's monkey: a fresh window on a copy of the example line, driven by real key and
// mouse events, one action at a time, and checked after each. An action is its kind and a seed;
// what it does in detail (the cell, the text, the answer to a question) is drawn from that seed
// against the window as it stands, so any subset of a run's actions can be replayed on a fresh
// window to shrink a failure.

#include "line/line.h"
#include "lineui/line_columns.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"

#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class LineWindow;
class ProfileWidget;
class QAbstractItemModel;
class QTableView;
class QWidget;

enum class MonkeyKind {
    TypeCell,
    Paste,
    AddManhole,
    DeleteManholes,
    ClearCells,
    PanelChoice,
    PanelNumber,
    PanelWater,
    PanelProject,
    UndoRedo,
    UndoAllRedoAll,
    Zoom,
    Pan,
    ClickReach,
    SwitchTab,
    SaveAndReopen,
    Import,
    Export,
    New,
    SwitchLine,
    AddLine,
};

struct MonkeyAction {
    MonkeyKind Kind;
    std::uint32_t Seed;
};

// A run's actions, drawn from its seed.
std::vector<MonkeyAction> MonkeyActions(unsigned seed, int count);

// The document as the undo stack must give it back: every line's file text with its links, and
// every line's unreadable cells.
struct DocState {
    std::string Json;
    std::vector<std::vector<RowUnreadable>> Unreadable;
    bool operator==(const DocState &) const = default;
};

class LineMonkey
{
public:
    LineMonkey();
    ~LineMonkey();
    LineMonkey(const LineMonkey &) = delete;
    LineMonkey &operator=(const LineMonkey &) = delete;

    // Performs the action and checks the window; the faults found, empty when all held.
    std::vector<std::string> Step(const MonkeyAction &action);
    // What the last action did, in words.
    const std::string &Done() const { return m_done; }

private:
    // line_monkey_actions.cpp
    MonkeyKind Effective(MonkeyKind kind) const;
    void Perform(MonkeyKind kind);
    void TypeCell();
    void Paste();
    void AddManhole();
    void DeleteManholes();
    void ClearCells();
    void PanelChoice();
    void PanelNumber();
    void PanelWater();
    void PanelProject();
    void UndoRedo();
    void UndoAllRedoAll();
    void Zoom();
    void Pan();
    void ClickReach();
    void SwitchTab();
    void SaveAndReopen();
    void Import();
    void Export();
    void New();
    void SwitchLine();
    void AddLine();
    void ShowManholes();
    void FocusTable();
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Keys(QKeyCombination key, int times = 1);
    bool Save();
    void Reopen(const QString &path);

    // line_monkey_oracle.cpp
    void Check(MonkeyKind kind);
    void CheckResults();
    void CheckOtherLines();
    void CheckProfile();
    void CheckCells();
    std::optional<double> ShownInstead(int row, int column) const;
    void CheckPanel();
    void CheckTitle();
    void CheckHistory(MonkeyKind kind);
    void CheckScope(MonkeyKind kind);
    void CheckFiles();
    void CheckExportedResults(const std::string &bytes);
    void CheckExportedManholes(const std::string &bytes);
    void Fault(const std::string &what, const std::string &detail);

    bool Activate();
    DocState State() const;
    // Every line's file text, links and own defaults: what the project holds.
    std::string ProjectText() const;
    std::map<QString, QByteArray> Files() const;
    QAbstractItemModel *SourceModel(const char *view) const;
    LineDocument &Doc() const;
    int Rows() const { return Doc().RowCount(); }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    void Note(const std::string &text) { m_done += text; }

    QTemporaryDir m_dir;
    std::unique_ptr<LineWindow> m_window;
    QTableView *m_manholes = nullptr;
    ProfileWidget *m_profile = nullptr;
    std::mt19937 m_rng;
    std::string m_done;
    std::vector<std::string> m_faults;

    // What the seams answer within an action.
    UnsavedAnswer m_unsaved = UnsavedAnswer::Cancel;
    QString m_nextFile;
    std::optional<float> m_stiffness;
    int m_boxes = 0;

    // What the checks compare with.
    DocState m_before;
    std::vector<std::vector<CellState>> m_cellsBefore;
    sewer::SewerLine m_lineBefore;
    sewer::SewerProject m_projectBefore;
    std::map<QString, QByteArray> m_filesBefore;
    int m_indexBefore = 0, m_countBefore = 0;
    bool m_reset = false;                       // the document started over within the action
    std::map<int, DocState> m_history;          // the state at each known undo index
    std::string m_base;                         // the project the undo history starts from
    std::string m_savedJson;                    // the project as last saved, opened or begun
    std::optional<QString> m_mayWrite;          // the one file the action may write
    std::optional<std::pair<int, int>> m_typed; // the cell a TypeCell action edited
    std::optional<CellState> m_typedState;      // what that cell must then hold, when known
    std::pair<int, int> m_pasteAt{-1, -1};      // where a paste began
    int m_lineNumber = 0;                       // names the files the monkey writes
};
