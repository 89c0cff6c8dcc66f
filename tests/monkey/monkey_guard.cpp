/*
 * Prints one line to stderr with the action and seed when a run dies or stalls. The signal handler
 * and a polling thread both read the action number the test loop stores in g_monkeyAction and
 * report through WriteWhere. The line is built in a stack buffer and sent with write, because a
 * signal handler may neither allocate nor use stdio.
 */
#include "monkey_guard.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

std::atomic<long> g_monkeyAction{-1};

namespace
{

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// An action that takes this long is taken for a hang.
constexpr auto kHangAfter = std::chrono::seconds(60);

std::atomic<unsigned> g_seed{0};
std::atomic<const char *> g_seedVariable{"OBL_MONKEY_SEED"};

// Appends the decimal digits of value; safe inside a signal handler.
char *AppendNumber(char *out, unsigned long value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

char *AppendText(char *out, const char *text)
{
    while (*text != '\0')
        *out++ = *text++;
    return out;
}

void WriteWhere(const char *what)
{
    // The appenders do not look for the end, so longer texts must still fit; with OBL_MONKEY_SEED
    // and the largest numbers the line stays under 120 characters.
    char line[160];
    char *end = AppendText(line, "monkey: ");
    end = AppendText(end, what);
    end = AppendText(end, " at action ");
    const long action = g_monkeyAction.load();
    end = action < 0 ? AppendText(end, "-") : AppendNumber(end, static_cast<unsigned long>(action));
    end = AppendText(end, ", seed ");
    end = AppendNumber(end, g_seed.load());
    end = AppendText(end, " (rerun with ");
    end = AppendText(end, g_seedVariable.load());
    end = AppendText(end, " set to it)\n");
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, line, static_cast<size_t>(end - line));
}

extern "C" void OnFatalSignal(int signal)
{
    WriteWhere("fatal signal");
    // With the default action back, raising again ends the process by the original signal instead
    // of re-entering this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WatchForHang(const std::stop_token &stop)
{
    long last = g_monkeyAction.load();
    auto since = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long now = g_monkeyAction.load();
        if (now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > kHangAfter) {
            WriteWhere("no progress for 60 s");
            // This raises SIGABRT, so OnFatalSignal adds its own line after this one.
            std::abort();
        }
    }
}

} // namespace

CrashReport::CrashReport(unsigned seed, const char *seedVariable) : m_hangWatch(WatchForHang)
{
    g_seed = seed;
    g_seedVariable = seedVariable;
    for (int signal : kSignals)
        std::signal(signal, OnFatalSignal);
}

CrashReport::~CrashReport()
{
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    // The thread's destructor then joins it, waiting out at most the current 200 ms sleep.
    m_hangWatch.request_stop();
}
