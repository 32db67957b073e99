// The map window's file: the File menu, opening into the window, saving, the caption's "*",
// the question before a changed map closes, and the autosaved copy.
#include "map/Unit2.h"

#include "map/SequencePanel.h"

#include <QScopedValueRollback>
#include <QScrollArea>

#include "lists/Unit3.h"
#include "scene/MapExport.h"
#include "map/Layout.h"
#include "map/MapImage.h"
#include "scene/MapScene.h"
#include "map/MapWindowHost.h"
#include "model/Autosave.h"
#include "model/Classes.h"
#include "model/FileBytes.h"
#include "model/GenBankImport.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/ErrorBox.h"
#include "platform/FrameSize.h"
#include "platform/FileDialogs.h"
#include "platform/RecentFiles.h"
#include "widgets/Listboxcb.h"

#include <QAction>
#include <QScreen>
#include <QSplitter>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

QList<QKeySequence> TForm2::RedoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void TForm2::BuildFileMenu()
{
    QMenu *file = new QMenu(QStringLiteral("&File"), this);
    menuBar()->addMenu(file);
    const auto add = [&](const QString &text, QKeySequence key, auto slot) {
        QAction *action = file->addAction(text);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("&New"), QKeySequence::New, [this] {
        if (Host)
            Host->NewMap();
    });
    add(QStringLiteral("&Open..."), QKeySequence::Open, [this] {
        if (Host)
            Host->OpenChosenFiles();
    });
    QMenu *recent = file->addMenu(QStringLiteral("Open &Recent"));
    platform::followRecentFiles(*recent, [this](const QString &path) {
        if (Host)
            Host->OpenFiles({path});
    });
    file->addSeparator();
    add(QStringLiteral("&Save"), QKeySequence::Save, &TForm2::Save);
    add(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm2::SaveAs);
    add(QStringLiteral("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), &TForm2::ExportFigure);
    file->addSeparator();
    add(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), &QWidget::close);
}

void TForm2::BuildEditMenu()
{
    QMenu *edit = new QMenu(QStringLiteral("&Edit"), this);
    menuBar()->addMenu(edit);
    UndoItem = History->Stack().createUndoAction(edit, QStringLiteral("Undo"));
    UndoItem->setShortcut(QKeySequence::Undo);
    RedoItem = History->Stack().createRedoAction(edit, QStringLiteral("Redo"));
    RedoItem->setShortcuts(RedoKeys());
    edit->addAction(UndoItem);
    edit->addAction(RedoItem);
    edit->addSeparator();
    QAction *remove = edit->addAction(QStringLiteral("&Delete"));
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, this, &TForm2::DeleteSelectedObject);
    BuildSequenceCommands(*edit);
    // A menu opened at once after a change shows that change as the step to undo.
    connect(edit, &QMenu::aboutToShow, History, &MapHistory::EndStep);
    connect(History, &MapHistory::replayed, this, [this](ObjectKind kind, int index) {
        LayoutMap();
        RedrawMap();
        // The object the step changed is the one selected, as it was when the person changed it.
        TListBoxCB *list = ListWindow->ListOf(kind);
        if (index >= 0 && list && list->GetObject(index)) {
            list->SetItemIndex(index);
            ShowInInspector(kind, Document->IdAt(kind, index));
        } else if (list && list->SelectedObjectIndex() >= 0 && !ShownInInspector(PageOf(kind))) {
            // The step took away the object the inspector showed; it shows what the list selects now.
            ShowSelectedAgain(PageOf(kind));
        }
    });
    connect(&History->Stack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean)
            SetModified(false);
    });
}

void TForm2::WatchForChanges()
{
    AutosaveTimer = new QTimer(this);
    AutosaveTimer->setSingleShot(true);
    AutosaveTimer->setInterval(AutosaveDelayMs);
    connect(AutosaveTimer, &QTimer::timeout, this, &TForm2::WriteAutosave);
    // Every change to the map leaves it unsaved, and an autosave follows a few seconds later:
    // after the first change not yet written, so that steady editing is written as it goes.
    const auto changed = [this] {
        SetModified(true);
        if (!AutosaveTimer->isActive())
            AutosaveTimer->start();
    };
    connect(Document, &MapDocument::plasmidChanged, this, changed);
    connect(Document, &MapDocument::objectAdded, this, changed);
    connect(Document, &MapDocument::objectChanged, this, changed);
    connect(Document, &MapDocument::objectRemoved, this, changed);
}

