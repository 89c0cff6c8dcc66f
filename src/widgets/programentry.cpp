/*
 * Answers the information options from the raw arguments and builds the program icon, with the
 * resource files as fallback to the theme.
 */
#include "widgets/programentry.h"

#include <QDirIterator>

#include <iostream>
#include <string_view>

bool AnsweredInformationOption(int argc, char **argv, const char *help, const char *nameVersion)
{
    // Starts past the program name; other arguments are skipped, and the first information option
    // found decides.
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

QIcon ProgramIcon(const QString &themeName)
{
    QIcon builtIn;
    // Every size the build put into the resources; each file tells its own size.
    QDirIterator icons(QStringLiteral(u":/icons"));
    while (icons.hasNext())
        builtIn.addFile(icons.next());
    return QIcon::fromTheme(themeName, builtIn);
}
