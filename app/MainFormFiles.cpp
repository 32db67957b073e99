// The main window's file commands: opening files into map windows, saving all maps into one
// file, the recent files, and the maps rescued from an editor that did not close normally.
#include "app/MainForm.h"

#include "inspector/MInspector.h"
#include "map/Unit2.h"
#include "model/Autosave.h"
#include "model/FileMaps.h"
#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LocalNames.h"
#include "model/MapDocument.h"
#include "model/MapFile.h"
#include "model/WorkProgress.h"
#include "platform/BusyCursor.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"
#include "platform/LongWork.h"
#include "platform/RecentFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// A file reached by a descriptor has no canonical name of text: Qt's would be another file's.
QString SameFile(const QString &path) { return IsReachedByDescriptor(path) ? QString() : QFileInfo(path).canonicalFilePath(); }

// Whether the file, known by its canonical path, is the map's own. A file that is not there has
// no canonical path, and is nobody's.
bool OwnsFile(const TForm2 &map, const QString &canonical)
{
    // Two missing files both have an empty canonical path, so without the first test they would
    // count as the same file. Comparing canonical paths makes a symbolic link and its target one
    // file.
    return !canonical.isEmpty() && !map.FilePath.isEmpty() && SameFile(map.FilePath) == canonical;
}

QString OpenFileFilter()
{
    // %1 is only the suffix, while %2 and %3 are whole filter entries, separated by ;; like the
    // others.
    return QStringLiteral("Maps and GenBank files (*.%1 *.gb *.gbk *.genbank *.ape);;%2;;%3;;All files (*)")
        .arg(QLatin1String(MapFileSuffix), MapFileFilter(), GenBankFileFilter());
}

} // namespace

void TForm1::BuildFileMenu()
{
    auto *toolbar = findChild<QToolBar *>(QStringLiteral("Scrollers"));
    FileButton = new QToolButton(this);
    FileButton->setText(tr("File"));
    FileButton->setAccessibleName(tr("File"));
    FileButton->setPopupMode(QToolButton::InstantPopup);
    FileButton->setAutoRaise(true);
    FileButton->setFixedHeight(25);
    if (toolbar)
        toolbar->addWidget(FileButton);

    auto *menu = new QMenu(FileButton);
    // The slot may be a member function or a lambda; either way the connection has the window as
    // its context. An empty key, as for Save All Maps As, gives the action no shortcut.
    const auto add = [&](const QString &text, QKeySequence key, auto slot) {
        QAction *action = menu->addAction(text);
        action->setShortcut(key);
        // Added to the window too, so the keys work while the menu is closed.
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("&New"), QKeySequence::New, &TForm1::NewPlasClick);
    add(tr("&Open..."), QKeySequence::Open, &TForm1::OpenChosenFiles);
    QMenu *recent = menu->addMenu(tr("Open &Recent"));
    // A recent file takes the same way as a chosen one, so one that is already open is raised, not
    // read again.
    platform::followRecentFiles(*recent, [this](const QString &path) { OpenFiles({path}); });
    menu->addSeparator();
    add(tr("&Save"), QKeySequence::Save, [this] {
        if (TForm2 *map = ActiveMapWindow())
            map->Save();
    });
    add(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        if (TForm2 *map = ActiveMapWindow())
            map->SaveAs();
    });
    add(tr("Save A&ll Maps As..."), QKeySequence(), &TForm1::SaveAllAs);
    menu->addSeparator();
    add(tr("&Close Map"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] {
        if (TForm2 *map = ActiveMapWindow())
            map->close();
    });
    // Closing the window leads through closeEvent, where a map that refuses to close keeps the
    // program running.
    add(tr("&Quit"), QKeySequence::Quit, &QWidget::close);
    FileButton->setMenu(menu);
}

// Map windows are created with the main window as parent, so its direct children suffice. A closed
// window can still exist as a child, hence the visibility test; a minimised one still counts as
// visible.
QList<TForm2 *> TForm1::MapWindows() const
{
    QList<TForm2 *> open;
    for (TForm2 *map : findChildren<TForm2 *>(Qt::FindDirectChildrenOnly))
        if (map->isVisible())
            open << map;
    return open;
}

// Prefers the window of the object selected in the inspector and falls back to the last open one
// in child order. The result is null when no map is open, so callers test it.
TForm2 *TForm1::ActiveMapWindow() const
{
    if (TForm2 *selected = platform::windowOf<TForm2>(m_inspector->SelectedObjectWindow()); selected && selected->isVisible())
        return selected;
    const QList<TForm2 *> open = MapWindows();
    return open.isEmpty() ? nullptr : open.last();
}

