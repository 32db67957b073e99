// The recent files in the program's configuration folder.
#include "platform/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {

const QString Key = QStringLiteral("recentFiles");
const QString FolderKey = QStringLiteral("lastFolder");

QString StorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/recent-files.ini");
}

} // namespace

QStringList recentFiles()
{
    const QSettings store(StorePath(), QSettings::IniFormat);
    return store.value(Key).toStringList();
}

void addRecentFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    // Removing before prepending moves a known path: with A, B, C stored, adding C gives C, A, B.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFileCount)
        files.removeLast();
    QSettings store(StorePath(), QSettings::IniFormat);
    store.setValue(Key, files);
}

QString lastFolder()
{
    const QSettings store(StorePath(), QSettings::IniFormat);
    const QString folder = store.value(FolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void rememberFolderOf(const QString &path)
{
    if (path.isEmpty())
        return;
    QSettings store(StorePath(), QSettings::IniFormat);
    store.setValue(FolderKey, QFileInfo(path).absolutePath());
}

void followRecentFiles(QMenu &menu, std::function<void(const QString &path)> open)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, open = std::move(open)] {
        menu.clear();
        const QStringList files = recentFiles();
        // The lambda copies path, because files is gone by the time an entry is chosen.
        for (const QString &path : files)
            QObject::connect(menu.addAction(path), &QAction::triggered, &menu, [open, path] { open(path); });
        if (files.isEmpty())
            menu.addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
}

} // namespace platform
