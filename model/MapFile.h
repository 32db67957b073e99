// The program's own map files: one or more maps as JSON, read with every value checked and
// written atomically. Keys the program does not know are kept and written back as they were read.
#pragma once

#include "model/MapRecords.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

// The maps of one file, and the file's own keys this program does not know.
struct MapFileContents {
    std::vector<MapData> Maps;
    QJsonObject Unknown;
};

// What a read gives: the contents, or a message naming the file, the key and what is wrong with
// it. A file is taken whole or not at all.
struct MapFileRead {
    MapFileContents Contents;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// What a save gives: an empty error when the file is written.
struct MapFileWrite {
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// The suffix of map files, and the file type a dialog offers.
inline constexpr char MapFileSuffix[] = "vectrix";
QString MapFileFilter();

// Limits of what a file holds, chosen so that the largest file within them opens and is drawn in
// a few seconds: more objects of one kind (genes, sites or boxes; a GenBank file's features) than
// this, a longer sequence, or more maps (GenBank records), all of the file's maps together, are
// refused before any of the file is drawn; a map file past them is not written. Measured on a
// Release build, 50,000 features take about 3-4 s and 200 MB from file to SVG, a 30-megabase
// sequence 4-5 s and 450 MB; 1,000 small maps open in their windows in a few seconds.
inline constexpr int MapObjectLimit = 50000;
inline constexpr std::int64_t SequenceLimit = 30'000'000;
inline constexpr int MapsPerFileLimit = 1000;

QByteArray WriteMapJson(const MapFileContents &contents);
// fileName only names the file in messages.
MapFileRead ReadMapJson(const QByteArray &bytes, const QString &fileName);

MapFileRead LoadMapFile(const QString &path);
// Written atomically (WriteFileBytes).
MapFileWrite SaveMapFile(const QString &path, const MapFileContents &contents);
