// The monkey run and the checks after each of its actions.
#include "monkey_fixture.h"
#include "monkey_guard.h"

#include "widgets/trackbar.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace
{

constexpr unsigned kDefaultSeed = 20240611;
constexpr int kDefaultActions = 10000;
constexpr std::size_t kRecentShown = 15;

unsigned SeedFromEnvironment()
{
    bool ok = false;
    const uint value = qEnvironmentVariable("OBL_MONKEY_SEED").toUInt(&ok);
    return ok ? value : kDefaultSeed;
}

int ActionsFromEnvironment()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("OBL_MONKEY_ACTIONS", &ok);
    return ok && value > 0 ? value : kDefaultActions;
}

} // namespace

void MonkeyTest::SetUp()
{
    WindowTest::SetUp();
    m_seed = SeedFromEnvironment();
    m_count = ActionsFromEnvironment();
    m_trace = qEnvironmentVariableIntValue("OBL_MONKEY_TRACE") != 0;
    m_rng.seed(m_seed);
    m_view = std::make_unique<WindowView>(form1.get(), form2);
    Modals().message = [this](QWidget *, QMessageBox::Icon icon, const QString &title,
                              const QString &text) { RecordBox(icon, title, text); };
    answerDialog = [this](TForm2 &dialog) { DriveDialog(dialog); };
    std::printf("monkey: seed %u, %d actions (OBL_MONKEY_SEED, OBL_MONKEY_ACTIONS)\n", m_seed,
                m_count);
}

void MonkeyTest::TearDown()
{
    m_view.reset();
    WindowTest::TearDown();
}

void MonkeyTest::RecordBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    boxes.push_back({icon, title, text});
    (icon == QMessageBox::Critical ? m_stats.errorBoxes : m_stats.dataErrors)++;
    m_action.text += " [box: " + text.section(u'\n', 0, 0).toStdString() + ']';
    const QString fault = BoxFault(icon, title, text, m_view->FieldTexts());
    if (!fault.isEmpty())
        Fault("message box",
              fault.toStdString() + ": " + title.toStdString() + " / " + text.toStdString());
}

bool MonkeyTest::ErrorBoxShown() const
{
    return std::any_of(boxes.begin(), boxes.end(),
                       [](const RecordedBox &box) { return box.icon == QMessageBox::Critical; });
}

void MonkeyTest::Fault(const std::string &what, const std::string &detail)
{
    m_faults.push_back(what + ": " + detail);
}

MonkeyTest::Before MonkeyTest::Observe() const
{
    Before before;
    before.shown = m_view->Shown();
    if (const std::optional<DesignInput> in = m_view->Inputs())
        before.expected = ResultsFor(*in);
    before.printDialogs = printDialogs;
    before.dialogOpenings = dialogOpenings;
    return before;
}

void MonkeyTest::Step()
{
    const Before before = Observe();
    boxes.clear();
    m_faults.clear();
    m_action = {};
    m_typedDepth.reset();
    m_due.clear();
    m_settles.reset();
    Perform();
    QCoreApplication::processEvents(); // paints what the action changed
    if (m_trace)
        std::printf("%ld: %s\n", g_monkeyAction.load(), m_action.text.c_str());
    CheckWindows(before);
    CheckResults(before);
    for (const std::string &fault : m_view->RangeFaults())
        Fault("range", fault);
    UpdateKeptTexts();
    CheckDepths();
    CheckStiffnessField(before);
    m_recent.push_back(m_action.text);
    if (m_recent.size() > kRecentShown)
        m_recent.pop_front();
}

// Nothing is left open: no list, no dialog, no modal window; the main window is active.
void MonkeyTest::CheckWindows(const Before &before)
{
    if (QApplication::activePopupWidget())
        Fault("windows", "a list stays dropped down");
    if (QApplication::activeModalWidget() || form2->isVisible())
        Fault("windows", "a modal window stays open");
    if (QApplication::activeWindow() != form1.get())
        Fault("windows", "the main window is not active");
    // Drukuj recalculates first: a field without a number, or a calculation error, stops it
    // with its error box before the print dialog.
    if (!m_action.text.starts_with("click Drukuj"))
        return;
    const int opened = printDialogs - before.printDialogs;
    if (!ErrorBoxShown() && opened != 1)
        Fault("print", "Drukuj did not open the print dialog once");
    if (!m_view->Inputs() && opened != 0)
        Fault("print", "Drukuj printed beside a field without a number");
}

