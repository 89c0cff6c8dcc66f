// Dragging a track bar must stay smooth: the time of one user step of a track bar, that is its
// change handler with the recalculation, and the repaint it causes. Each iteration moves the
// thumb by one position the way a mouse drag does; the thumb sweeps the whole range 0..1000 up
// and down, so the average covers every position, the clamped ones included.

#include "ui/modal.h"
#include "ui/obliczenia.h"
#include "widgets/trackbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace
{

TForm1 *g_form = nullptr;

// Counts widget paints, to show that each step's repaint is in the figure.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows the window and waits until start-up has written its defaults and first results.
void StartWindow()
{
    g_form = new TForm1();
    g_form->show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The next position of a thumb that bounces between the range ends.
int NextPosition(int position, int &direction)
{
    if (position + direction < 0 || position + direction > 1000)
        direction = -direction;
    return position + direction;
}

void DragStep(benchmark::State &state, TrackBar *bar)
{
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    int position = bar->Position();
    int direction = 1;
    for (auto _ : state) {
        position = NextPosition(position, direction);
        bar->setSliderPosition(position); // what a mouse move does
        // Paint now what the step made dirty, as the next frame would.
        QEvent paintNow(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(g_form, &paintNow);
    }
    qApp->removeEventFilter(&counter);
    state.counters["widget_paints_per_step"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

void BM_DragTB1(benchmark::State &state)
{
    DragStep(state, g_form->TB1);
}
void BM_DragTB3(benchmark::State &state)
{
    DragStep(state, g_form->TB3);
}
void BM_DragTBWoda(benchmark::State &state)
{
    DragStep(state, g_form->TBWoda);
}

// 2002 steps: every position of the range once up and once down.
BENCHMARK(BM_DragTB1)->Iterations(2002)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragTB3)->Iterations(2002)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragTBWoda)->Iterations(2002)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing here should open a box; if something does, it must not block the run.
    Modals().message = [](QWidget *, QMessageBox::Icon, const QString &, const QString &text) {
        qWarning("unexpected message: %s", qPrintable(text));
    };
    benchmark::Initialize(&argc, argv);
    StartWindow();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_form;
    return 0;
}
