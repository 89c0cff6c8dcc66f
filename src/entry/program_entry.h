#pragma once
// What every program's entry does around its window: the information options that answer
// without a display, the application object that lets no exception cross the event loop, Qt's
// own texts in Polish, and the program icon. No widget of ours is needed for any of it.

#include <QApplication>
#include <QIcon>
#include <QString>
#include <QTranslator>

#include <exception>
#include <functional>

// Prints `help` for --help or -h, or "<name> <version>" for --version, to standard output.
// True when it answered; the program then ends without creating its application object.
bool AnsweredInformationOption(int argc, char **argv, const char *help, const char *nameVersion);

// The application object. Handlers run guarded; this catches what would still reach the event
// loop and shows it through `showError`, so that no exception ever crosses the loop.
class GuardedApplication : public QApplication
{
public:
    using ErrorShower = std::function<void(const std::exception &)>;
    GuardedApplication(int &argc, char **argv, ErrorShower showError);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    ErrorShower m_showError;
    QTranslator m_translator;
};

// The installed theme icon `themeName`, else the same artwork that the build put into the
// program's resources under :/icons (see obl_add_program_icon in cmake/).
QIcon ProgramIcon(const QString &themeName);
