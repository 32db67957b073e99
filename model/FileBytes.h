// A whole file read, with the checks every reader of an outside file needs, and a whole file
// written atomically.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Files over this are refused before they are read: a plasmid's map or GenBank record is a few
// megabytes at most.
inline constexpr std::int64_t FileSizeLimit = 64 * 1024 * 1024;

struct FileBytes {
    QByteArray Bytes;
    QString Error; // a message naming the file; empty when read
};

// kind names what the file should be in messages ("a map file").
FileBytes ReadFileBytes(const QString &path, const QString &kind);

// Writes through a temporary file that replaces the old one only when everything is written: a
// crash or a full disk never leaves a damaged file where a good one was. Answers why it failed,
// empty when written.
QString WriteFileBytes(const QString &path, const QByteArray &bytes);

// Set (from a signal handler) when the process is asked to stop: a write under way is dropped
// with its temporary file instead of replacing anything, and says so.
void StopWriting();
bool WritingStopped();
