#pragma once
// The line window's files, on top of the line library's formats: the JSON line file, the
// manhole table CSV and the results CSV. Reading reports in Polish what is wrong and where;
// writing goes through QSaveFile, so a failure midway leaves the old file as it was.

#include "line/evaluate.h"
#include "line/line.h"

#include <QFileDevice>
#include <QString>
#include <optional>
#include <vector>

struct LoadedLine {
    std::optional<sewer::SewerLine> Line;
    QString Error;  // Polish, names the file and the place
    QString Notice; // Polish: what the reader assumed (the text's encoding), else empty
};

struct LoadedProject {
    std::optional<sewer::SewerProject> Project;
    QString Error;  // Polish, names the file and the place
    QString Report; // Polish: what a network import did, marked and skipped; else empty
};

// A project file, or a line file of one line as a project of that line.
LoadedProject LoadProjectFile(const QString &path);
// Empty on success, else the Polish reason.
QString SaveProjectFile(const QString &path, const sewer::SewerProject &project);
// The pipe networks of a LandXML file as a project, with the import's report.
LoadedProject ImportNetworkFile(const QString &path);

// Writes all of `bytes` to an open file: empty on success, else the Polish reason, which says
// so when the disk is full.
QString WriteBytes(QFileDevice &file, const QByteArray &bytes);
// Whether a failed write's error is a full disk. Qt says so on Unix (ResourceError, from ENOSPC);
// on Windows it reports a plain WriteError in the system's words, and only the system's error
// code (GetLastError, 0 elsewhere) tells.
bool IsDiskFull(QFileDevice::FileError error, unsigned long systemError);

// A manhole table (either CSV dialect) as a line with `base`'s project data and defaults.
LoadedLine ImportTableFile(const QString &path, const sewer::SewerLine &base);
// The manhole table as the window shows it, for a Polish spreadsheet.
QString ExportManholesFile(const QString &path, const sewer::SewerLine &line);
// The results, one row per reach, for a Polish spreadsheet.
QString ExportResultsFile(const QString &path, const sewer::SewerLine &line,
                          const std::vector<sewer::ReachResult> &results);
