#include "entry/program_entry.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>

#include <iostream>
#include <optional>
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

namespace
{

// The icon built into the resources, one file per size, read only when a size of it is drawn:
// the window system may ask for none (offscreen, Wayland), and reading every image took a
// twentieth of the start-up. The sizes come from the files' names ("48x48.png").
class ResourceIconEngine : public QIconEngine
{
public:
    explicit ResourceIconEngine(QStringList files) : m_files(std::move(files)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return Loaded().availableSizes(mode, state);
        QList<QSize> sizes;
        for (const QString &file : m_files)
            sizes << SizeOf(file);
        return sizes;
    }
    QIconEngine *clone() const override { return new ResourceIconEngine(m_files); }
    QString key() const override { return QStringLiteral(u"ResourceIconEngine"); }
    bool isNull() override { return m_files.isEmpty(); }

private:
    static QSize SizeOf(const QString &file)
    {
        const QStringList sides = QFileInfo(file).baseName().split(u'x');
        return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    }
    const QIcon &Loaded()
    {
        if (!m_loaded) {
            m_loaded.emplace();
            for (const QString &file : m_files)
                m_loaded->addFile(file, SizeOf(file));
        }
        return *m_loaded;
    }

    QStringList m_files;
    std::optional<QIcon> m_loaded;
};

} // namespace

QIcon ProgramIcon(const QString &themeName)
{
    // Every size the build put into the resources.
    QStringList files;
    QDirIterator icons(QStringLiteral(u":/icons"));
    while (icons.hasNext())
        files << icons.next();
    return QIcon::fromTheme(themeName, QIcon(new ResourceIconEngine(std::move(files))));
}
