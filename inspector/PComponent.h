// PComponent: one inspector row, with its caption and value panels, its editor and its settings.
#pragma once

#include "inspector/InspectorRecords.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

class PComboBox;
class PEdit;
class PPanel;
class QWidget;

// What makes a row commit.
namespace CommitCause {
constexpr std::int32_t Leave = -1; // leaving the row with Up/Down, or typing into a live row
constexpr std::int32_t Return = 0;
constexpr std::int32_t DoubleClick = 1;
constexpr std::int32_t Choice = 2; // a choice row's selection changed or its list stepped
constexpr std::int32_t Ellipsis = 3;
} // namespace CommitCause

// What a row asks of the page it stands on.
class RowPage {
public:
    // Closes every open row of the page.
    virtual void DeselectAll() = 0;
    // Leaves the row with Up or Down; false when a commit on the way failed.
    virtual bool MoveSelection(std::int32_t row, bool up) = 0;
    // Commits the row's value for the cause; answers whether it went through.
    virtual bool Commit(std::int32_t row, std::int32_t cause) = 0;

protected:
    ~RowPage() = default;
};

// A row is hidden (its page is not on display), idle, hovered (both panels raised) or open
// (the editor has taken the value panel's place).
class PComponent {
public:
    // Creates the editor and the value panel in the value pane and the caption panel in the
    // name pane, at left 0 and the given top, one row high and 0 wide until widths are set.
    PComponent(RowPage *page, std::int32_t index, std::int32_t rowHeight, std::int32_t top, bool isEdit,
               QWidget *valuePane, QWidget *namePane);
    ~PComponent();
    PComponent(const PComponent &) = delete;
    PComponent &operator=(const PComponent &) = delete;

    // Both answer false and change nothing when the row is of the other type.
    bool ConfigureEdit(const EditProp &settings);
    bool ConfigureChoice(const ComboProp &settings);

    // An edit row's text; a choice row's selected item, as its decimal index or as its text.
    QString ValueText(bool asIndex) const;
    // Edit rows only: replaces the text and, on a shown row, closes the row.
    void SetText(const QString &text);
    // Choice rows only: selects the item and, on a shown row, closes the row.
    void SetItem(std::int32_t index);
    void SetDisabled(bool on);
    void SetWidths(std::int32_t captionWidth, std::int32_t valueWidth);
    // Opens the row (the editor replaces the value panel and takes the focus) or closes it.
    void Select(bool on);
    void SetShown(bool on);

    // Mouse input of the panels, passed on only while the inspector is the active window.
    void PanelMouseMove(PPanel *panel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void PanelMouseDown();
    void PanelMouseLeave();

    QWidget *Editor() const;

    QPointer<PPanel> NamePanel;
    QPointer<PPanel> ValuePanel;
    QPointer<PEdit> Edit;        // edit rows only
    QPointer<PComboBox> Combo;   // choice rows only
    RowPage *Page;
    std::array<QPixmap, MaxItems> Bitmaps; // by item position; empty unless ShowBitmaps
    std::int32_t Message = 0;    // the row's own message; 0 = none
    std::int32_t Index;
    std::uint8_t Editing = 0;    // also set while the page is hidden
    std::uint8_t Shown = 0;
    std::uint8_t Disabled = 0;
    std::uint8_t IsEdit;
    std::uint8_t AutoApply = 0;
    std::uint8_t EnterPosts = 0;
    std::uint8_t FreeText = 0;
    std::uint8_t LiveApply = 0;
    // One flag, read by the editor kind: an edit row's double-click posts the message, a
    // choice row's list steps to the next item when it opens.
    std::uint8_t DblClickPosts = 0;
    std::uint8_t &CycleOnDrop = DblClickPosts;
    std::uint8_t ShowBitmaps = 0;

private:
    void ConnectControls();
    void RefreshPanel(PPanel *panel);
    void FillChoices(const ComboProp &settings);
};
