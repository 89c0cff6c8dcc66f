// How responsive the line window stays on a long line: one cell edit of a 10,000-manhole line
// with its recalculation and the repaint of the profile and the tables, averaged. A timing
// program, not a test. Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "lineui/line_columns.h"
#include "lineui/line_document.h"
#include "lineui/line_window.h"
#include "lineui/profile_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

namespace
{

constexpr int kManholes = 10000;
constexpr int kEdits = 50;

SewerLine LongLine()
{
    SewerLine line;
    for (int i = 0; i < kManholes; ++i) {
        Manhole hole;
        hole.Name = "S" + std::to_string(i + 1);
        hole.Chainage = 40.0 * i;
        hole.GroundLevel = 200.0 - 0.01 * i;
        hole.BottomLevel = hole.GroundLevel - 3.0 - 0.5 * (i % 7);
        line.Manholes.push_back(hole);
    }
    return line;
}

double Milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LineWindow window(
        std::make_unique<QSettings>(QStringLiteral(u"/dev/null"), QSettings::IniFormat));
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.Document().Reset(LongLine());
    window.repaint();
    QCoreApplication::processEvents();
    const double load = Milliseconds(timer);

    auto *profile = window.findChild<ProfileWidget *>();
    auto *table = window.findChild<QTableView *>(QStringLiteral(u"manholes"));
    timer.restart();
    for (int i = 0; i < kEdits; ++i) {
        // Alternate the SN of a reach in the middle: every edit changes results and drawing.
        window.Document().EditCell(kManholes / 2, ColumnOfField(ReachField::SN),
                                   i % 2 ? QStringLiteral(u"0,5") : QStringLiteral(u"8"));
        profile->repaint();
        table->viewport()->repaint();
    }
    const double edit = Milliseconds(timer) / kEdits;
    std::printf("line of %d manholes: load with first paint %.1f ms\n", kManholes, load);
    std::printf("one cell edit with recalculation and repaint: %.2f ms (mean of %d)\n", edit,
                kEdits);
    return 0;
}