void TForm1::OpenChosenFiles()
{
    const QStringList paths = platform::chooseFilesToOpen(this, OpenFileFilter());
    if (!paths.isEmpty())
        OpenFiles(paths);
}

TForm2 *TForm1::OpenMapWindow(const MapData &map, const QString &path, const QString &name, bool modified)
{
    TForm2 *window = NewPlasmidWindow(map.Plasmid.Length, name, [&map](TForm2 &shown) { shown.SizeForMap(map); });
    window->ShowOpenedMap(map, path, modified);
    return window;
}

void TForm1::OpenFiles(const QStringList &paths)
{
    OpenReport report;
    for (const QString &given : paths) {
        // A file dialog shows a name that is not UTF-8 decoded as text, a name of no file.
        const QString path = PathOfChosenName(given);
        const QString same = SameFile(path);
        bool shown = false;
        for (TForm2 *map : MapWindows()) {
            if (OwnsFile(*map, same)) {
                map->raise();
                map->activateWindow();
                shown = true;
            }
        }
        if (shown)
            continue;
        // A large file takes seconds to read: the windows stay drawn meanwhile, and Cancel stops
        // the open of this file and of the rest, leaving the open maps as they were.
        const QString fileName = ShownFileName(path);
        WorkProgress progress;
        FileMaps file;
        if (!platform::runLongWork(this, tr("Opening %1...").arg(fileName), progress, [&] { file = ReadFileMaps(path, &progress); }))
            break;
        platform::BusyCursor busy;
        // A descriptor is this run's alone: the next would reach another file by it.
        if (ShowFileMaps(file, QFileInfo(path).absoluteFilePath(), report) && !IsReachedByDescriptor(path))
            platform::addRecentFile(path);
        ForgetLocalName(path);
    }
    report.Show();
}

bool TForm1::ShowFileMaps(const FileMaps &file, const QString &path, OpenReport &report)
{
    if (!file.Ok()) {
        report.Errors << file.Error;
        return false;
    }
    const QString fileName = ShownFileName(path);
    // Read through a descriptor, the map knows its file by the name shown: the folder it stands in
    // for the dialogs, never a name to write to.
    const bool byDescriptor = IsReachedByDescriptor(path);
    const QString readFrom = byDescriptor ? ShownPath(path) : QFileInfo(path).isAbsolute() ? path : QString();
    if (file.FromGenBank) {
        // An imported map has no file of its own yet: Save asks where its map file goes.
        for (const MapData &map : file.Maps)
            OpenMapWindow(map, QString(), map.Plasmid.Name, false)->ReadFrom = readFrom;
        if (!file.Notes.isEmpty())
            report.Warnings << tr("%1 is open; not all of it is on the map:\r%2").arg(fileName, file.Notes.join(QStringLiteral("\r")));
        return true;
    }
    // A file of one map is that map's file. The maps of a file of several open each in a window
    // without a file of its own: saving one alone over the file would lose the others.
    const bool single = file.Maps.size() == 1;
    for (const MapData &map : file.Maps) {
        TForm2 *window = OpenMapWindow(map, single && !byDescriptor ? path : QString(),
                                       single ? fileName : TForm2::NameInSharedFile(map.Plasmid.Name, fileName), false);
        window->ReadFrom = readFrom;
        if (single)
            window->FileKeys = file.Unknown;
        if (single && byDescriptor)
            window->SaveAsReason = tr("The name %1 is not UTF-8 text: Vectrix can read the file by it but cannot write "
                                      "under it again without writing another file. Save the map under a name of its own.")
                                       .arg(fileName);
    }
    return true;
}

// The asking map is left out, so saving over its own file is no conflict. A path where no file
// exists yet gives false, because OwnsFile rejects an empty canonical path.
bool TForm1::IsOtherMapsFile(const QString &path, const QObject *asking) const
{
    const QString same = SameFile(path);
    const QList<TForm2 *> maps = MapWindows();
    return std::any_of(maps.begin(), maps.end(), [&](const TForm2 *map) { return map != asking && OwnsFile(*map, same); });
}

std::vector<QRect> TForm1::FramesKeptInSight() const
{
    std::vector<QRect> frames;
    if (m_inspector && m_inspector->isVisible())
        frames.push_back(m_inspector->frameGeometry());
    if (isVisible())
        frames.push_back(frameGeometry());
    return frames;
}

