#include "entry/program_entry.h"

#include <QDirIterator>
#include <QLibraryInfo>

#include <iostream>
#include <stdexcept>
#include <string_view>

bool AnsweredInformationOption(int argc, char **argv, const char *help, const char *nameVersion)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << help;
            return true;
        }
        if (arg == "--version") {
            std::cout << nameVersion << '\n';
            return true;
        }
    }
    return false;
}

GuardedApplication::GuardedApplication(int &argc, char **argv, ErrorShower showError)
    : QApplication(argc, argv), m_showError(std::move(showError))
{
    // Qt's own dialogs (print dialog, box buttons) speak Polish like the rest.
    if (m_translator.load(QStringLiteral(u"qtbase_pl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_translator);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        m_showError(error);
    } catch (...) {
        m_showError(std::runtime_error("Nieznany błąd"));
    }
    return false;
}

QIcon ProgramIcon(const QString &themeName)
{
    QIcon builtIn;
    // Every size the build put into the resources; each file tells its own size.
    QDirIterator icons(QStringLiteral(u":/icons"));
    while (icons.hasNext())
        builtIn.addFile(icons.next());
    return QIcon::fromTheme(themeName, builtIn);
}
