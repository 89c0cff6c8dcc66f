// The line program: the application object, its palette and title, the line window, a file
// given on the command line.

#include "entry/program_entry.h"
#include "lineui/line_modal.h"
#include "lineui/line_palette.h"
#include "lineui/line_window.h"

#include <QStyleFactory>

namespace
{

constexpr const char *kHelp = R"(usage: obliczenia-kanal [--help | --version] [PROJECT.json]

Static and strength check of buried plastic sewer lines, reach by reach, from the levels of
their manholes, in a window (Polish user interface): a project of one line or of several (a
main line and its branches). Opens PROJECT.json, a project or a line file of any version, when
it is given; pipe networks are imported from LandXML files through the File menu.

  --help      show this help and exit
  --version   show the version and exit

The options of every Qt program, such as -platform and -style, are accepted as well.
)";

} // namespace

int main(int argc, char **argv)
{
    // --help and --version answer before the application object exists: no display needed.
    if (AnsweredInformationOption(argc, argv, kHelp, "obliczenia-kanal " OBL_VERSION))
        return 0;
    GuardedApplication app(argc, argv, [](const std::exception &error) {
        ShowLineError(nullptr, QString::fromUtf8(error.what()));
    });
    QCoreApplication::setOrganizationName(QStringLiteral(u"obliczenia"));
    QCoreApplication::setApplicationName(QStringLiteral(u"Obliczenia – kanał"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OBL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(u"pl.obliczenia.Kanal"));
    QGuiApplication::setWindowIcon(ProgramIcon(QStringLiteral(u"pl.obliczenia.Kanal")));
    // The drawing's colours and the red marks are chosen for a light background.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral(u"Fusion")));
    QApplication::setPalette(LinePalette());

    LineWindow window;
    window.show();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.OpenFile(arguments.at(1));
    return app.exec();
}
