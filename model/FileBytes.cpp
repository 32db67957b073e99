// Whole files in and out.
#include "model/FileBytes.h"

#include "model/LocalNames.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>

FileBytes ReadFileBytes(const QString &path, const QString &kind)
{
    const QFileInfo info(path);
    const QString shown = ShownPath(path);
    const QString name = ShownFileName(path);
    if (info.isDir())
        return {{}, QStringLiteral("%1 is a folder, not %2.").arg(shown, kind)};
    if (!info.exists())
        return {{}, QStringLiteral("The file %1 does not exist.").arg(shown)};
    // A pipe or a device would be waited on, or read without end.
    if (!info.isFile())
        return {{}, QStringLiteral("%1 is no regular file (a pipe or a device), not %2.").arg(shown, kind)};
    if (info.size() > FileSizeLimit)
        return {{}, QStringLiteral("The file %1 is %2 MB, too large to be %3 (at most %4 MB).")
                        .arg(name)
                        .arg((info.size() + 1024 * 1024 - 1) / (1024 * 1024)) // a byte over the limit is a megabyte over
                        .arg(kind)
                        .arg(FileSizeLimit / (1024 * 1024))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("The file %1 cannot be read: %2.").arg(shown, file.errorString())};
    // Read one byte past the limit: a file that grew since it was looked at is still refused.
    QByteArray bytes = file.read(FileSizeLimit + 1);
    if (bytes.size() > FileSizeLimit)
        return {{}, QStringLiteral("The file %1 is too large to be %2.").arg(name, kind)};
    return {bytes, QString()};
}

namespace {

volatile std::sig_atomic_t Stopped = 0;

} // namespace

void StopWriting() { Stopped = 1; }

bool WritingStopped() { return Stopped != 0; }

QString WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    if (WritingStopped())
        return QStringLiteral("stopped");
    // Qt would write through the descriptor's link to the name decoded as text: another file.
    if (IsReachedByDescriptor(path))
        return QStringLiteral("the name %1 is not UTF-8 text and cannot be written under again").arg(ShownPath(path));
    // A figure's name with a folder in its place is no file to write.
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 is a folder").arg(path);
    QSaveFile file(path);
    // Unbuffered, a write that fails fails at once, with the system's reason still in errno; a
    // buffered one fails later, in the commit, where the reason is lost ("Unknown error").
    errno = 0;
    const bool filled = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size();
    if (filled && WritingStopped()) {
        file.cancelWriting();
        file.commit(); // removes the temporary file and leaves the old one as it was
        return QStringLiteral("stopped");
    }
    const bool written = filled && file.commit();
    if (written)
        return {};
    const int reason = errno;
    const QString said = file.errorString();
    if (reason != 0 && (said.isEmpty() || said == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(reason));
    return said;
}
