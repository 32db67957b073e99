// Figures read back by the programs of other people (poppler, librsvg, emf2svg) in the tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Runs a reader on the figure's bytes, written to a file of the name; answers what it wrote to
// its output (or to the file named out, given), nothing when the reader is missing or fails. In
// the arguments IN names the figure's file, OUT the file named out and DIR their folder.
inline std::optional<QByteArray> Read(const QString &tool, const QByteArray &figure, const QString &name,
                               QStringList arguments, const QString &out = {})
{
    const QString program = QStandardPaths::findExecutable(tool);
    QTemporaryDir dir;
    if (program.isEmpty() || !dir.isValid())
        return std::nullopt;
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(figure) != figure.size())
        return std::nullopt;
    file.close();
    arguments.replaceInStrings(QStringLiteral("IN"), file.fileName());
    arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath(out));
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    if (out.isEmpty())
        return process.readAllStandardOutput();
    QFile written(dir.filePath(out));
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return written.readAll();
}
