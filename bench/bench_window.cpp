// How instant the window feels: the time from program start to the first computed results, and
// one recalculation with the repaint it causes, averaged. A timing program, not a test.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "ui/Unit2.h"
#include "ui/obliczenia.h"
#include "widgets/editfield.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace
{

constexpr int kStarts = 20;
constexpr int kRecalculations = 2000;

struct Windows {
    std::unique_ptr<TForm1> form1;
    TForm2 *form2 = nullptr;
};

// Creates and shows both windows as the program does, and returns once the first results stand
// in the result panel.
Windows StartWindows()
{
    Windows windows;
    windows.form1 = std::make_unique<TForm1>();
    windows.form2 = windows.form1->Dialog();
    windows.form1->show();
    while (windows.form1->EWyn_Gsum->text().isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return windows;
}

// Counts widget paints, to show that the repaint is in the figure.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double Milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double WarmStartMs()
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kStarts; ++i)
        StartWindows();
    return Milliseconds(timer) / kStarts;
}

// Each round switches the traffic between none and lorries, so that texts change and the
// results get marked and unmarked: every round has something to repaint.
double RecalculateWithRepaintUs(TForm1 &form, double &paintsPerRound)
{
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRecalculations; ++i) {
        form.Cruch->setCurrentIndex(i % 2 == 0 ? 2 : 0);
        form.Recalculate();
        QEvent paintNow(QEvent::UpdateRequest); // paint what became dirty, as the next frame
        QCoreApplication::sendEvent(&form, &paintNow);
    }
    const double us = Milliseconds(timer) * 1000 / kRecalculations;
    qApp->removeEventFilter(&counter);
    paintsPerRound = static_cast<double>(counter.paints) / kRecalculations;
    return us;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral(u"qtbase_pl"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    const Windows first = StartWindows();
    const double coldMs = Milliseconds(sinceStart);

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("start-up to first results, cold (application included): %.1f ms\n", coldMs);
    std::printf("start-up to first results, windows only (mean of %d): %.2f ms\n", kStarts,
                WarmStartMs());
    double paints = 0;
    const double recalcUs = RecalculateWithRepaintUs(*first.form1, paints);
    std::printf("Recalculate with repaint (mean of %d): %.1f us, %.1f widget paints each\n",
                kRecalculations, recalcUs, paints);
    return 0;
}