QString TForm2::FolderForDialogs() const
{
    for (const QString &file : {FilePath, ReadFrom})
        if (!file.isEmpty() && QFileInfo(QFileInfo(file).absolutePath()).isDir())
            return QFileInfo(file).absolutePath();
    return platform::lastFolder();
}

bool TForm2::ExportFigure()
{
    const QString start = QDir(FolderForDialogs()).filePath(Document->Plasmid().Name + QStringLiteral(".svg"));
    const QString path = platform::chooseFileToSave(this, QStringLiteral("Export"), start, ExportFileFilter());
    if (path.isEmpty())
        return false;
    ExportOptions options;
    if (ExportFormatOf(path) == ExportFormat::Png) {
        const std::optional<platform::PngChoice> png = platform::askPngChoice(this);
        if (!png)
            return false;
        options.Scale = png->Scale;
        options.Transparent = png->Transparent;
    }
    // The figure is drawn from the document, as the screen draws it, without cursor or selection.
    MapScene scene(MapForFile(), Image1->size());
    const QString error = ExportToFile(scene, path, options);
    if (!error.isEmpty()) {
        platform::showErrorBox(error);
        return false;
    }
    return true;
}

void TForm2::DeleteSelectedObject()
{
    const std::optional<ObjectKind> kind = TForm3::KindOfTab(ListWindow->ObjCntrl->currentIndex());
    const TListBoxCB *list = kind ? ListWindow->ListOf(*kind) : nullptr;
    const int index = list ? list->SelectedObjectIndex() : -1;
    if (index < 0)
        return;
    Document->Remove(*kind, index);
    RedrawMap();
    // The list selects the entry after the deleted one, and the inspector shows it.
    if (list->SelectedObjectIndex() >= 0)
        ShowSelectedAgain(PageOf(*kind));
}

void TForm2::SetDisplayName(const QString &name)
{
    m_displayName = name;
    UpdateCaption();
}

void TForm2::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    UpdateCaption();
}

void TForm2::UpdateCaption()
{
    setWindowTitle(m_modified ? m_displayName + u'*' : m_displayName);
}

void TForm2::SizeForMap(const MapData &map, std::optional<QSize> picture)
{
    // The panel below the map takes its room from the window, not from the map's picture.
    const bool panelShown = map.Plasmid.ShowSequence && !map.Sequence.isEmpty();
    SequenceView->setVisible(panelShown);
    layout()->activate();
    const QSize panel(0, panelShown ? SequencePanelHeight + MapSplitter->handleWidth() : 0);
    const QSize wanted = map.WindowSize.isValid() ? map.WindowSize : picture.value_or(FigurePicture) + panel + (size() - MapSplitter->size());
    platform::KeepOwnSize(*this);
    // The frame the window is not shown with yet is reckoned as a caption's height and a border
    // of a few pixels.
    const QMargins frame = platform::FrameMargins(*this);
    const QSize frameSize = frame.isNull() ? QSize(8, 32) : QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The window goes on the screen clear of the inspector and the main window, beside them where
    // the screen has room (the map scrolls where that room is smaller than its picture); a file's
    // own window size is kept, clear of them only where the room beside them holds that size.
    const QRect screenRoom = screen() ? screen()->availableGeometry() : QRect(pos(), wanted + frameSize);
    const std::vector<QRect> inSight = Host ? Host->FramesKeptInSight() : std::vector<QRect>{};
    const QSize asked = (map.WindowSize.isValid() ? platform::FittedToScreen(*this, wanted, SmallestOpenedSize) : wanted) + frameSize;
    QRect placed = platform::PlacedClearOf(screenRoom, inSight, asked, pos());
    // Where the room beside them does not hold a file's own size, nor even the smallest window a
    // file opens in, the window stands on the screen as it asks, over them.
    const QSize least = SmallestOpenedSize.boundedTo(screenRoom.size() - frameSize) + frameSize;
    if ((map.WindowSize.isValid() && placed.size() != asked) || placed.size().expandedTo(least) != placed.size())
        placed = platform::PlacedClearOf(screenRoom, {}, asked.expandedTo(least), pos());
    // Maps opened one after another, each as large as that room, step down it rather than stand on
    // one another; a file's own size is kept.
    if (!map.WindowSize.isValid() && Host)
        placed = platform::SteppedFrom(placed, Host->OtherMapFrames(this), frame.isNull() ? 24 : frame.top(), least);
    resize(placed.size() - frameSize);
    layout()->activate();
    // The map keeps what the panel leaves it.
    MapSplitter->setSizes({std::max(1, MapSplitter->height() - panel.height()), SequencePanelHeight});
    // A window's place is its frame's.
    platform::MoveFrameTo(*this, placed.topLeft());
}

