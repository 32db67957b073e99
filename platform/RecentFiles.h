// The files opened and saved last, newest first, kept between runs.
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
// Fills the menu with the recent files each time it opens; choosing one hands its path to open.
void followRecentFiles(QMenu &menu, std::function<void(const QString &path)> open);

} // namespace platform
