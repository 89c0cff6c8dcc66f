// The program entry: the application object, its title, the two windows, the message loop.

#include "ui/modal.h"
#include "ui/obliczenia.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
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

// The program icon: the installed theme icon, else the same artwork built into the program.
QIcon ProgramIcon()
{
    QIcon builtIn;
    // Every size the build put into the resources; each file tells its own size.
    QDirIterator icons(QStringLiteral(u":/icons"));
    while (icons.hasNext())
        builtIn.addFile(icons.next());
    return QIcon::fromTheme(QStringLiteral(u"pl.obliczenia.Obliczenia"), builtIn);
}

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
    Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(u"Obliczenia"));
    QGuiApplication::setDesktopFileName(QStringLiteral(u"pl.obliczenia.Obliczenia"));
    QGuiApplication::setWindowIcon(ProgramIcon());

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
