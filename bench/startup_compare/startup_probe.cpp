// Loaded into a Qt Widgets program with LD_PRELOAD, it ends the program at its first painted frame
// and prints "<microseconds since launch> <peak resident memory in KiB> <CPU microseconds>".
// Launch is the time in BENCH_LAUNCH_US (microseconds since the epoch, taken just before the
// program was started); the CPU time, user and system, is the process's own since it began, so
// it holds on a machine that other work keeps busy.
// A main window with a result field EWyn_Gsum counts only once that field holds the first
// results, so for the calculator the figure is start-up to the first results on screen; any other
// window counts at its first frame. Nothing is compiled into the programs themselves.
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

long long MicrosecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The peak resident set size so far (VmHWM), KiB.
long PeakKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

long long CpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micro = [](const timeval &t) {
        return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
    };
    return micro(usage.ru_utime) + micro(usage.ru_stime);
}

[[noreturn]] void ReportAndEnd()
{
    const char *launch = std::getenv("BENCH_LAUNCH_US");
    const long long since = launch ? MicrosecondsSinceEpoch() - std::atoll(launch) : -1;
    std::printf("%lld %ld %lld\n", since, PeakKib(), CpuMicroseconds());
    std::fflush(stdout);
    _exit(0); // the figure is taken; tearing the windows down is not part of it
}

bool ShowsResults(const QWidget *window)
{
    const auto *results = window->findChild<const QLineEdit *>(QStringLiteral("EWyn_Gsum"));
    return !results || !results->text().isEmpty();
}

class FirstFrame : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->isVisible() && ShowsResults(widget->window())) {
            m_seen = true;
            // Once the paint pass this event belongs to is over.
            QTimer::singleShot(0, [] { ReportAndEnd(); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