std::vector<QRect> TForm1::OtherMapFrames(const QObject *asking) const
{
    std::vector<QRect> frames;
    for (const TForm2 *map : MapWindows())
        if (map != asking && map->isVisible())
            frames.push_back(map->frameGeometry());
    return frames;
}

void TForm1::OpenExample()
{
    QFile example(QStringLiteral(":/examples/pUC19.gb"));
    OpenReport report;
    if (!example.open(QIODevice::ReadOnly))
        report.Errors << tr("The example is missing from the program.");
    else
        ShowFileMaps(MapsOfGenBank(ReadGenBank(example.readAll(), QStringLiteral("pUC19.gb"))), QStringLiteral("pUC19.gb"), report);
    report.Show();
}

void TForm1::SaveAllAs()
{
    const QList<TForm2 *> maps = MapWindows();
    if (maps.isEmpty())
        return;
    const QString path = platform::chooseFileToSave(this, QStringLiteral("Save All As"),
                                                    QDir(platform::lastFolder()).filePath(tr("maps.%1").arg(QLatin1String(MapFileSuffix))),
                                                    MapFileFilter());
    if (path.isEmpty())
        return;
    MapFileContents contents;
    for (TForm2 *map : maps)
        contents.Maps.push_back(map->MapForFile());
    const MapFileWrite written = SaveMapFile(path, contents);
    if (!written.Ok()) {
        platform::showErrorBox(written.Error);
        return;
    }
    platform::addRecentFile(path);
    for (TForm2 *map : maps)
        map->MarkSavedWithOthers(path);
}

namespace {

// A restored map's caption: its window's, else its file's name, else its plasmid's.
QString RestoredCaption(const LeftoverMap &leftover, const MapData &map)
{
    if (!leftover.Origin.Caption.isEmpty())
        return leftover.Origin.Caption;
    if (!leftover.Origin.SavedAs.isEmpty())
        return QFileInfo(leftover.Origin.SavedAs).fileName();
    return map.Plasmid.Name;
}

} // namespace

void TForm1::OfferRecovery()
{
    const std::vector<LeftoverMap> leftovers = FindLeftovers();
    QStringList unreadable;
    QStringList named;
    for (const LeftoverMap &leftover : leftovers) {
        if (!leftover.Read.Ok()) {
            unreadable << leftover.Read.Error;
            continue;
        }
        // "pUC19, read from /data/pUC19.gb, last changed 14/12/2026 09:12"
        const QLocale locale;
        const QString changed = locale.toString(leftover.Changed.date(), QLocale::ShortFormat) + u' ' +
                                locale.toString(leftover.Changed.time(), QLocale::ShortFormat);
        const QString file = !leftover.Origin.SavedAs.isEmpty() ? leftover.Origin.SavedAs : leftover.Origin.ReadFrom;
        for (const MapData &map : leftover.Read.Contents.Maps) {
            const QString from = file.isEmpty() ? tr("never saved") : tr("read from %1").arg(QDir::toNativeSeparators(file));
            named << tr("%1, %2, last changed %3").arg(RestoredCaption(leftover, map), from, changed);
        }
    }
    if (!unreadable.isEmpty())
        platform::showErrorBox(tr("Some autosaved maps cannot be read; they stay in %1.\r\r%2")
                                   .arg(AutosaveFolder(), unreadable.join(QStringLiteral("\r"))));
    if (named.isEmpty())
        return;
    const platform::RecoveryChoice choice = platform::askRecovery(
        this, QApplication::applicationName(),
        tr("Vectrix did not close normally. These maps have unsaved changes:\n\n%1\n\nRestore them, discard them, "
           "or keep them for the next start?")
            .arg(named.join(u'\n')));
    if (choice == platform::RecoveryChoice::Later)
        return;
    for (const LeftoverMap &leftover : leftovers) {
        if (!leftover.Read.Ok())
            continue;
        if (choice == platform::RecoveryChoice::Restore) {
            for (const MapData &map : leftover.Read.Contents.Maps)
                OpenMapWindow(map, leftover.Origin.SavedAs, RestoredCaption(leftover, map), true)->ReadFrom =
                    leftover.Origin.ReadFrom;
        }
        RemoveLeftover(leftover);
    }
}

void OpenReport::Show() const
{
    if (!Errors.isEmpty())
        platform::showErrorBox((Errors + Warnings).join(QStringLiteral("\r\r")));
    else if (!Warnings.isEmpty())
        platform::showWarningBox(Warnings.join(QStringLiteral("\r\r")));
}
