// The map window of one plasmid: its objects, its messages and commands, and its map picture.
#pragma once

#include "scene/Geometry.h"
#include "lists/MapWindowLink.h"
#include "map/Layout.h"
#include "map/MapCursor.h"
#include "model/MapRecords.h"
#include "platform/Messages.h"

#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class AutosaveSlot;
class FileClaim;
class MapHistory;
class MapWindowHost;
class QAction;
class QTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QScrollArea;
class QSplitter;
class SequencePanel;
class TStretchHandle;
class TForm3;
class TListBoxCB;
class TMapImage;
class PGene;
class PMcs;
class MapDocument;
class MapLabel;
class MemoEdit;
class PPlasmid;
class PRst;
struct DraggedObject;
struct DraggedObjects;

class TForm2 : public QMainWindow, public platform::MessageTarget, public MapWindowLink {
    Q_OBJECT
public:
    // Menu commands that are the main window's go to mainForm.
    explicit TForm2(QWidget *parent = nullptr, platform::Handle mainForm = platform::NullHandle);
    ~TForm2() override;

    // The map this window shows: every change to it is a call on the document, and the window,
    // its labels and its list window follow what the document tells.
    MapDocument *Document = nullptr;
    // Every change to the document, one undo step per command.
    MapHistory *History = nullptr;
    QAction *UndoItem = nullptr;
    QAction *RedoItem = nullptr;
    // The least size a map file can give its window: a map shows in less than this, but not
    // much of one.
    static constexpr QSize SmallestOpenedSize{240, 200};
    // Ctrl+Shift+Z and Ctrl+Y, wherever the map's steps are redone from.
    static QList<QKeySequence> RedoKeys();

    TForm3 *ListWindow = nullptr;
    PPlasmid *Plasmid = nullptr;
    platform::Handle MainFormWindow = platform::NullHandle;
    platform::Handle InspectorWindow = platform::NullHandle;
    std::int32_t CategoryIndex = 0;
    bool ListPlaced = false;
    bool ListShown = false;
    QFont GeneFont;
    QFont SiteFont;
    QFont McsFont;

    TMapImage *Image1 = nullptr;
    // Holds the map's picture, which stands larger than the window where its arranged labels
    // need more room than the window has: the map then scrolls.
    QScrollArea *MapScroll = nullptr;
    // The bases below the map, for a map that holds them; View > Sequence shows and hides it.
    QSplitter *MapSplitter = nullptr;
    SequencePanel *SequenceView = nullptr;
    QAction *SequenceItem = nullptr;
    QAction *ComplementItem = nullptr;
    static constexpr int SequencePanelHeight = 220;
    QFont MeasuredFont;        // new labels are measured in it: the font of the label measured last
    QWidget *CurPanel = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *InvalidateItem = nullptr;
    QAction *CreateGeneItem = nullptr;
    QAction *CreateRstItem = nullptr;
    QAction *LockedItem = nullptr;
    QAction *ProportionalItem = nullptr;
    QLabel *StatusPanels[3] = {};

    // The geometry of the map, and the cursor and selection on it.
    MapGeometry Map;
    MapCursor Cursor;
    bool Locked = false;
    bool Proportional = true;
    // The outlines and pixel runs of the last redraw, for the next one.
    std::unique_ptr<RedrawCache> DrawingCache;

    void InitGeometry();
    // The window's state and objects as the layout and the renderer take them.
    MapView View();
    // Answers whether the arranged labels stand in columns (rows), too many for the picture in
    // one a side.
    bool LayoutMap();
    // The map's picture as large as the scroll area shows, or larger, up to a few times that,
    // where its arranged labels need the room to stand in one column (row) a side; laid out and
    // drawn for it.
    void FitMapToView();
    // The labels laid out again round the ring or line as it stands, every placed label and box
    // kept where it is: only labels kept apart are arranged again.
    void LayOutLabelsInPlace();
    // Every label and box moved to the place its record holds.
    void PutLabelsWhereTheyStood();
    // The map's own file is the one at path (none when empty), held as this editor's.
    void TakeFile(const QString &path);
    void RedrawMap();
    void PlaceGene(PGene &gene);
    void PlaceSite(PRst &site);
    void PlaceMcs(PMcs &mcs);

