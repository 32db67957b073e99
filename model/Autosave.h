// Autosaved copies of maps with unsaved changes, kept in the user's data folder while their
// window lives, and found again after a crash.
#pragma once

#include "model/MapFile.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// The folder of the autosaved copies: "autosave" in the program's data location, or the folder
// set for tests.
QString AutosaveFolder();
void SetAutosaveFolder(const QString &folder);

// Who an autosaved map is, for the question after a crash and the window that restores it.
struct AutosaveOrigin {
    QString SavedAs;  // the map's own file, empty for a map never saved as a map file
    QString ReadFrom; // the file it was read from (its own, or a GenBank file), if any
    QString Caption;  // its window's caption, unsaved mark aside
};

// One window's autosaved copy. The copy is locked while its window lives, so a second running
// editor never takes it for the leftover of a crash.
class AutosaveSlot {
public:
    AutosaveSlot();
    ~AutosaveSlot();
    AutosaveSlot(const AutosaveSlot &) = delete;
    AutosaveSlot &operator=(const AutosaveSlot &) = delete;

    // Writes the copy with who the map is.
    MapFileWrite Write(const MapFileContents &contents, const AutosaveOrigin &origin);
    // Removes the copy: the window closed normally, or its changes are saved.
    void Remove();
    QString Path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// A map file held by this editor as a window's own, known to every editor of the user: a lock in
// the autosave folder named after the file's path.
class FileClaim {
public:
    explicit FileClaim(const QString &path);
    ~FileClaim();
    FileClaim(const FileClaim &) = delete;
    FileClaim &operator=(const FileClaim &) = delete;

    // False when another running editor holds the file as one of its maps. Windows of this
    // editor share their claims: which of them saves a file is the editor's own business.
    bool Held() const { return m_held; }

private:
    std::shared_ptr<QLockFile> m_lock;
    bool m_held = false;
};

// A copy left behind by an editor that did not close normally. While it lives it holds the
// copy's lock: another editor started meanwhile does not offer the same map.
struct LeftoverMap {
    QString Path;           // the copy
    AutosaveOrigin Origin;  // who the map is
    QDateTime Changed;      // when the copy was last written: the map's last change but seconds
    MapFileRead Read;       // its maps, or why it cannot be read
    std::shared_ptr<QLockFile> Claim;
};

// The copies no running editor holds, read and claimed.
std::vector<LeftoverMap> FindLeftovers();
void RemoveLeftover(const LeftoverMap &leftover);