void TForm2::ShowOpenedMap(const MapData &map, const QString &path, bool modified)
{
    // The file's size for the window, and the picture's from it now, not when the window is
    // first shown: the map is laid out once, for the picture it is shown in.
    if (map.WindowSize.isValid())
        SizeForMap(map);
    // A new geometry is a ring; the map's own plasmid, taken after it, may make it a line.
    InitGeometry();
    // In a picture of the size it had, the map comes back as it was shown: its ring, and every
    // label and box where it stood. In another, labels a person placed keep their place relative
    // to the ring they were placed round.
    const bool asShown = map.Ring && map.Ring->Radius > 0 && map.WindowSize.isValid() && map.WindowSize == size();
    if (map.Ring && map.Ring->Radius > 0) {
        Map.PrevCenterX = map.Ring->Center.x();
        Map.PrevCenterY = map.Ring->Center.y();
        Map.PrevRadius = static_cast<float>(map.Ring->Radius);
    }
    if (asShown && !map.Plasmid.Linear) {
        Map.CenterX = map.Ring->Center.x();
        Map.CenterY = map.Ring->Center.y();
        Map.Radius = map.Ring->Radius;
    }
    // Thousands of labels come at once: the picture is repainted once they are all there.
    Image1->setUpdatesEnabled(false);
    Document->Load(map);
    Image1->setUpdatesEnabled(true);
    // Opening is no step; a restored map is never clean, whatever is undone.
    History->Forget();
    if (modified)
        History->Stack().resetClean();
    if (asShown) {
        // In the picture it was laid out in, which stays while the window keeps its size.
        const QSize view = MapScroll->viewport()->size();
        const QSize picture = map.Ring->Picture;
        const bool scrolled = picture.isValid() && picture.boundedTo(view * MapScene::MostGrowth) == picture;
        {
            const QScopedValueRollback fitting(m_fittingMap, true);
            Image1->resize(scrolled ? picture.expandedTo(view) : view);
            Image1->FitPictureToSize();
        }
        m_fittedView = view;
        PutLabelsWhereTheyStood();
        LayOutLabelsInPlace();
    } else {
        // A map read afresh takes the picture its arranged labels need: the window grows to show
        // it where the screen has room, and scrolls where it has not.
        m_fittedView = QSize();
        FitMapToView();
        if (!map.WindowSize.isValid() && Image1->size() != MapScroll->viewport()->size())
            SizeForMap(map, Image1->size());
    }
    RedrawMap();
    TakeFile(path);
    if (!modified) {
        MarkSaved();
        return;
    }
    // A restored map is written to its own copy at once: the copy it came from goes next.
    AutosaveTimer->stop();
    WriteAutosave();
}

void TForm2::TakeFile(const QString &path)
{
    FilePath = path;
    if (path.isEmpty()) {
        m_fileClaim.reset();
        return;
    }
    m_fileClaim = std::make_unique<FileClaim>(path);
    // Another editor saving its copy of the map would overwrite this one's, and back.
    if (!m_fileClaim->Held())
        platform::showWarningBox(QStringLiteral("%1 is open in another Vectrix as well: what one of them saves, the "
                                                "other will save over. Close it in one of them, or save this map "
                                                "under another name.")
                                     .arg(QFileInfo(path).fileName()));
}

void TForm2::PutLabelsWhereTheyStood()
{
    const MapView view = View();
    const auto put = [](const auto &labels, const auto &records) {
        for (std::size_t i = 0; i < labels.size() && i < records.size(); ++i)
            MoveToPlace(*labels[i], records[i].Label.Pos);
    };
    put(view.Objects.Genes, Document->Genes());
    put(view.Objects.Sites, Document->Sites());
    put(view.Objects.Mcs, Document->Mcs());
}

bool TForm2::Save()
{
    if (FilePath.isEmpty() && !SaveAsReason.isEmpty())
        platform::showWarningBox(SaveAsReason);
    return FilePath.isEmpty() ? SaveAs() : SaveTo(FilePath);
}