    // The plasmid's name, length and form on the inspector's page where they differ from it,
    // except for the row given; the page then shows this map's plasmid.
    void ShowPlasmidRows(std::int32_t exceptRow = -1);
    void ShowListWindow();
    // Shows a gene, site or cloning site of this map, named by its id, in the inspector; an id the
    // map no longer holds shows nothing.
    void ShowInInspector(ObjectKind kind, ObjectId id) override;
    void ShowGeneInInspector(PGene &gene);
    void ShowSiteInInspector(PRst &site);
    void ShowMcsInInspector(PMcs &mcs);
    void AddGeneFromRecord(const PGene &record);
    void AddSiteFromRecord(const PRst &record);
    void AddMcsFromRecord(const PMcs &record);
    // The document's record of a label of this map, with what no label shows (the feature it
    // came from, the keys of a file this program does not know).
    GeneRecord RecordOfLabel(const PGene &gene) const;
    SiteRecord RecordOfLabel(const PRst &site) const;
    McsRecord RecordOfLabel(const PMcs &mcs) const;

    void NewDefaultGene();
    void NewDefaultSite();
    void NewDefaultMcs();

    // "Genes", "Sites", "MCS": the list window on that page.
    void ShowListPage(int page);
    void CopyToClipboard();
    // The map as "Copy" puts it on the clipboard (at 4x): its shapes with its labels over them.
    QImage LabelledPicture(qreal scale = 1);

    void windowMessage(platform::Message &message) override;

    // What the list window asks of its map window.
    MapDocument &ListedDocument() override { return *Document; }
    platform::Handle MapHandle() const override { return handle(); }
    platform::Handle InspectorHandle() const override { return InspectorWindow; }
    void RaiseMap() override { raise(); }
    void ListClosed() override { ListShown = false; }
    void CopyIn(const DraggedObject &object, const QObject &source) override;
    // What a drag of a label of a map carries: its object as the label's map holds it now.
    static DraggedObjects DraggedLabel(const MapLabel &label);
    void DropOnMap(QObject *sender, QObject *source, QPoint pos) override { Image1DragDrop(sender, source, pos.x(), pos.y()); }

    // --- Inspector apply and font dialog (map/Unit2Apply.cpp) ---

