#pragma once
// Tells which run and which action a crash or a hang happened in, since neither reaches the test's
// own failure report: a fatal signal and a run that stops making progress print the seed and the
// action number to stderr before the process ends.

#include <atomic>
#include <chrono>
#include <thread>

// The action under way; -1 before the first.
extern std::atomic<long> g_monkeyAction;

class CrashReport
{
public:
    // `seedVariable` names the environment variable that replays the seed.
    explicit CrashReport(unsigned seed, const char *seedVariable = "OBL_MONKEY_SEED");
    ~CrashReport();
    CrashReport(const CrashReport &) = delete;
    CrashReport &operator=(const CrashReport &) = delete;

private:
    std::jthread m_hangWatch;
};
