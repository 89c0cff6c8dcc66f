// The program entry: the application object, its title, the two windows, the message loop.

#include "entry/program_entry.h"
#include "ui/modal.h"
#include "ui/obliczenia.h"
#include "widgets/guard.h"

namespace
{

constexpr const char *kHelp = R"(usage: obliczenia [--help | --version] [tazu]

Static and strength check of a buried plastic sewer pipe, in a window (Polish user interface).

  tazu        the window has no minimise button (the word in any case)
  --help      show this help and exit
  --version   show the version and exit

The options of every Qt program, such as -platform and -style, are accepted as well.
)";

int Run(QApplication &app)
{
    TForm1 form1;
    if (form1.EndRequested())
        return 0; // the screen is too small; the user has been told
    form1.show();
    app.exec();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // --help and --version answer before the application object exists: no display needed.
    if (AnsweredInformationOption(argc, argv, kHelp, "obliczenia " OBL_VERSION))
        return 0;
    GuardedApplication app(argc, argv, [](const std::exception &error) { ShowErrorBox(error); });
    QCoreApplication::setApplicationName(QStringLiteral(u"Obliczenia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(u"pl.obliczenia.Obliczenia"));
    QGuiApplication::setWindowIcon(ProgramIcon(QStringLiteral(u"pl.obliczenia.Obliczenia")));

    SetEventErrorHandler(ShowErrorBox);
    try {
        return Run(app);
    } catch (const std::exception &error) {
        ShowErrorBox(error);
        return 0;
    }
}
