#pragma once
// What every program's entry does around its window: the information options that answer
// without a display, and the program icon.

#include <QIcon>
#include <QString>

// Prints `help` for --help or -h, or "<name> <version>" for --version, to standard output.
// True when it answered; the program then ends without creating its application object.
bool AnsweredInformationOption(int argc, char **argv, const char *help, const char *nameVersion);

// The installed theme icon `themeName`, else the same artwork that the build put into the
// program's resources under :/icons (see obl_add_program_icon in cmake/).
QIcon ProgramIcon(const QString &themeName);
