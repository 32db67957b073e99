// Whole files in and out.
#include "model/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Reading makes its refusals by path before it opens the file, and both directions report failure
// as text, so an empty error string marks success.
FileBytes ReadFileBytes(const QString &path, const QString &kind)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Asked before existence and size, because a folder exists too and would pass on to the open.
    if (info.isDir())
        return {{}, QStringLiteral("%1 is a folder, not %2.").arg(path, kind)};
    if (!info.exists())
        return {{}, QStringLiteral("The file %1 does not exist.").arg(path)};
    if (info.size() > FileSizeLimit)
        return {{}, QStringLiteral("The file %1 is %2 MB, too large to be %3 (at most %4 MB).")
                        .arg(name)
                        .arg(info.size() / (1024 * 1024))
                        .arg(kind)
                        .arg(FileSizeLimit / (1024 * 1024))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("The file %1 cannot be read: %2.").arg(path, file.errorString())};
    // Read one byte past the limit: a file that grew since it was looked at is still refused.
    QByteArray bytes = file.read(FileSizeLimit + 1);
    if (bytes.size() > FileSizeLimit)
        return {{}, QStringLiteral("The file %1 is too large to be %2.").arg(name, kind)};
    return {bytes, QString()};
}

QString WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The chain stops at the first failure: commit, which puts the new file in the old one's
    // place, runs only after every byte was accepted, and without it the temporary file is
    // dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
