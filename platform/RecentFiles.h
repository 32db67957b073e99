// The files opened and saved last, newest first, and the folder a person last chose a file in,
// kept between runs.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace platform {

inline constexpr int RecentFileCount = 8;

QStringList recentFiles();
// Puts path first; it appears once, and the oldest beyond the count drop off.
void addRecentFile(const QString &path);
// The folder of the file last opened, saved or exported through a dialog; the home folder before
// the first, or when that folder is gone.
QString lastFolder();
void rememberFolderOf(const QString &path);

// Fills the menu with the recent files each time it opens; choosing one hands its path to open.
void followRecentFiles(QMenu &menu, std::function<void(const QString &path)> open);

} // namespace platform