bool TForm2::SaveAs()
{
    const QString start = FilePath.isEmpty()
                              ? QDir(FolderForDialogs()).filePath(Document->Plasmid().Name + u'.' + QLatin1String(MapFileSuffix))
                              : FilePath;
    const QString chosen = platform::chooseFileToSave(this, QStringLiteral("Save As"), start,
                                                      MapFileFilter() + QStringLiteral(";;") + GenBankFileFilter());
    if (chosen.isEmpty())
        return false;
    // Two windows saving to one file would each write over the other's map.
    if (Host && Host->IsOtherMapsFile(chosen, this)) {
        platform::showErrorBox(QStringLiteral("%1 is the file of another open map. Save this map under another name.")
                                   .arg(QFileInfo(chosen).fileName()));
        return false;
    }
    return SaveTo(chosen);
}

MapData TForm2::MapForFile()
{
    Document->SetWindowSize(size());
    const QSize picture = Image1->size() == MapScroll->viewport()->size() ? QSize() : Image1->size();
    Document->SetRing({QPoint(Map.CenterX, Map.CenterY), Map.Radius, picture});
    // Every label is written where it is shown, so that the map opens again as it was.
    MapData map = Document->Data();
    const MapView view = View();
    const auto shown = [](const auto &labels, auto &records) {
        for (std::size_t i = 0; i < labels.size() && i < records.size(); ++i)
            records[i].Label.Pos = labels[i]->pos();
    };
    shown(view.Objects.Genes, map.Genes);
    shown(view.Objects.Sites, map.Sites);
    shown(view.Objects.Mcs, map.Mcs);
    return map;
}

bool TForm2::SaveTo(const QString &path)
{
    if (IsGenBankPath(path))
        return ExportGenBank(path);
    const MapFileWrite written = SaveMapFile(path, MapFileContents{{MapForFile()}, FileKeys});
    if (!written.Ok()) {
        // The map stays unsaved, with everything in it, for another try elsewhere.
        platform::showErrorBox(written.Error);
        return false;
    }
    TakeFile(path);
    SaveAsReason.clear();
    m_displayName = QFileInfo(path).fileName();
    platform::addRecentFile(path);
    MarkSaved();
    return true;
}

bool TForm2::ExportGenBank(const QString &path)
{
    QStringList comments;
    const GenBankRecord record = GenBankFromMap(Document->Data(), &comments);
    const QString error = WriteFileBytes(path, WriteGenBank(record, comments));
    if (!error.isEmpty()) {
        platform::showErrorBox(QStringLiteral("The map cannot be saved to %1: %2.").arg(path, error));
        return false;
    }
    // A GenBank file keeps no fonts, label places or boxes: the map stays unsaved until it is
    // saved as a map file.
    platform::addRecentFile(path);
    return true;
}

void TForm2::MarkSavedWithOthers(const QString &path)
{
    // As when such a file is opened: saving this map alone over it would lose the others.
    TakeFile(QString());
    m_displayName = NameInSharedFile(Document->Plasmid().Name, QFileInfo(path).fileName());
    MarkSaved();
}

QString TForm2::NameInSharedFile(const QString &plasmid, const QString &fileName)
{
    return QStringLiteral("%1 (%2)").arg(plasmid, fileName);
}

void TForm2::MarkSaved()
{
    History->MarkClean();
    AutosaveTimer->stop();
    if (m_autosave)
        m_autosave->Remove();
    m_modified = false;
    UpdateCaption();
}

void TForm2::WriteAutosave()
{
    if (!m_modified)
        return;
    if (!m_autosave)
        m_autosave = std::make_unique<AutosaveSlot>();
    const MapFileWrite written = m_autosave->Write(MapFileContents{{MapForFile()}, {}}, {FilePath, ReadFrom, m_displayName});
    if (!written.Ok())
        statusBar()->showMessage(QStringLiteral("Autosave failed: %1").arg(written.Error), 10000);
}

bool TForm2::MayClose()
{
    if (!m_modified)
        return true;
    switch (platform::askSaveChanges(this, m_displayName)) {
    case platform::SaveChoice::Save:
        // Exported as GenBank, the map keeps no fonts, label places or boxes: it is still
        // unsaved, and its window stays.
        return Save() && !m_modified;
    case platform::SaveChoice::Discard:
        return true;
    case platform::SaveChoice::Cancel:
        break;
    }
    return false;
}
