// Writes the README's pictures of the line program without a screen: its window with the
// example line as a PNG, and that line's report as a PDF. Run by scripts/screenshot.sh under
// the offscreen platform.

#include "linereport/line_report.h"
#include "lineui/line_document.h"
#include "lineui/line_modal.h"
#include "lineui/line_palette.h"
#include "lineui/line_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

namespace
{

void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

int Shoot(const QString &linePath, const QString &windowPng, const QString &reportPdf)
{
    LineWindow window;
    window.resize(1280, 860);
    window.show();
    if (!window.OpenFile(linePath)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(linePath));
        return 1;
    }
    Settle(500);
    if (!window.grab().save(windowPng)) {
        std::fprintf(stderr, "could not take the window's picture\n");
        return 1;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(reportPdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const LineDocument &document = window.Document();
    if (const auto error = PrintLineReport(printer, document.Line(), document.Results())) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LINE.json WINDOW.png REPORT.pdf\n", argv[0]);
        return 2;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral(u"Fusion")));
    QApplication::setPalette(LinePalette());
    // Nothing may wait for a click here: a message would mean the example is broken.
    LineModals().message = [](QWidget *, QMessageBox::Icon, const QString &title,
                              const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        std::exit(1);
    };
    return Shoot(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                 QString::fromLocal8Bit(argv[3]));
}
