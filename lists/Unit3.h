// The object list window of one map: its genes, sites and cloning sites on three tabs.
#pragma once

#include "platform/SystemMenu.h"

#include <QWidget>

#include <cstdint>

class QTabWidget;
class TForm2;
class TListBoxCB;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(TForm2 *mapWindow = nullptr);

    QTabWidget *ObjCntrl = nullptr;
    TListBoxCB *GenLstBox = nullptr;
    TListBoxCB *SitLstBox = nullptr;
    TListBoxCB *McsLstBox = nullptr;

    bool RolledUp = false;
    bool Maximized = false;
    std::int32_t SavedHeight = 0;
    std::int32_t SavedWidth = 0;
    platform::SystemMenu *SysMenu = nullptr;
    TForm2 *MapWindow = nullptr;

    void RollUp();
    void Maximize();
    void Restore();
    void CaptionDoubleClick();
    void SysCommand(platform::SystemCommand command);

    // Moves the selection of the active list one entry (button 1: back) and shows that object.
    void StepSelection(std::intptr_t button);
    // Copies every gene, then every site, then every cloning site into the target map window.
    void CopyObjectsInto(TForm2 &target);

    // Select the entry that is selected or carries the sender, and show its object.
    void GenLstBoxClk(QObject *sender);
    void SitLstBoxClk(QObject *sender);
    void McsLstBoxClk(QObject *sender);

    // The list of a page: 0 genes, 1 sites, 2 cloning sites.
    TListBoxCB *ListOfPage(int page) const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TListBoxCB *AddList(const QString &caption, std::int32_t tag);
    void ApplyTrackingLimits();
    void FrmActivate();
};
