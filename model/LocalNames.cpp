#include "model/LocalNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString DescriptorFolder = QStringLiteral("/proc/self/fd/");

// Descriptors and the true names they were opened on. Files are read on a worker thread too.
QMutex Guard;
std::map<int, QByteArray> &Names()
{
    static std::map<int, QByteArray> names;
    return names;
}

// Names of nothing yet (a figure to write, say), by the name they are shown as.
std::map<QString, QByteArray> &Unreached()
{
    static std::map<QString, QByteArray> names;
    return names;
}

int DescriptorOf(const QString &path)
{
    if (!path.startsWith(DescriptorFolder))
        return -1;
    bool ok = false;
    const int descriptor = path.mid(DescriptorFolder.size()).toInt(&ok);
    return ok ? descriptor : -1;
}

bool ReachesAgain(const QByteArray &name) { return QFile::encodeName(QFile::decodeName(name)) == name; }

} // namespace

// Each run of bytes that is UTF-8 as text, every other byte as \xE9: two names that differ in such
// bytes are shown apart, as they are on the disk.
QString ShownLocalName(const QByteArray &name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const QByteArray sequence = name.mid(i, length);
        if (length > 0 && sequence.size() == length && ReachesAgain(sequence)) {
            shown += QFile::decodeName(sequence);
            i += length;
        } else {
            shown += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return shown;
}

namespace {

QByteArray Absolute(const QByteArray &name)
{
    if (name.startsWith('/'))
        return name;
    char here[4096];
    if (!getcwd(here, sizeof here))
        return name;
    return QByteArray(here) + '/' + name;
}

} // namespace

QString PathOfLocalName(const QByteArray &name)
{
    if (ReachesAgain(name))
        return QFile::decodeName(name);
    // O_PATH opens no file for reading: a pipe is not waited on, and what it is is asked later.
    const int descriptor = ::open(name.constData(), O_PATH | O_CLOEXEC);
    const QByteArray absolute = Absolute(name);
    const QMutexLocker lock(&Guard);
    if (descriptor < 0) {
        const QString shown = ShownLocalName(absolute);
        Unreached()[shown] = absolute;
        return shown;
    }
    Names()[descriptor] = absolute;
    return DescriptorFolder + QString::number(descriptor);
}

QStringList LocalArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << (i == 0 ? QFile::decodeName(argv[i]) : PathOfLocalName(QByteArray(argv[i])));
    return arguments;
}

QStringList LocalNamesIn(const QString &folder, const std::function<bool(const QString &)> &wanted)
{
    const QByteArray root = LocalNameOf(folder);
    DIR *dir = ::opendir(root.constData());
    if (!dir)
        return {};
    std::vector<QByteArray> entries;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && wanted(ShownLocalName(name)))
            entries.push_back(name);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    QStringList paths;
    const QByteArray prefix = root.endsWith('/') ? root : root + '/';
    for (const QByteArray &name : entries)
        paths << (ReachesAgain(name) ? QDir(folder).filePath(QFile::decodeName(name)) : PathOfLocalName(prefix + name));
    return paths;
}

QString PathOfChosenName(const QString &path)
{
    const QFileInfo chosen(path);
    if (!path.contains(QChar::ReplacementCharacter) || chosen.exists() || IsReachedByDescriptor(path))
        return path;
    const QByteArray folder = QFile::encodeName(chosen.absolutePath());
    if (!ReachesAgain(folder))
        return path;
    QByteArray found;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return path;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (QFile::decodeName(name) == chosen.fileName() && ++matches == 1)
            found = name;
    }
    ::closedir(dir);
    // Two names that decode alike cannot be told apart by the one chosen.
    return matches == 1 ? PathOfLocalName(folder + '/' + found) : path;
}

bool IsReachedByDescriptor(const QString &path)
{
    const QMutexLocker lock(&Guard);
    return Names().count(DescriptorOf(path)) > 0;
}

QByteArray LocalNameOf(const QString &path)
{
    {
        const QMutexLocker lock(&Guard);
        const auto found = Names().find(DescriptorOf(path));
        if (found != Names().end())
            return found->second;
        const auto named = Unreached().find(path);
        if (named != Unreached().end())
            return named->second;
    }
    return QFile::encodeName(path);
}

QString ShownPath(const QString &path) { return IsReachedByDescriptor(path) ? ShownLocalName(LocalNameOf(path)) : path; }

QString ShownFileName(const QString &path) { return QFileInfo(ShownPath(path)).fileName(); }

void ForgetLocalName(const QString &path)
{
    const QMutexLocker lock(&Guard);
    const auto found = Names().find(DescriptorOf(path));
    if (found == Names().end())
        return;
    ::close(found->first);
    Names().erase(found);
}
