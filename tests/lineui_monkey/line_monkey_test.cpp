// The line window's monkey run: a few seeds of random actions, each on a fresh window; a failure
// is shrunk to the shortest action list that still fails and printed with its seed.
//
// OBL_LINE_MONKEY_SEED sets the first seed, OBL_LINE_MONKEY_SEEDS how many seeds follow it,
// OBL_LINE_MONKEY_ACTIONS the actions per seed; OBL_LINE_MONKEY_TRACE=1 prints every action.
#include "line_monkey.h"
#include "monkey_guard.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

constexpr int kDefaultSeed = 1;
constexpr int kDefaultSeeds = 3;
constexpr int kDefaultActions = 150;
// A shrink stops after so many replays, or so long; what it has by then is still a failing list.
constexpr int kShrinkReplays = 200;
constexpr std::chrono::minutes kShrinkTime{10};

int FromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

constexpr std::array<const char *, 21> kKindNames{
    "TypeCell",    "Paste",      "AddManhole",   "DeleteManholes", "ClearCells",     "PanelChoice",
    "PanelNumber", "PanelWater", "PanelProject", "UndoRedo",       "UndoAllRedoAll", "Zoom",
    "Pan",         "ClickReach", "SwitchTab",    "SaveAndReopen",  "Import",         "Export",
    "New",         "SwitchLine", "AddLine"};

struct Failure {
    std::size_t index = 0;           // the failing action
    std::string kind;                // the first fault's kind, which a shrink must keep
    std::vector<std::string> faults; // of the failing action
    std::vector<std::string> done;   // every action as it was done, up to the failing one
};

// Runs the actions on a fresh window; the first action after which a check failed.
std::optional<Failure> Replay(const std::vector<MonkeyAction> &actions, bool trace)
{
    LineMonkey monkey;
    Failure failure;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        g_monkeyAction = static_cast<long>(i);
        failure.faults = monkey.Step(actions[i]);
        failure.done.push_back(monkey.Done());
        // Flushed: a run that dies (or a long shrink that follows) leaves its trace complete.
        if (trace) {
            std::printf("%zu: %s\n", i, monkey.Done().c_str());
            std::fflush(stdout);
        }
        if (!failure.faults.empty()) {
            failure.index = i;
            failure.kind = failure.faults.front().substr(0, failure.faults.front().find(':'));
            return failure;
        }
    }
    return std::nullopt;
}

// Drops chunks of actions, halving the chunk, as long as the list still fails the same way;
// every replay starts from a fresh window.
std::pair<std::vector<MonkeyAction>, Failure> Shrink(std::vector<MonkeyAction> actions,
                                                     Failure failure)
{
    actions.resize(failure.index + 1);
    int replays = 0;
    const auto until = std::chrono::steady_clock::now() + kShrinkTime;
    const auto more = [&] {
        return replays < kShrinkReplays && std::chrono::steady_clock::now() < until;
    };
    for (std::size_t chunk = actions.size() / 2; chunk >= 1 && more(); chunk /= 2) {
        for (std::size_t start = 0; start < actions.size() && more();) {
            std::vector<MonkeyAction> fewer(actions.begin(), actions.begin() + start);
            fewer.insert(fewer.end(), actions.begin() + std::min(start + chunk, actions.size()),
                         actions.end());
            ++replays;
            const std::optional<Failure> again =
                fewer.empty() ? std::nullopt : Replay(fewer, false);
            if (again && again->kind == failure.kind) {
                fewer.resize(again->index + 1);
                actions = std::move(fewer);
                failure = *again;
            } else {
                start += chunk;
            }
        }
    }
    return {actions, failure};
}

std::string Report(unsigned seed, const std::vector<MonkeyAction> &all, const Failure &first)
{
    std::ostringstream out;
    out << "line monkey seed " << seed << ", action " << first.index << ": " << first.done.back()
        << "\n";
    for (const std::string &fault : first.faults)
        out << "  " << fault << "\n";
    // At once: the shrink replays the run many times over, which may take long.
    std::fputs(out.str().c_str(), stdout);
    std::fflush(stdout);
    const auto [actions, failure] = Shrink(all, first);
    out << "shortest failing list found (" << actions.size() << " of " << first.index + 1
        << " actions; kind and seed, then what it did):\n";
    for (std::size_t i = 0; i < actions.size(); ++i)
        out << "  " << kKindNames[static_cast<std::size_t>(actions[i].Kind)] << " "
            << actions[i].Seed << ": " << failure.done[i] << "\n";
    for (const std::string &fault : failure.faults)
        out << "  " << fault << "\n";
    out << "rerun: OBL_LINE_MONKEY_SEED=" << seed << " OBL_LINE_MONKEY_SEEDS=1"
        << " OBL_LINE_MONKEY_ACTIONS=" << first.index + 1
        << " OBL_LINE_MONKEY_TRACE=1 lineui_monkey_tests";
    return out.str();
}

TEST(LineMonkey, RandomUserActionsKeepTheLineWindowConsistent)
{
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(u","))
        << "run the line monkey under LC_ALL=pl_PL.UTF-8 (ctest sets it)";
    const auto first = static_cast<unsigned>(FromEnvironment("OBL_LINE_MONKEY_SEED", kDefaultSeed));
    const int seeds = FromEnvironment("OBL_LINE_MONKEY_SEEDS", kDefaultSeeds);
    const int count = FromEnvironment("OBL_LINE_MONKEY_ACTIONS", kDefaultActions);
    const bool trace = qEnvironmentVariableIntValue("OBL_LINE_MONKEY_TRACE") != 0;
    std::printf("line monkey: seeds %u to %u, %d actions each (OBL_LINE_MONKEY_SEED, "
                "OBL_LINE_MONKEY_SEEDS, OBL_LINE_MONKEY_ACTIONS)\n",
                first, first + static_cast<unsigned>(seeds) - 1, count);
    for (unsigned seed = first; seed < first + static_cast<unsigned>(seeds); ++seed) {
        const CrashReport crashReport(seed, "OBL_LINE_MONKEY_SEED");
        const auto started = std::chrono::steady_clock::now();
        const std::vector<MonkeyAction> actions = MonkeyActions(seed, count);
        const std::optional<Failure> failure = Replay(actions, trace);
        ASSERT_FALSE(failure) << Report(seed, actions, *failure);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::printf("line monkey: seed %u, %d actions in %.1f s (%.0f per second)\n", seed, count,
                    took.count(), count / took.count());
    }
}

} // namespace
