// Writes the README's pictures without a screen: the main window with the start case as a PNG,
// and the report of that case as a PDF, the way the user would print it to a file. Run by
// scripts/screenshot.sh under the offscreen platform.

#include "ui/modal.h"
#include "ui/obliczenia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>

#include <cstdio>
#include <exception>

namespace
{

// Activation fills the defaults and computes the first results. It runs when Qt makes the window
// the application's active one; isActiveWindow() may say so earlier, as soon as the platform's
// window reports itself active (Windows' does), with the fields still empty.
bool WaitUntilActive(QWidget &window)
{
    window.activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (QApplication::activeWindow() != &window && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return QApplication::activeWindow() == &window;
}

int Shoot(const QString &windowPng, const QString &reportPdf)
{
    TForm1 form1;
    form1.show();
    if (!WaitUntilActive(form1) || !form1.grab().save(windowPng)) {
        std::fprintf(stderr, "could not take the window's picture\n");
        return 1;
    }
    Modals().printDialog = [&](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(reportPdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    form1.DrukujClick();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW.png REPORT.pdf\n", argv[0]);
        return 2;
    }
    // Nothing may wait for a click here: a message would mean the start case is broken.
    Modals().message = [](QWidget *, QMessageBox::Icon, const QString &title, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        std::exit(1);
    };
    try {
        return Shoot(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
