// The floor for any Qt Widgets program here: the application object and one empty window of the
// main window's size, shown. Nothing else, so that start-up and memory figures of the program can
// be read against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(747, 513);
    window.show();
    return app.exec();
}
