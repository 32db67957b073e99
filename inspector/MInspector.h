// The property inspector window: categories of objects, their kind pages, the Objects list and
// the relay of committed values to the current object's window.
#pragma once

#include "inspector/InspectorRecords.h"
#include "inspector/PInspectorList.h"
#include "platform/Messages.h"
#include "platform/RollUp.h"
#include "platform/SystemMenu.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QMouseEvent;
class QScrollArea;
class QSplitter;
class QTabWidget;
class TListBoxCB;

class TMainInspector : public QWidget, public platform::MessageTarget {
    Q_OBJECT
public:
    explicit TMainInspector(QWidget *owner = nullptr);
    ~TMainInspector() override;

    // Registers a category and makes it current; answers its index.
    std::int32_t RegisterCategory(const PObject &description);
    void SelectCategory(std::int32_t category);
    // Creates the hidden page of a kind; captions end with an empty text.
    void CreateKindPage(std::int32_t category, std::int32_t kind, const QStringList &captions,
                        const std::vector<std::uint8_t> &editFlags, std::int32_t rowHeight, std::int32_t rowCount);
    // Settings for one row; false when the addressed row is of the other type or does not exist.
    bool ConfigureEditRow(const EditProp &settings);
    bool ConfigureChoiceRow(const ComboProp &settings);
    void RegisterObject(std::int32_t category, const PPlugin &entry);
    void ShowKind(std::int32_t category, std::int32_t kind);
    // The Data tab in front, on the kind's page, with the kind chosen in its selector.
    void ShowKindPage(std::int32_t category, std::int32_t kind);
    // The window of the first selected entry of the Objects list; the null handle when none is.
    platform::Handle SelectedObjectWindow() const;
    // The window the rows apply to and the menu commands go to: the selected object's, else the
    // current category's owner; the null handle when there is none.
    platform::Handle TargetWindow() const;
    // Reads the values of a kind's rows (choice rows as item index when asIndex); answers the row count.
    std::int32_t ReadKindValues(std::int32_t category, std::int32_t kind, bool showFirst, bool asIndex,
                                std::array<QString, MaxRows> &texts);
    // The caption of a row of a kind's page; empty for a row that does not exist.
    QString RowCaption(std::int32_t category, std::int32_t kind, std::int32_t row) const;
    void SetRowText(const EditData &data);
    void SetRowItem(std::int32_t category, std::int32_t kind, std::int32_t row, std::int32_t item);
    void SetRowDisabled(std::int32_t category, std::int32_t kind, std::int32_t row, bool on);
    // The object whose values a kind's page shows. A window applies the page whole to the object
    // it has selected, so it checks that this is the one the person was looking at.
    void SetShownObject(std::int32_t category, std::int32_t kind, const ShownObject &object);
    // What a kind's page shows; none (a null window) until a window shows something there.
    ShownObject ShownOn(std::int32_t category, std::int32_t kind) const;

    void Collapse();
    void Expand();
    void Restore();
    // A double-click on the caption bar rolls the window up or restores it.
    void CaptionDoubleClick();
    void SysCommand(platform::SystemCommand command);

    void windowMessage(platform::Message &message) override;

    // The category at an index of the category selector, or nullptr.
    PInspectorList *Category(std::int32_t category) const;

    QTabWidget *DatCntrl = nullptr;
    QComboBox *ObjCmbBox = nullptr;
    TListBoxCB *ObjLstBox = nullptr;
    QComboBox *DatCmbBox = nullptr;
    QSplitter *SplWnd = nullptr;
    QScrollArea *LPane = nullptr;
    QScrollArea *RPane = nullptr;
    QMenu *InspMnu = nullptr;
    platform::SystemMenu *SystemMenu = nullptr;

    std::uint8_t Collapsed = 0;
    std::uint8_t Maximized = 0;
    std::int32_t SavedHeight = 0;
    std::int32_t SavedWidth = 0;
    std::int32_t CurrentCategory = -1;
    std::int32_t SelectedObject = -1;
    PInspectorList *Current = nullptr;

    QWidget *Panel1 = nullptr; // holds the category selector
    QWidget *Panel2 = nullptr; // holds the kind selector

    void ObjCmbBoxChg();
    void ObjLstBoxClk();
    // Marks the list's Tag with the modifier keys (500 to 504) and, unless the right button was
    // pressed, starts dragging it once the mouse has moved past the drag threshold.
    void ObjLstBoxMouDwn(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void DatCmbBoxChg();
    // Either selector drops its list down: both are repainted at once.
    void CmbBoxDwn();
    // The selectors take their panels' widths, and the rows on display the panes' client widths.
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void FillKindSelector();
    void FillObjectList();
    void EnableSelectors();
    void ApplyMenuRule(bool objectPresent);
    void SetActiveKind(PInspectorList &category, std::int32_t kind);
    void TakeMenuOut();
    void MenuCommand(int tag);
    void ObjectActivated(std::int32_t category, platform::Handle window);
    void ObjectClosed(std::int32_t category, platform::Handle window);
    void Relay(platform::Message &message);
    QWidget *NamePaneContent() const;
    QWidget *ValuePaneContent() const;
    PInspector *PageOf(std::int32_t category, std::int32_t kind) const;

    std::vector<std::unique_ptr<PInspectorList>> m_categories; // in the order of the category selector
    std::unique_ptr<platform::RollUp<std::uint8_t>> m_rollUp;   // on Collapsed, Maximized and the saved size
};