// With numbers in every field the recalculation reads, the panel shows what the calculation
// gives for them, unless the action may leave results as they were (a typed depth that keeps its
// track bar, the modulus, the focus moved on) and it did. Otherwise the panel stays as it was.
// "As it was" also allows the results due before the action or after one of its steps: a check or
// a track bar step that recalculated may have been the last to succeed.
void MonkeyTest::CheckResults(const Before &before)
{
    const ResultView shown = m_view->Shown();
    const bool asBefore =
        shown == before.shown || (before.expected && shown == ViewOf(*before.expected)) ||
        std::any_of(m_due.begin(), m_due.end(),
                    [&shown](const ExpectedResults &due) { return shown == ViewOf(due); });
    const std::optional<DesignInput> in = m_view->Inputs();
    const std::optional<ExpectedResults> now = in ? ResultsFor(*in) : std::nullopt;
    if (!now) {
        if (asBefore)
            m_stats.resultsFrozen++;
        else
            Fault("results", "changed although no calculation can succeed: " + Describe(shown) +
                                 Earlier(before));
        return;
    }
    const ResultView expected = ViewOf(*now);
    if (shown == expected) {
        m_stats.resultsChecked++;
        return;
    }
    const bool moved = m_action.bar && m_view->depths.at(m_action.bar->first).bar->Position() !=
                                           m_action.bar->second;
    const bool mustRecalc =
        m_action.recalc == Recalc::Must || (m_action.recalc == Recalc::IfMoved && moved);
    if (!mustRecalc && asBefore) {
        m_stats.resultsKept++;
        return;
    }
    Fault("results",
          "shown " + Describe(shown) + "\n    expected " + Describe(expected) + Earlier(before));
}

std::string MonkeyTest::Earlier(const Before &before) const
{
    std::string text = "\n    shown before " + Describe(before.shown);
    if (before.expected)
        text += "\n    due before " + Describe(ViewOf(*before.expected));
    for (const ExpectedResults &due : m_due)
        text += "\n    due within the action " + Describe(ViewOf(due));
    return text;
}

// A typed depth that the program did not rewrite stays allowed in its field until it does.
void MonkeyTest::UpdateKeptTexts()
{
    for (std::size_t i = 0; i < m_kept.size(); ++i)
        if (m_kept.at(i) && m_view->depths.at(i).field->text() != *m_kept.at(i))
            m_kept.at(i).reset();
    if (!m_typedDepth)
        return;
    const auto index = static_cast<std::size_t>(m_typedDepth->first);
    if (m_view->depths.at(index).field->text() == m_typedDepth->second)
        m_kept.at(index) = m_typedDepth->second;
}

// A handler that stops on an error leaves the depth controls part way: a track bar moved without
// its field and line, or a layer-count change stopped after its first track bar. Later handlers
// then clamp against those positions, so until every rule holds again the depth controls are
// excused as a whole.
void MonkeyTest::CheckDepths()
{
    const std::map<std::string, std::string> faults = m_view->DepthFaults(m_kept);
    const bool excused = ErrorBoxShown() || m_depthsExcused;
    if (!excused)
        for (const auto &[rule, detail] : faults)
            Fault(rule, detail);
    if (!excused && m_settles) {
        const DepthPair &pair = m_view->depths.at(m_settles->first);
        if (pair.bar->Position() != m_settles->second)
            Fault(std::string(pair.name) + " position", std::to_string(pair.bar->Position()) +
                                                            " instead of " +
                                                            std::to_string(m_settles->second));
    }
    m_depthsExcused = excused && !faults.empty();
    (faults.empty() ? m_stats.depthsChecked : m_stats.depthsExcused)++;
}

// Esn turns red when a type without catalogue SN is chosen and black only when the dialog derives
// an SN; such a type always opens the dialog.
void MonkeyTest::CheckStiffnessField(const Before &before)
{
    const bool opened = dialogOpenings != before.dialogOpenings;
    if (opened)
        m_esnRed = !m_dialogComputed;
    const bool pickedType = m_action.text.starts_with("pick Crura");
    if (pickedType && !opened && m_view->Esn->text() == u"0,00")
        Fault("dialog", "a pipe type without SN did not open the dialog");
    const bool red = m_view->Esn->TextColor() == QColor(255, 0, 0);
    if (red != m_esnRed)
        Fault("Esn colour", red ? "red" : "not red");
}

std::string MonkeyTest::Report(int index) const
{
    std::ostringstream out;
    out << "monkey seed " << m_seed << ", action " << index << ": " << m_action.text << '\n';
    for (const std::string &fault : m_faults)
        out << "  " << fault << '\n';
    out << "  depths: " << m_view->DescribeDepths() << '\n';
    out << "the actions up to it:\n";
    for (const std::string &action : m_recent)
        out << "  " << action << '\n';
    out << "rerun: OBL_MONKEY_SEED=" << m_seed << " OBL_MONKEY_ACTIONS=" << index + 1
        << " OBL_MONKEY_TRACE=1 monkey_tests";
    return out.str();
}

TEST_F(MonkeyTest, RandomUserActionsKeepTheWindowConsistent)
{
    const CrashReport crashReport(m_seed);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < m_count; ++i) {
        g_monkeyAction = i;
        Step();
        ASSERT_TRUE(m_faults.empty()) << Report(i);
        ASSERT_FALSE(HasFailure()) << Report(i);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("monkey: %d actions in %.1f s; results equal to the calculation after %d, kept by "
                "an action that need not recalculate after %d, frozen by a field without a "
                "number after %d; depth rules all held after %d, excused after %d; %d data "
                "errors, %d error boxes, %d stiffness dialogs\n",
                m_count, took.count(), m_stats.resultsChecked, m_stats.resultsKept,
                m_stats.resultsFrozen, m_stats.depthsChecked, m_stats.depthsExcused,
                m_stats.dataErrors, m_stats.errorBoxes, m_stats.dialogs);
}