    // Runs the font dialog seeded with a font and answers the chosen font, or nothing when the
    // user cancels.
    using FontDialogRunner = std::function<std::optional<QFont>(const QFont &initial, QWidget *parent)>;
    // Replaces the font dialog, for tests; an empty function restores it. Answers the previous one.
    static FontDialogRunner SetFontDialogRunner(FontDialogRunner runner);
    // The colour dialog in the same way: the chosen colour, or nothing when the user cancels.
    using ColorDialogRunner = std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)>;
    static ColorDialogRunner SetColorDialogRunner(ColorDialogRunner runner);

    // Reads the inspector's page of the kind and applies it to the plasmid or to the object
    // selected in the kind's list, then lays the map out and redraws it. Every number is read
    // before anything is assigned: a text that is no 32-bit integer raises ConvertError and
    // leaves everything as it was. row is the committed row.
    void ApplyFromInspector(std::int32_t row, std::int32_t kind);
    // The font dialog for a kind (1 gene, 2 site, 3 MCS), seeded from the kind's font slot; a
    // confirmed font goes into the slot, is applied and the object shown again.
    void EditFontFromInspector(std::int32_t row, std::int32_t kind);
    // The colour dialog for a colour row of a kind, seeded with the colour the row names; a
    // confirmed colour is written into the row, applied and the object shown again.
    void EditColorFromInspector(std::int32_t row, std::int32_t kind);

    // --- Mouse interaction, cursor, selection, popup commands, drops (map/Mouse.cpp) ---

    TStretchHandle *StretchHandle1 = nullptr;

    // Image1's mouse, handed to the cursor; the window shows what it answers.
    void FrmMusDwn(Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    void FrmMusMov(Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    void FrmMusUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    // The cursor's selection drawn on the picture, or inverted back off it.
    void DrawSelection();
    void EraseSelection();
    // Status panel 2 and the inspector's cursor rows (and the "Operation" rows while the
    // plasmid's CursorUpdate is on): "Old: a Current: b", with " Length: n" for a selection.
    void UpdateReadout();
    // From the inspector: the cursor to pos, or a forward selection from oldPos to curPos;
    // status panel 2 then reads "(old,cur)".
    void SetCursorFromInspector(std::int32_t pos);
    void SetSelectionFromInspector(std::int32_t oldPos, std::int32_t curPos);
    // Erases the selection when the window loses activation (but for a map that holds its
    // bases) and refreshes the readout.
    void FrmDeact();

    // The popup's commands.
    void InvalidateClick();
    // A gene over the selection, clockwise for a forward one; with the cursor on the anchor the
    // gene keeps its defaults and is not placed. Listed (not selected) and shown.
    void CreateGeneClick();
    // A site at the cursor, listed (not selected) and shown.
    void CreateRstClick();

    // The map window of a label or a widget: the window the label is drawn on; none for a label
    // of no map.
    static QWidget *WindowOf(const QObject &object);
    // The label drawn at a point of the map, the one drawn last where several are; none there.
    MapLabel *LabelAt(QPoint point);
    // The gene whose band or arrow is drawn under the point, the top-most one.
    PGene *GeneBandAt(QPoint point);
    // Selects the label's object: its list entry and the inspector show it.
    void SelectLabel(MapLabel &label);
    // A press on a label at a point of the map: what a press on that label does.
    void LabelPressed(MapLabel &label, QPoint at, Qt::KeyboardModifiers shift, const QPoint &globalPos);
    // Presses on the objects' labels, which show the object in the inspector. A gene pressed
    // with modifier keys is also dragged. Gene and site labels follow the mouse until the button
    // is released and stay there, their leaders with them (and without Proportional the site
    // label goes back to its own place).
    void GenePressed(PGene &gene, Qt::KeyboardModifiers shift, const QPoint &globalPos);
    void SitePressed(PRst &site, const QPoint &globalPos);
    // The caption takes the stretch handle round the box; the memo lets it go and opens the
    // memo's editor over the box.
    void McsCaptionPressed(PMcs &mcs);
    void McsMemoEntered(PMcs &mcs);
    // A label follows the mouse from a press on it until the release.
    bool IsMovingLabel() const;
    // The box the stretch handle holds, if any.
    PMcs *GrippedBox() const;
    // The box was moved or resized with the handle: its connector follows and it is shown.
    void StrMcsHndUp();
    // The line edit laid over a gene's or site's label while its name is typed into it, opened
    // by a double-click; none when closed. Enter or leaving it renames the object (one step),
    // Escape leaves the name as it was.
    QLineEdit *NameEditor() const { return m_nameEditor; }
    void OpenNameEditor(MapLabel &label);
    void CloseNameEditor(bool rename);
    // The editor laid over a box's memo while a person types into it; none when closed. What is
    // typed is the box's text in the document; Escape closes the editor.
    MemoEdit *MemoEditor() const { return m_memoEditor; }
    void OpenMemoEditor(PMcs &mcs);
    void CloseMemoEditor();
    // The editor over the memo of its box, wherever the box now stands.
    void PlaceMemoEditor();

    // Drops on the map. Accepted: list entries of another window, a plasmid from the inspector
    // that is not this one, and labels of another map window. Dropped list entries and labels
    // are copied here; a plasmid copies all its objects here; an unknown tag sets the caption
    // to "FAILURE" and copies nothing.
    bool Image1DragOver(QObject *sender, QObject *source, std::int32_t x, std::int32_t y);
    void Image1DragDrop(QObject *sender, QObject *source, std::int32_t x, std::int32_t y);

    // Wiring, called from the constructor.
    void HookMouse();

    // --- The map's file: opening, saving, the caption, autosave (map/Unit2File.cpp) ---

    // New maps and opened files go to the host; none leaves those commands without effect.
    MapWindowHost *Host = nullptr;
    // The file the map is saved to; empty until it is saved or when it came from a file of
    // several maps.
    QString FilePath;
    // The file the map was read from: its own file, or the GenBank file it was imported from
    // (which it never saves over unasked); empty for a map drawn here.
    QString ReadFrom;
    // Why Save asks for a name, said before it does, for a map file it cannot write again under
    // the name it was read by; empty otherwise.
    QString SaveAsReason;
    // Where Export and Save As start: the folder of the map's file or of the file it was read
    // from, else the folder last chosen in.
    QString FolderForDialogs() const;
    // The keys of the map's file that this program does not know, written back with the map.
    QJsonObject FileKeys;
    // Changes since the map was opened or saved; the caption shows them with a "*".
    bool IsModified() const { return m_modified; }
    // File > Export: the map as an SVG, PDF, PNG or EMF figure, by the suffix of the file chosen.
    bool ExportFigure();
    // Edit > Delete: the object selected on the list window's page, off the map.
    void DeleteSelectedObject();
    // The name the caption shows before the "*".
    void SetDisplayName(const QString &name);
    QString DisplayName() const { return m_displayName; }
    // Shows a map from a file or an autosaved copy: the document takes it, the window takes its
    // size and lays it out. path is the file it is saved to (none: empty).
    void ShowOpenedMap(const MapData &map, const QString &path, bool modified);
    // The size a file's map opens in, where the screen has room: the window's size the file gives,
    // else one whose picture is a figure's (FigurePicture, or the larger one its arranged labels
    // need), the map read as its figures show it.
    void SizeForMap(const MapData &map, std::optional<QSize> picture = std::nullopt);
    // Saves to the map's file, or asks for one; false when the map is not saved.
    bool Save();
    bool SaveAs();
    // A path of a GenBank file exports the map as GenBank; any other saves the map file.
    bool SaveTo(const QString &path);
    bool ExportGenBank(const QString &path);
    // The map as a file holds it, with the window's size.
    MapData MapForFile();
    // Nothing is unsaved now: the map was saved, or opened as its file holds it.
    void MarkSaved();
    // Saved into the file together with the other open maps: the map has no file of its own.
    void MarkSavedWithOthers(const QString &path);
    // The caption of a map that shares its file with others: "pUC19 (maps.vectrix)".
    static QString NameInSharedFile(const QString &plasmid, const QString &fileName);
    // Writes the autosaved copy of a map with unsaved changes; the timer does it a few seconds
    // after the first change not yet written.
    void WriteAutosave();
    QTimer *AutosaveTimer = nullptr;
    static constexpr int AutosaveDelayMs = 3000;

    // --- Sequence operation command (map/Unit2Operation.cpp) ---

    QAction *OperationItem = nullptr; // popup "Apply Operation"
    QAction *ArrangeItem = nullptr;   // popup "Arrange Labels", checked while the map keeps them apart
    QAction *ScaleItem = nullptr;     // popup "Show Scale", checked while the ring shows its scale
    QAction *EnzymesItem = nullptr;   // popup "Choose Enzymes..."
    QAction *FeaturesItem = nullptr;  // popup "Features Shown..."

    // Asks which enzymes the map shows as sites (a number N: those that cut at most N times;
    // names: those enzymes) and redoes the sites from the map's sequence; the cloning sites keep
    // the sites inside them.
    void ChooseEnzymesClick();
    // Which kinds of feature the map draws (a record's notes about itself are kept but not drawn
    // at first): one step of the history.
    void FeaturesShownClick();

    // Inserts 200 bases at 9000, splitting the genes there. No control is bound to it.
    void Button1Click();
    // The popup's "Apply Operation": the operation set up on the inspector's "Operation" page
    // at the cursor, over as many bases as the selection holds (none without a selection).
    void OperationItemClick();
    // The operation of the "Operation" page at position P with L bases: "Delete" cuts the genes
    // holding P in two there and moves nothing; "Insert" moves everything from P on up by L,
    // and with "Split" cuts the genes holding P in two, with "Append" lets them grow by L.
    // Nothing happens when the page cannot be read. On a map that holds a sequence the bases
    // change with the objects: "Insert" puts L bases (N, not known yet) after base P, "Delete"
    // takes the selected bases out (or, with none selected, only cuts the genes holding P).
    void ApplyOperation(std::int32_t P, std::int32_t L, std::optional<BaseRun> selected = std::nullopt);
    void ApplyOperationToBases(bool insert, InsertStyle style, std::int32_t P, std::int32_t L, std::optional<BaseRun> selected);

    // --- The bases: one selection with the panel, copy, find, typing (map/Unit2Sequence.cpp) ---

    QAction *CopyBasesItem = nullptr;      // Edit > Copy Bases (Ctrl+C)
    QAction *CopyReverseItem = nullptr;    // Edit > Copy Reverse Complement
    QAction *FindItem = nullptr;           // Edit > Find... (Ctrl+F)
    QAction *FindNextItem = nullptr;       // F3
    QAction *FindPreviousItem = nullptr;   // Shift+F3
    // Bases selected in the panel select the same stretch on the map, with its readout; none
    // selected puts the cursor at the caret.
    void SequenceSelected(std::optional<BaseRun> run, std::int32_t caret);
    // The map's selection and cursor shown in the panel.
    void ShowSelectionInPanel();
    // A gene's or box's bases selected, a site's cut made the cursor, and the panel scrolled there.
    void SelectBasesOfLabel(QObject &label);
    // The selected bases (none without a selection or a sequence).
    QByteArray SelectedBases() const;
    // The selected bases on the clipboard as text, with FASTA beside it; or the other strand's.
    void CopyBases(bool reverseComplement);
    // Finds bases (IUPAC codes, both strands, through the origin), a feature's name or an
    // enzyme's; the first hit after the cursor is selected and every hit marked. A text that is
    // none of these, or found nowhere, is said in a message. Answers whether anything was found.
    bool FindText(const QString &text);
    void FindClick();
    // The next (or previous) hit of the last find from the cursor, round the plasmid.
    void FindAgain(bool forward);
    // Bases typed or pasted at the cursor, over the selection if there is one; a letter that is
    // no base is said in a message and changes nothing. One step.
    void TypeBases(const QString &text);
    // The selected bases taken out, else the base before (backwards) or after the cursor. One step.
    void DeleteBases(bool backwards);
    void PasteBases();
    // The last find's hits marked on the map, each at its middle; none once they are forgotten.
    void ShowHitsOnMap();
    // The bases changed under the last find: its hits are forgotten on map and panel.
    void ForgetHits();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a copy of a label carries: its own map's record of it, so that a copy made in another
    // map, by a drag or from a list, keeps the label's feature key and unknown keys as well.
    static GeneRecord RecordToCopy(const PGene &gene);
    static SiteRecord RecordToCopy(const PRst &site);
    static McsRecord RecordToCopy(const PMcs &mcs);

    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    // A checkable command of the menu that turns a switch of the plasmid on and off: a change of
    // the plasmid, one step of the history named as the command.
    QAction *AddPlasmidSwitch(QMenu &menu, const QString &text, bool PlasmidRecord::*field);
    void BuildSequenceCommands(QMenu &edit);
    // After an edit of the bases: the map laid out and drawn again, the cursor after the change.
    void ShowEditedBases(std::int32_t caret);
    void WatchForChanges();
    void SetModified(bool modified);
    void UpdateCaption();
    // Asks about unsaved changes before the window closes; false keeps it open.
    bool MayClose();

    // Tells the document where the labels a person placed lie after a layout.
    void KeepHandPlaces(const MapObjects &objects);

    // --- The window as a view of its document (map/Unit2Document.cpp) ---
    void ConnectDocument();
    void ShowPlasmidRecord();
    void ShowAddedObject(ObjectKind kind, int index);
    void ShowChangedObject(ObjectKind kind, int index);
    void ForgetRemovedObject(ObjectKind kind, int index);

    // The same without the objects, for placing one label.
    MapView GeometryView();
    void BuildMenus();
    void FrmAct();
    void FrmRsz();
    // Makes a new label one of this map's: drawn on it, and drawn again when it changes.
    void HookLabel(MapLabel &label);
    void ShowObjectOnPage(ObjectKind kind, ObjectId id);
    // The label place of a copy of source, a label of another map placed there at place: laid
    // out afresh, or where a person put it there, scaled to this map's ring.
    LabelPlace CarriedLabel(const QObject &source, const LabelPlace &place) const;
    // Adds a copy of a label of another map, selected in its list; its label place is carried
    // over from source as CarriedLabel says.
    template <typename Record>
    void AddCopy(ObjectKind kind, Record record, const QObject &source);
    // Selects a new object in its list, draws it and shows it in the inspector.
    void AddSelected(ObjectKind kind, int index);
    // Sizes a label to its caption in its font, which new labels are then measured in.
    void FitToCaption(MapLabel &label);
    // Sizes a new label to its caption in the font of the label measured last.
    void MeasureInLastFont(MapLabel &label);
    // The fields of a record on the rows of its kind's page; given what the page shows, only the
    // rows that differ from it (writing a row closes its editor).
    template <typename Record>
    void ShowFieldRows(std::int32_t kind, const Record &record, std::span<const QString> shown = {});
    // The page of a kind, read whole, into the object selected in its list, with the kind's font.
    // A row whose text its field cannot take (no colour) gets the "Invalid value" box, changes
    // nothing and answers false.
    template <typename Record>
    bool ApplyFieldRows(const TListBoxCB &list, const std::vector<Record> &records, std::span<const QString> texts,
                        const QFont &font, std::int32_t kind);
    // The entry selected in a kind's list chosen again, which shows its object in the inspector.
    void ShowSelectedAgain(std::int32_t kind);
    // The inspector's page of a kind shows this label's values: an apply of the page reaches it.
    void MarkShownInInspector(std::int32_t kind, ObjectId id);
    // The id of what a kind's page shows of this map (NoObject: its plasmid); none when the page
    // shows another window's, or an object this map no longer holds.
    std::optional<ObjectId> ShownInInspector(std::int32_t kind) const;
    // Where a kind's page shows this label, the rows that differ from its record written again:
    // an object changed by something other than the page (an undo, a sequence operation) would
    // otherwise get its old values back from the next apply. Nothing while the page is applied.
    template <typename Record>
    void ShowChangedRows(std::int32_t kind, const MapLabel *label, const Record &record);
    // Writes one row of the inspector's page of a kind.
    void SetRowText(std::int32_t kind, std::int32_t row, const QString &text);
    void SetRowItem(std::int32_t kind, std::int32_t row, std::int32_t item);
    void ShowKindInInspector(std::int32_t kind);
    void ObjectMenuCommand(const platform::Message &message);

    bool m_closing = false;
    bool m_fittingMap = false;
    // The scroll area's size the map's picture was last fitted to.
    QSize m_fittedView;
    bool m_modified = false;
    bool m_applyingInspector = false; // the page is being applied: the rows already show the values
    QString m_displayName;
    std::unique_ptr<AutosaveSlot> m_autosave;
    std::unique_ptr<FileClaim> m_fileClaim;
    QRect m_boxAtGrip; // the box the stretch handle took hold of, as it was then

    // A label that follows the mouse from a press until the release, and what runs then.
    struct LabelMove {
        QPointer<MapLabel> Label;
        QPoint GlobalStart;
        QPoint From;
        std::function<void()> Finished;
    };
    void MoveLabelByMouse(MapLabel &label, const QPoint &globalStart, std::function<void()> finished);
    void FollowMouse(const QPoint &globalPos);
    void FinishLabelMove(const QPoint &globalPos);
    void LetGoOfBox();
    // An event of an open editor: Escape closes it, leaving it closes it once the focus has gone
    // on. Answers whether the editor is done with the event.
    bool EditorEvent(QObject *editor, QEvent *event);
    // The map drawn afresh, and the selection over it again where it was shown.
    void RedrawKeepingSelection();
    // A label's look changed: the map is drawn again once the current event is handled.
    void ScheduleRedraw();
    // Lays the labels out again in place and redraws the map once the events queued now are
    // handled.
    void ScheduleLabelLayout();
    LabelMove m_labelMove;
    QWidget *m_boxGrip = nullptr;     // the frame the stretch handle moves for a box
    QPointer<PMcs> m_grippedBox;
    MemoEdit *m_memoEditor = nullptr;
    QLineEdit *m_nameEditor = nullptr;
    QPointer<MapLabel> m_namedLabel;
    // The object the inspector shows: the map draws its label highlighted.
    ObjectKind m_shownKind = ObjectKind::Plasmid;
    ObjectId m_shownId = NoObject;
    QPointer<PMcs> m_editedBox;
    bool m_redrawScheduled = false;
    bool m_layoutScheduled = false;
    bool m_keepingHandPlaces = false;
    std::vector<BaseRun> m_hits;       // the last find's hits, in order of position
    QString m_findText;
    bool m_selectingFromPanel = false;
};
