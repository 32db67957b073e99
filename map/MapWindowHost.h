// What a map window asks of the program around it: new maps, opening files, the recent files.
#pragma once

#include <QString>
#include <QStringList>

class MapWindowHost {
public:
    virtual void NewMap() = 0;
    // Asks which files to open and opens them.
    virtual void OpenChosenFiles() = 0;
    virtual void OpenFiles(const QStringList &paths) = 0;

protected:
    ~MapWindowHost() = default;
};
