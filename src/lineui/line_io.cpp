#include "lineui/line_io.h"

#include "landxml/network_import.h"
#include "line/line_file.h"
#include "line/line_table.h"
#include "line/project_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace sewer;

namespace
{

// Larger than any real line file; keeps a wrongly chosen huge file from filling memory.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

// Windows' codes for a full disk, named here so that the rule reads the same on every system.
constexpr unsigned long kWinHandleDiskFull = 39;
constexpr unsigned long kWinDiskFull = 112;
#ifdef _WIN32
static_assert(kWinHandleDiskFull == ERROR_HANDLE_DISK_FULL && kWinDiskFull == ERROR_DISK_FULL);
#endif

// The system's code of the last failed call on Windows, read before anything else can change it.
unsigned long LastSystemError()
{
#ifdef _WIN32
    return GetLastError();
#else
    return 0;
#endif
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The whole file as bytes, or the Polish reason it could not be read.
std::optional<QByteArray> ReadAll(const QString &path, QString &error)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        error = QStringLiteral(u"%1 jest folderem, nie plikiem.").arg(Shown(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral(u"Nie można otworzyć pliku %1: %2.")
                    .arg(Shown(path), file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxFileBytes) {
        error = QStringLiteral(u"Plik %1 jest zbyt duży.").arg(Shown(path));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral(u"Błąd odczytu pliku %1: %2.").arg(Shown(path), file.errorString());
        return std::nullopt;
    }
    return bytes;
}

QString WriteAll(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails a write, which says why, and not the commit, which
    // does not.
    QString reason = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                         ? WriteBytes(file, bytes)
                         : file.errorString();
    if (reason.isEmpty() && !file.commit())
        reason = file.errorString();
    if (reason.isEmpty())
        return {};
    return QStringLiteral(u"Nie można zapisać pliku %1: %2. Poprzednia zawartość pliku "
                          u"pozostała bez zmian.")
        .arg(Shown(path), reason);
}

} // namespace

QString WriteBytes(QFileDevice &file, const QByteArray &bytes)
{
    // A write may take less than it is given (a disk filling up part-way); the next one says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        const unsigned long systemError = LastSystemError();
        if (written <= 0)
            return IsDiskFull(file.error(), systemError)
                       ? QStringLiteral(u"na dysku brakuje miejsca")
                       : file.errorString();
        done += written;
    }
    return {};
}

bool IsDiskFull(QFileDevice::FileError error, unsigned long systemError)
{
    return error == QFileDevice::ResourceError ||
           (error == QFileDevice::WriteError &&
            (systemError == kWinDiskFull || systemError == kWinHandleDiskFull));
}

LoadedProject LoadProjectFile(const QString &path)
{
    LoadedProject loaded;
    const auto bytes = ReadAll(path, loaded.Error);
    if (!bytes)
        return loaded;
    ProjectFileResult result = ReadProjectJson(std::string_view(bytes->constData(), bytes->size()));
    if (!result.Project) {
        loaded.Error = QStringLiteral(u"Nie można wczytać linii z pliku %1:\n%2")
                           .arg(Shown(path), QString::fromStdString(result.Error.MessagePl()));
        return loaded;
    }
    loaded.Project = std::move(result.Project);
    return loaded;
}

QString SaveProjectFile(const QString &path, const SewerProject &project)
{
    if (const std::optional<LineFileError> error = ProjectFileError(project))
        return QStringLiteral(u"Nie zapisano pliku %1, bo nie dałoby się go otworzyć: %2. Popraw "
                              u"połączenie linii (Linia → Właściwości linii…) lub cofnij "
                              u"zmianę.")
            .arg(Shown(path), QString::fromStdString(error->MessagePl()));
    return WriteAll(path, QByteArray::fromStdString(WriteProjectJson(project)));
}

LoadedProject ImportNetworkFile(const QString &path)
{
    LoadedProject loaded;
    const auto bytes = ReadAll(path, loaded.Error);
    if (!bytes)
        return loaded;
    NetworkImport import = ImportLandXml(std::string_view(bytes->constData(), bytes->size()));
    if (!import.Project) {
        loaded.Error = QStringLiteral(u"Nie można zaimportować sieci z pliku %1:\n%2")
                           .arg(Shown(path), QString::fromStdString(import.ErrorPl));
        return loaded;
    }
    loaded.Report = QString::fromStdString(ImportReportPl(import));
    loaded.Project = std::move(import.Project);
    return loaded;
}

LoadedLine ImportTableFile(const QString &path, const SewerLine &base)
{
    LoadedLine loaded;
    const auto bytes = ReadAll(path, loaded.Error);
    if (!bytes)
        return loaded;
    ManholeTableResult table =
        ReadManholeTable(std::string_view(bytes->constData(), bytes->size()));
    if (!table.Manholes) {
        // Every refused row with its line, so one pass fixes the file.
        QStringList lines;
        for (const LineTableError &error : table.Errors)
            lines << QString::fromStdString(error.MessagePl());
        loaded.Error = QStringLiteral(u"Nie można zaimportować tabeli z pliku %1:\n%2")
                           .arg(Shown(path), lines.join(u'\n'));
        if (table.HeaderRefused)
            loaded.Error += QStringLiteral(u"\n\nRozpoznawane kolumny (wielkość liter bez "
                                           u"znaczenia): %1.")
                                .arg(QString::fromStdString(AcceptedColumnsPl()));
        return loaded;
    }
    QStringList notices;
    for (const LineTableError &notice : table.Notices)
        notices << QString::fromStdString(notice.MessagePl());
    if (!notices.isEmpty())
        loaded.Notice = QStringLiteral(u"Plik %1: %2.").arg(Shown(path), notices.join(u"; "));
    SewerLine line = base;
    line.Manholes = std::move(*table.Manholes);
    loaded.Line = std::move(line);
    return loaded;
}

QString ExportManholesFile(const QString &path, const SewerLine &line)
{
    return WriteAll(path, QByteArray::fromStdString(WriteManholeTable(
                              line.Manholes, kSemicolonDialect, TableWording::Polish)));
}

QString ExportResultsFile(const QString &path, const SewerLine &line,
                          const std::vector<ReachResult> &results)
{
    // The Polish spreadsheet's dialect: the file is for people who open it in one.
    return WriteAll(path, QByteArray::fromStdString(WriteReachTable(
                              line, results, kSemicolonDialect, TableWording::Polish)));
}
