#pragma once
// Runs a command-line tool (pdftotext, pdfinfo) and returns what it printed; a tool that is
// missing or fails fails the test.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed; poppler-utils installed?";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
