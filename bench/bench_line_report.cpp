// How long the line report takes on long lines: the document built, laid out for A4 and written
// as a PDF, for lines of 50, 500 and 5,000 manholes (or the counts given as arguments). Prints
// CPU and wall seconds, pages and the peak memory so far. A timing program, not a test; runs
// offscreen unless QT_QPA_PLATFORM says otherwise.

#include "falling_line.h"
#include "linereport/line_report.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace sewer;

namespace
{

// The falling line with a project named; every 50th reach overrides its SN so that a few checks
// fail and the report marks them.
SewerLine GeneratedLine(int manholes)
{
    SewerLine line = FallingLine(manholes);
    line.Project = {"Osiedle Zielone", "Kanał K1", "Jan Kowalski", "2026-12-16", ""};
    for (int i = 7; i < manholes; i += 50)
        line.Manholes[static_cast<std::size_t>(i)]
            .Overrides[static_cast<std::size_t>(ReachField::SN)] = 0.5;
    return line;
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Measure(int manholes, const QString &file)
{
    const SewerLine line = GeneratedLine(manholes);
    const std::vector<ReachResult> results = EvaluateLine(line);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));

    QElapsedTimer wall;
    wall.start();
    const double cpu = CpuSeconds();
    const std::optional<QString> failure = PrintLineReport(printer, line, results);
    const double cpuTaken = CpuSeconds() - cpu;
    if (failure) {
        std::fprintf(stderr, "%s\n", qPrintable(*failure));
        std::exit(1);
    }
    std::printf("%6d manholes: %7.3f s CPU, %7.3f s wall, %5lld kB PDF, peak %6.1f MB\n", manholes,
                cpuTaken, static_cast<double>(wall.nsecsElapsed()) / 1e9,
                static_cast<long long>(QFileInfo(file).size() / 1024), PeakMegabytes());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {50, 500, 5000};
    QTemporaryDir dir;
    for (const int manholes : counts)
        Measure(manholes, dir.filePath(QStringLiteral(u"raport-%1.pdf").arg(manholes)));
    return 0;
}
