// What a map window asks of the program around it: new maps, opening files, the recent files.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;

class MapWindowHost {
public:
    virtual void NewMap() = 0;
    // Asks which files to open and opens them.
    virtual void OpenChosenFiles() = 0;
    virtual void OpenFiles(const QStringList &paths) = 0;
    // Whether the file is the own file of an open map window other than the one asking.
    virtual bool IsOtherMapsFile(const QString &path, const QObject *asking) const = 0;
    // The frames on the screen of the main window and the inspector, which a map window opened
    // from a file keeps clear of: the inspector's first. A window not shown has none.
    virtual std::vector<QRect> FramesKeptInSight() const = 0;
    // The frames of the other map windows shown, which one opened from a file does not hide.
    virtual std::vector<QRect> OtherMapFrames(const QObject *asking) const = 0;

protected:
    ~MapWindowHost() = default;
};
