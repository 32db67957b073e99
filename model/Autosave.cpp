// Autosave copies as map files with a lock file beside each.
#include "model/Autosave.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QStandardPaths>
#include <QUuid>

#include <map>

namespace {

// The keys of a copy's file that say who its map is; taken out again on reading.
const QString SavedAsKey = QStringLiteral("autosaveOf");
const QString ReadFromKey = QStringLiteral("autosaveReadFrom");
const QString CaptionKey = QStringLiteral("autosaveCaption");

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

QString LockPathOf(const QString &path) { return path + QStringLiteral(".lock"); }

} // namespace

QString AutosaveFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/autosave");
}

void SetAutosaveFolder(const QString &folder) { FolderOverride() = folder; }

AutosaveSlot::AutosaveSlot()
    : m_path(QDir(AutosaveFolder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' +
                                              QLatin1String(MapFileSuffix)))
{
}

AutosaveSlot::~AutosaveSlot() = default;

MapFileWrite AutosaveSlot::Write(const MapFileContents &contents, const AutosaveOrigin &origin)
{
    if (!QDir().mkpath(AutosaveFolder()))
        return {QStringLiteral("The folder %1 for autosaved maps cannot be made.").arg(AutosaveFolder())};
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(LockPathOf(m_path));
        // Never stale by age: a lock is taken over only when the editor that holds it is gone.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            return {QStringLiteral("The autosaved copy %1 cannot be locked.").arg(m_path)};
        }
    }
    MapFileContents marked = contents;
    marked.Unknown.insert(SavedAsKey, origin.SavedAs);
    marked.Unknown.insert(ReadFromKey, origin.ReadFrom);
    marked.Unknown.insert(CaptionKey, origin.Caption);
    return SaveMapFile(m_path, marked);
}

void AutosaveSlot::Remove()
{
    QFile::remove(m_path);
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

FileClaim::FileClaim(const QString &path)
{
    const QByteArray canonical = QFileInfo(path).absoluteFilePath().toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(canonical, QCryptographicHash::Sha1).toHex());
    const QString folder = QDir(AutosaveFolder()).filePath(QStringLiteral("open"));
    if (!QDir().mkpath(folder)) {
        m_held = true; // nowhere to tell others: nothing to warn of either
        return;
    }
    const QString lockPath = QDir(folder).filePath(name + QStringLiteral(".lock"));
    static std::map<QString, std::weak_ptr<QLockFile>> held;
    if ((m_lock = held[lockPath].lock())) {
        m_held = true;
        return;
    }
    auto lock = std::make_shared<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    m_held = lock->tryLock(0);
    if (m_held) {
        m_lock = lock;
        held[lockPath] = m_lock;
    }
}

FileClaim::~FileClaim() = default;

std::vector<LeftoverMap> FindLeftovers()
{
    std::vector<LeftoverMap> leftovers;
    const QDir folder(AutosaveFolder());
    const QStringList names =
        folder.entryList({QStringLiteral("*.") + QLatin1String(MapFileSuffix)}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        auto lock = std::make_shared<QLockFile>(LockPathOf(path));
        lock->setStaleLockTime(0);
        // A copy whose editor still runs, or that another editor is offering, is that editor's;
        // one whose editor died can be taken.
        if (!lock->tryLock(0))
            continue;
        LeftoverMap leftover{path, {}, QFileInfo(path).lastModified(), LoadMapFile(path), lock};
        QJsonObject &keys = leftover.Read.Contents.Unknown;
        leftover.Origin = {keys.take(SavedAsKey).toString(), keys.take(ReadFromKey).toString(), keys.take(CaptionKey).toString()};
        leftovers.push_back(std::move(leftover));
    }
    return leftovers;
}

void RemoveLeftover(const LeftoverMap &leftover)
{
    QFile::remove(leftover.Path);
    if (leftover.Claim)
        leftover.Claim->unlock();
    else
        QFile::remove(LockPathOf(leftover.Path));
}
