// The maps a file holds, whichever kind of file it is (a GenBank record or this program's own),
// read and made ready to be shown. Pure work, done away from the windows for a large file.
#pragma once

#include "model/MapRecords.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

struct GenBankRead;
class WorkProgress;

struct FileMaps {
    std::vector<MapData> Maps;
    bool FromGenBank = false;
    QJsonObject Unknown; // a map file's keys this program does not know
    QStringList Notes;   // what of a GenBank file is not on its maps
    QString Error;       // why the file cannot be opened; then nothing else is set
    bool Ok() const { return Error.isEmpty(); }
};

// The file's kind is told by its content (IsGenBankFile). A read given a progress reports how far
// it is, and ends early with nothing read when asked to stop.
FileMaps ReadFileMaps(const QString &path, WorkProgress *progress = nullptr);
// One map for each record read.
FileMaps MapsOfGenBank(const GenBankRead &read, WorkProgress *progress = nullptr);
