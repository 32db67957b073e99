// The object list window of one map: its genes, sites and cloning sites on three tabs.
#pragma once

#include "model/ObjectKind.h"
#include "platform/RollUp.h"
#include "platform/SystemMenu.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QTabWidget;
struct DraggedObjects;
class MapWindowLink;
class TListBoxCB;
class TMainInspector;

// Greys one command of the system menu and enables the other two: 0 minimise, 1 maximise,
// 2 restore; any other state changes nothing.
void SetSysMenuState(platform::SystemMenu &menu, int state);

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // The list of the map window link; its window is the list's parent.
    explicit TForm3(QWidget *mapWindow = nullptr, MapWindowLink *link = nullptr);

    QTabWidget *ObjCntrl = nullptr;
    TListBoxCB *GenLstBox = nullptr;
    TListBoxCB *SitLstBox = nullptr;
    TListBoxCB *McsLstBox = nullptr;

    bool RolledUp = false;
    bool Maximized = false;
    std::int32_t SavedHeight = 0;
    std::int32_t SavedWidth = 0;
    platform::SystemMenu *SysMenu = nullptr;
    MapWindowLink *MapWindow = nullptr;

    // Rolled up only the caption bar remains; maximised the window is 200 x 400; restored it
    // takes the size it had when last neither rolled up nor maximised.
    void RollUp();
    void Maximize();
    void Restore();
    // A double-click on the caption bar rolls the window up or restores it.
    void CaptionDoubleClick();
    void SysCommand(platform::SystemCommand command);

    // Keeps the map window just behind its list when the list is activated.
    void FrmActivate();
    // Closing only hides the list, and the map window no longer brings it back on restore.
    void FrmClose();

    // Moves the selection of the active list one entry (button 1: back) and shows that object.
    void StepSelection(std::intptr_t button);
    // Copies every gene, then every site, then every cloning site into the target map window;
    // nothing when the target is this list's own map window.
    void CopyObjectsInto(MapWindowLink &target);

    // The genes of the map window follow L bases inserted in front of P: a gene holding P after
    // its first position is split there, its second piece appended to the Genes list and
    // selected; everything from P on moves up by L. The caller lays the map out and redraws it.
    void ShiftGenes(std::int32_t P, std::int32_t L);
    // The same insertion without splitting: a gene holding P after its first position grows by L.
    void StretchGenes(std::int32_t P, std::int32_t L);

    // Shows the object of the entry selected in a kind's list in the inspector (a click on the list).
    void ShowSelected(ObjectKind kind);

    // The list of a page: 0 genes, 1 sites, 2 cloning sites. The tabs are the kinds of object in
    // their order, so a kind's tab is its number less one.
    TListBoxCB *ListOfPage(int page) const;
    static constexpr int TabOf(ObjectKind kind) { return static_cast<int>(kind) - 1; }
    static constexpr std::optional<ObjectKind> KindOfTab(int page)
    {
        return page >= 0 && page < 3 ? std::optional(ObjectKinds[page]) : std::nullopt;
    }
    // What a drag of a list carries: its map's objects of the list's kind selected there now.
    static DraggedObjects DraggedFromList(const TListBoxCB &list);
    // The list of a kind of object; none for the plasmid.
    TListBoxCB *ListOf(ObjectKind kind) const;
    // The kind a list of this window holds; none for anything else.
    std::optional<ObjectKind> KindOfList(const QObject *list) const;

    // Drag and drop of entries between map windows. A mouse-down marks the list's Tag with the
    // kind of drag (base + 1..4, no modifier counting as 3) and starts a drag once the mouse moves.
    void LstBoxMouDwn(TListBoxCB *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    // Lists of other windows are accepted; a plasmid from the inspector's Objects list is accepted
    // unless it is this list's own plasmid or the inspector shows another category than its first.
    bool LstBoxDrgOvr(TListBoxCB *sender, QObject *source, const QPoint &pos);
    // Copies the selected entries of the source list into this list's map window, each to the list
    // of its own kind whichever list received the drop; a dropped plasmid copies all its objects.
    void LstBoxDrgDrp(TListBoxCB *sender, QObject *source, const QPoint &pos);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TListBoxCB *AddList(const QString &caption, ObjectKind kind);
    TMainInspector *Inspector() const;
    std::unique_ptr<platform::RollUp<bool>> m_rollUp; // on RolledUp, Maximized and the saved size
};
