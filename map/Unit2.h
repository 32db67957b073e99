// The map window of one plasmid: its objects, its messages and commands, and its map picture.
#pragma once

#include "map/Geometry.h"
#include "map/Layout.h"
#include "platform/Messages.h"

#include <QFont>
#include <QMainWindow>

#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class TForm1;
class TForm3;
class TMapImage;
class PGene;
class PMcs;
class PPlasmid;
class PRst;

class TForm2 : public QMainWindow, public platform::MessageTarget {
    Q_OBJECT
public:
    explicit TForm2(TForm1 *mainForm = nullptr);
    ~TForm2() override;

    TForm3 *ListWindow = nullptr;
    PPlasmid *Plasmid = nullptr;
    TForm1 *MainForm = nullptr;
    platform::Handle InspectorWindow = platform::NullHandle;
    std::int32_t CategoryIndex = 0;
    bool ListPlaced = false;
    bool ListShown = false;
    QFont GeneFont;
    QFont SiteFont;
    QFont McsFont;

    TMapImage *Image1 = nullptr;
    QLabel *Label1 = nullptr;  // hidden, measures label texts
    QWidget *CurPanel = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *InvalidateItem = nullptr;
    QAction *CreateGeneItem = nullptr;
    QAction *CreateRstItem = nullptr;
    QAction *LockedItem = nullptr;
    QAction *ProportionalItem = nullptr;
    QLabel *StatusPanels[3] = {};

    // The geometry of the map and the cursor.
    MapGeometry Map;
    std::int32_t CurPos = 0;
    std::int32_t OldPos = 0;
    bool Locked = false;
    bool Proportional = true;

    void InitGeometry();
    void LayoutMap();
    void RedrawMap();
    void PlaceGene(PGene &gene);
    void PlaceSite(PRst &site);
    void PlaceMcs(PMcs &mcs);

    void ShowListWindow();
    void ShowGeneInInspector(PGene &gene);
    void ShowSiteInInspector(PRst &site);
    void ShowMcsInInspector(PMcs &mcs);
    void AddGeneFromRecord(const PGene &record);
    void AddSiteFromRecord(const PRst &record);
    void AddMcsFromRecord(const PMcs &record);

    void NewDefaultGene();
    void NewDefaultSite();
    void NewDefaultMcs();
    void InitGene(PGene &gene, std::int32_t start, std::uint8_t clockwise, std::int32_t end);
    void InitSite(PRst &site, std::int32_t pos);

    // "Genes", "Sites", "MCS": the list window on that page.
    void ShowListPage(int page);
    void CopyToClipboard();

    void windowMessage(platform::Message &message) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window's state and objects as the renderer takes them.
    MapView View();
    void BuildMenus();
    void FrmAct();
    void FrmRsz();
    void HookGene(PGene &gene);
    void HookSite(PRst &site);
    void HookMcs(PMcs &mcs);
    void ShowObjectOnPage(int page, QObject *object);
    // Writes one row of the inspector's page of a kind.
    void SetRowText(std::int32_t kind, std::int32_t row, const QString &text);
    void SetRowItem(std::int32_t kind, std::int32_t row, std::int32_t item);
    void ShowKindInInspector(std::int32_t kind);
    void ObjectMenuCommand(const platform::Message &message);

    bool m_closing = false;
};
