// The same empty window with one text label: what showing any text costs a Qt program here (the
// font database is set up at the first text), beside the empty window's floor.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(747, 513);
    QLabel label(QStringLiteral(u"Obliczenia"), &window);
    window.show();
    return app.exec();
}
