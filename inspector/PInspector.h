// PInspector: one inspector page, the rows of one object kind, and the rule by which rows commit.
#pragma once

#include "inspector/InspectorRecords.h"
#include "inspector/PComponent.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class QWidget;

namespace platform {
class MessageTarget;
}

// The box that names a row whose value is refused: "Invalid value:\r Start: abc".
void ShowInvalidValue(const QString &caption, const QString &text);

class PInspector : public RowPage {
public:
    // Creates the page of an object kind: rows 0 to rowCount - 1 (at most MaxRows), row i at
    // top + i * rowHeight, an edit row where isEdit[i] is set, a choice row elsewhere; the page
    // starts hidden.
    PInspector(platform::MessageTarget *owner, std::int32_t kind, const std::uint8_t *isEdit,
               std::int32_t rowCount, std::int32_t rowHeight, std::int32_t top, QWidget *valuePane,
               QWidget *namePane);
    ~PInspector();
    PInspector(const PInspector &) = delete;
    PInspector &operator=(const PInspector &) = delete;

    // Captions go to rows 0, 1, 2, ... up to the one followed by an empty caption.
    void SetCaptions(std::span<const QString> captions);
    void SetShown(bool on);
    void SetWidths(std::int32_t captionWidth, std::int32_t valueWidth);
    // Closes every open row.
    void DeselectAll() override;
    // Writes every row's value text in row order and answers RowCount.
    std::int32_t ReadValues(std::array<QString, MaxRows> &texts, bool asIndex) const;
    // Leaves the row with Up or Down, skipping disabled rows and wrapping round the page; answers
    // false when a commit on the way failed.
    bool MoveSelection(std::int32_t row, bool up) override;
    // Posts the row's own message and/or checks the page's numbers and posts UM_APPLY, as the
    // row's settings and the cause ask; answers whether the commit went through.
    bool Commit(std::int32_t row, std::int32_t cause) override;

    // The row at index, or nullptr outside the page.
    PComponent *Row(std::int32_t index) const;

    std::int32_t RowCount;
    std::int32_t Bottom;
    std::int32_t RowHeight;
    std::int32_t Kind; // told with every message of its rows
    std::array<std::unique_ptr<PComponent>, MaxRows> RowSlots;
    platform::MessageTarget *Owner; // the inspector window: receives the rows' messages
    // The object whose values the rows show, by its window and id; none until a window shows one.
    // Its window checks that it still holds it.
    ShownObject Shown;

private:
    void PostToOwner(std::int32_t message, std::int32_t row) const;
    void ScrollIntoView(const PComponent &row) const;

    QWidget *m_valuePane;
};
