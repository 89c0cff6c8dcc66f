#pragma once
// The monkey: the real main window, shown headless, driven by a long seeded random sequence of
// user actions (typing into fields, dragging and stepping track bars, choosing list items, the
// ring stiffness dialog, printing cancelled), and checked after every action against what its
// field texts alone say it must show.
//
// OBL_MONKEY_SEED sets the seed, OBL_MONKEY_ACTIONS the number of actions; OBL_MONKEY_TRACE=1
// prints every action as it runs. A failure names the seed and the action.

#include "fixture.h"
#include "monkey_texts.h"
#include "monkey_window.h"

#include <deque>
#include <memory>
#include <random>
#include <string>

class TrackBar;

class MonkeyTest : public WindowTest
{
protected:
    // Whether an action must leave results computed from the fields it leaves.
    enum class Recalc {
        Must,    // every such action ends with a recalculation
        IfMoved, // when the track bar it acts on ends elsewhere
        May,     // it may leave the results as they were
    };

    struct Action {
        std::string text; // what the user did, for the failure report
        Recalc recalc = Recalc::May;
        // The track bar the action moves (depths index) and its position once the focus had
        // moved: leaving another field may have moved it already.
        std::optional<std::pair<std::size_t, int>> bar;
    };

    // What the checks compare with: the panel before the action and what it should then have been.
    struct Before {
        ResultView shown;
        std::optional<ExpectedResults> expected;
        int printDialogs = 0;
        int dialogOpenings = 0;
    };

    struct Stats {
        int resultsChecked = 0; // results equal those computed from the fields
        int resultsKept = 0;    // an action that need not recalculate left them as they were
        int resultsFrozen = 0;  // a field without a number (or an error) kept them
        int depthsChecked = 0;  // every depth rule held
        int depthsExcused = 0;  // a rule broken since an action that stopped on an error
        int dataErrors = 0;
        int errorBoxes = 0;
        int dialogs = 0;
    };

    void SetUp() override;
    void TearDown() override;

    // One action and the checks after it.
    void Step();
    std::string Report(int index) const;

    // monkey_actions.cpp
    void Begin(const std::string &text, Recalc recalc)
    {
        m_action.text = text;
        m_action.recalc = recalc;
    }
    void Perform();
    void TypeAction();
    void DragAction();
    void KeyStepAction();
    void PageClickAction();
    void PickAction();
    void FocusKeyAction();
    void DrukujAction();
    void TypeInto(EditField *field, const QString &text);
    void ClickToFocus(QWidget *widget, QPoint at = {});
    void NoteStep();
    void NoteBar(std::size_t index);
    void FinishTyping(EditField *field);
    void PickItem(QComboBox *combo, int index);
    std::vector<EditField *> VisibleInputs() const;
    std::vector<TrackBar *> VisibleBars() const;
    FieldKind KindOf(const EditField *field) const;
    int DepthIndex(const EditField *field) const;
    int PairIndex(const TrackBar *bar) const;
    void ExpectTypedDepth(std::size_t index);

    // monkey_dialog.cpp
    void DriveDialog(TForm2 &dialog);
    void DialogStep(TForm2 &dialog);
    void CloseDialog(TForm2 &dialog);
    void RepairDialog(TForm2 &dialog, int attempt);
    void TypeInDialog(EditField *field, const QString &text);
    void DialogKey(TForm2 &dialog, Qt::Key key);

    // monkey_test.cpp
    Before Observe() const;
    void CheckWindows(const Before &before);
    void CheckResults(const Before &before);
    std::string Earlier(const Before &before) const;
    void CheckDepths();
    void CheckStiffnessField(const Before &before);
    void UpdateKeptTexts();
    void Fault(const std::string &what, const std::string &detail);
    void RecordBox(QMessageBox::Icon icon, const QString &title, const QString &text);
    bool ErrorBoxShown() const;

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <class T> T Choose(const std::vector<T> &items)
    {
        return items.at(static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1)));
    }

    unsigned m_seed = 0;
    int m_count = 0;
    bool m_trace = false;
    std::mt19937 m_rng;
    std::unique_ptr<WindowView> m_view;
    Action m_action;
    std::vector<std::string> m_faults;
    std::deque<std::string> m_recent; // the last actions, for the failure report
    KeptTexts m_kept;
    std::optional<std::pair<int, QString>> m_typedDepth; // depth field index, normalised text
    // The results due after each step within the action (the focus moved off a field, which runs
    // its check; a track bar step; a step in the dialog): any of them may have been the last
    // recalculation that succeeded.
    std::vector<ExpectedResults> m_due;
    // Where a typed depth or a key step must leave a track bar: depths index and position.
    std::optional<std::pair<std::size_t, int>> m_settles;
    bool m_depthsExcused = false; // a depth rule broken since a handler stopped on an error
    bool m_esnRed = false;        // a type without catalogue SN was chosen and no SN derived since
    bool m_dialogComputed = false;
    Stats m_stats;
};
