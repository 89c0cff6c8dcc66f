// How the line window copes with a long line: a line file of 100,000 manholes opened to the
// first paint of the window, with the peak memory it adds per manhole; then on a 10,000-manhole
// line one cell edit with its recalculation and the repaint of the profile and the tables,
// averaged, for an override (one reach) and a level (the reaches on both sides), the latter also
// with the results page shown and sorted. Elapsed and CPU time both, since the machine these run
// on is shared. A timing program, not a test. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
//
// Usage: bench_line_window [manholes to open] [manholes to edit]

#include "falling_line.h"
#include "line/line_file.h"
#include "lineui/line_columns.h"
#include "lineui/line_document.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"
#include "lineui/results_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

using namespace sewer;

namespace
{

constexpr int kEdits = 50;

// Elapsed and CPU time of the process since construction, milliseconds.
class Clock
{
public:
    Clock() { m_elapsed.start(); }
    double Elapsed() const { return static_cast<double>(m_elapsed.nsecsElapsed()) / 1e6; }
    double Cpu() const { return Now() - m_cpu; }

private:
    static double Now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    QElapsedTimer m_elapsed;
    double m_cpu = Now();
};

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak so far.
long StatusKib(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ':', 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

void PaintNow(LineWindow &window)
{
    window.repaint();
    QCoreApplication::processEvents();
}

void MeasureOpen(LineWindow &window, int manholes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(u"line.json"));
    {
        const std::string text = WriteProjectJson(ProjectOfLine(FallingLine(manholes)));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
            std::exit(1);
    }
    const long before = StatusKib("VmRSS");
    const Clock clock;
    if (!window.OpenFile(path))
        std::exit(1);
    PaintNow(window);
    const double elapsed = clock.Elapsed(), cpu = clock.Cpu();
    const long peak = StatusKib("VmHWM");
    std::printf("line file of %d manholes opened to the first paint: %.0f ms elapsed, %.0f ms "
                "CPU; peak memory %.0f MB above the window's, %.2f kB per manhole\n",
                manholes, elapsed, cpu, static_cast<double>(peak - before) / 1024,
                static_cast<double>(peak - before) * 1.024 / manholes);
}

// Mean elapsed and CPU time of one edit of `column` in a middle row, alternating two values.
void MeasureEdits(LineWindow &window, int manholes, int column, const QString &a, const QString &b,
                  const char *what)
{
    auto *profile = window.findChild<ProfileWidget *>();
    auto *tabs = window.findChild<QTabWidget *>();
    auto *table = qobject_cast<QTableView *>(tabs->currentWidget());
    if (!table)
        table = window.findChild<QTableView *>(QStringLiteral(u"results"));
    const Clock clock;
    for (int i = 0; i < kEdits; ++i) {
        window.Document().EditCell(manholes / 2, column, i % 2 ? a : b);
        profile->repaint();
        table->viewport()->repaint();
    }
    std::printf("one edit of %s with recalculation and repaint: %.2f ms elapsed, %.2f ms CPU "
                "(mean of %d)\n",
                what, clock.Elapsed() / kEdits, clock.Cpu() / kEdits, kEdits);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int opened = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int edited = argc > 2 ? std::atoi(argv[2]) : 10000;
    LineWindow window(
        std::make_unique<QSettings>(QStringLiteral(u"/dev/null"), QSettings::IniFormat));
    window.show();
    PaintNow(window);
    MeasureOpen(window, opened);

    const Clock clock;
    window.Document().Reset(FallingLine(edited));
    PaintNow(window);
    std::printf("line of %d manholes set with its first paint: %.0f ms elapsed, %.0f ms CPU\n",
                edited, clock.Elapsed(), clock.Cpu());
    // An override feeds one reach; a level the reaches on both sides of its manhole.
    MeasureEdits(window, edited, ColumnOfField(ReachField::SN), QStringLiteral(u"0,5"),
                 QStringLiteral(u"8"), "an override (SN)");
    MeasureEdits(window, edited, kGroundColumn, QStringLiteral(u"150"), QStringLiteral(u"151"),
                 "a ground level");
    // The same beside the results, sorted by a column of figures: their rows are measured and
    // placed again.
    window.findChild<QTabWidget *>()->setCurrentIndex(1);
    window.findChild<QTableView *>(QStringLiteral(u"results"))
        ->sortByColumn(ResultsModel::InitialUse, Qt::DescendingOrder);
    PaintNow(window);
    MeasureEdits(window, edited, kGroundColumn, QStringLiteral(u"150"), QStringLiteral(u"151"),
                 "a ground level, the results sorted on screen");
    return 0;
}
