// The program entry: the application object, its title, the two windows, the message loop.

#include "ui/modal.h"
#include "ui/obliczenia.h"
#include "widgets/guard.h"
#include "widgets/programentry.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{

// Handlers run guarded; this catches what would still reach the event loop, so that no
// exception ever crosses it.
class Application : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            ShowErrorBox(error);
        } catch (...) {
            ShowErrorBox(std::runtime_error("Nieznany błąd"));
        }
        return false;
    }
};

constexpr const char *kHelp = R"(usage: obliczenia [--help | --version] [tazu]

Static and strength check of a buried plastic sewer pipe, in a window (Polish user interface).

  tazu        the window has no minimise button (the word in any case)
  --help      show this help and exit
  --version   show the version and exit

The options of every Qt program, such as -platform and -style, are accepted as well.
)";

int Run(Application &app)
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
    Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(u"Obliczenia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(u"pl.obliczenia.Obliczenia"));
    QGuiApplication::setWindowIcon(ProgramIcon(QStringLiteral(u"pl.obliczenia.Obliczenia")));

    // Qt's own dialogs (print dialog, box buttons) speak Polish like the rest.
    QTranslator translator;
    if (translator.load(QStringLiteral(u"qtbase_pl"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    SetEventErrorHandler(ShowErrorBox);
    try {
        return Run(app);
    } catch (const std::exception &error) {
        ShowErrorBox(error);
        return 0;
    }
}
