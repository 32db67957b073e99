// One inspector page: its rows, moving between them, and the commit rule with its number check.
#include "inspector/PInspector.h"

#include "inspector/MessageNumbers.h"
#include "inspector/PEdit.h"
#include "inspector/PPanel.h"
#include "model/IntegerText.h"
#include "platform/ErrorBox.h"
#include "platform/Messages.h"

#include <QScrollArea>

#include <algorithm>

// Builds one page of rows, moves the open row up and down, and turns a row's change into messages
// for the owner window. MoveSelection passes an AutoApply row through Commit before closing it,
// and Commit checks the page's numbers before it posts UM_APPLY. The loops here count on the
// constructor having filled slots 0 to RowCount - 1.
void ShowInvalidValue(const QString &caption, const QString &text)
{
    platform::showErrorBox(QStringLiteral("Invalid value:\r") + caption + QStringLiteral(": ") + text);
}

PInspector::PInspector(platform::MessageTarget *owner, std::int32_t kind, const std::uint8_t *isEdit,
                       std::int32_t rowCount, std::int32_t rowHeight, std::int32_t top, QWidget *valuePane,
                       QWidget *namePane)
    : RowCount(std::clamp(rowCount, 0, MaxRows)), RowHeight(rowHeight), Kind(kind), Owner(owner),
      m_valuePane(valuePane)
{
    // 64-bit sums: the result is cut to 32 bits, never overflowed.
    Bottom = static_cast<std::int32_t>(std::int64_t{top} + std::int64_t{RowCount} * rowHeight);
    for (std::int32_t i = 0; i < RowCount; ++i) {
        const auto rowTop = static_cast<std::int32_t>(std::int64_t{top} + std::int64_t{i} * rowHeight);
        RowSlots[static_cast<std::size_t>(i)] = std::make_unique<PComponent>(
            this, i, rowHeight, rowTop, isEdit && isEdit[i], valuePane, namePane);
    }
    SetShown(false);
}

// Defined here, where PComponent is complete: the header only declares it, and the slots'
// unique_ptrs must be able to delete it.
PInspector::~PInspector() = default;

PComponent *PInspector::Row(std::int32_t index) const
{
    return index >= 0 && index < RowCount ? RowSlots[static_cast<std::size_t>(index)].get() : nullptr;
}

// The stop test looks at the next caption, so row 0 is written even when its own is empty. Name,
// Start, empty, End fills rows 0 and 1; later rows keep the text they had.
void PInspector::SetCaptions(std::span<const QString> captions)
{
    for (std::size_t i = 0; i < captions.size() && i < static_cast<std::size_t>(RowCount); ++i) {
        RowSlots[i]->NamePanel->setText(captions[i]);
        if (i + 1 >= captions.size() || captions[i + 1].isEmpty())
            break;
    }
}

void PInspector::SetShown(bool on)
{
    for (std::int32_t i = 0; i < RowCount; ++i)
        Row(i)->SetShown(on);
}

void PInspector::SetWidths(std::int32_t captionWidth, std::int32_t valueWidth)
{
    for (std::int32_t i = 0; i < RowCount; ++i)
        Row(i)->SetWidths(captionWidth, valueWidth);
}

void PInspector::DeselectAll()
{
    for (std::int32_t i = 0; i < RowCount; ++i)
        if (Row(i)->Editing)
            Row(i)->Select(false);
}

std::int32_t PInspector::ReadValues(std::array<QString, MaxRows> &texts, bool asIndex) const
{
    for (std::int32_t i = 0; i < RowCount; ++i)
        texts[static_cast<std::size_t>(i)] = Row(i)->ValueText(asIndex);
    return RowCount;
}

bool PInspector::MoveSelection(std::int32_t row, bool up)
{
    if (!Row(row))
        return false;
    std::int32_t current = row;
    for (;;) {
        PComponent &leaving = *Row(current);
        // A disabled row that the walk passes over becomes the leaving row in its turn, so with
        // AutoApply it is committed too. A refused commit has already opened the row with the bad
        // number, and the walk stops there.
        if (leaving.AutoApply && !Commit(current, CommitCause::Leave))
            return false;
        leaving.Select(false);

        // With four rows, Up from 0 gives -1 and wraps to 3; Down from 3 gives 4 and wraps to 0.
        std::int32_t target = up ? current - 1 : current + 1;
        if (target < 0)
            target = RowCount - 1;
        else if (target > RowCount - 1)
            target = 0;

        // A walk that comes round to the row it began on ends there, even when that row is
        // disabled: otherwise a page whose rows are all disabled would keep it going for ever.
        PComponent &arriving = *Row(target);
        if (!arriving.Disabled || target == row) {
            arriving.Select(true);
            ScrollIntoView(arriving);
            return true;
        }
        current = target;
    }
}

bool PInspector::Commit(std::int32_t row, std::int32_t cause)
{
    PComponent *committing = Row(row);
    if (!committing)
        return false;

    const bool hasMessage = committing->Message != 0;
    const bool postsOwn = (cause == CommitCause::Return && committing->EnterPosts && hasMessage)
        || ((cause == CommitCause::DoubleClick || cause == CommitCause::Choice) && committing->DblClickPosts
            && hasMessage)
        || cause == CommitCause::Ellipsis;
    if (postsOwn) {
        PostToOwner(committing->Message, row);
        if (!committing->AutoApply && !committing->LiveApply)
            return true;
    }

    // One bad number anywhere on the page blocks every commit of the page.
    for (std::int32_t i = 0; i < RowCount; ++i) {
        PComponent &checked = *Row(i);
        if (!checked.IsEdit || checked.FreeText || parseInteger(checked.Edit->text()))
            continue;
        DeselectAll();
        checked.Select(true);
        ShowInvalidValue(checked.NamePanel->text(), checked.ValueText(false));
        return false;
    }

    PostToOwner(static_cast<std::int32_t>(UM_APPLY), row);
    // The text is the object's now: the undo key goes on to the window's steps.
    if (committing->IsEdit)
        committing->Edit->setModified(false);
    return true;
}

void PInspector::PostToOwner(std::int32_t message, std::int32_t row) const
{
    if (!Owner)
        return;
    platform::post(Owner->handle(), static_cast<std::uint32_t>(message), row, Kind);
}

void PInspector::ScrollIntoView(const PComponent &row) const
{
    // The value pane is the content of a scroll area; the inspector makes the name pane follow it.
    for (QWidget *up = m_valuePane ? m_valuePane->parentWidget() : nullptr; up; up = up->parentWidget()) {
        // The pane's direct parent is the scroll area's viewport, so the search has to climb
        // further than one step.
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(row.ValuePanel, 0, 0);
            return;
        }
    }
}
