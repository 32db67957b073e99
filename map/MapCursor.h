// The cursor and the selection of one map: where they lie, whether the mouse is moving them, and
// the selection drawn on the picture. It knows no window: it is handed the map's geometry and
// draws on a canvas, and it answers what the window has to show (the popup, the cursor's mark).
#pragma once

#include "scene/Geometry.h"
#include "map/Selection.h"
#include "model/Operations.h"

#include <QPoint>
#include <qnamespace.h>

#include <cstdint>
#include <optional>

class Canvas;

class MapCursor {
public:
    std::int32_t CurPos = 0;
    std::int32_t OldPos = 0;
    bool Tracking = false;            // the left button is down on the map; the cursor follows it
    bool Selecting = false;           // the right button went down while tracking
    bool SelectionShown = false;      // a selection exists and is shown
    std::uint8_t SelDirection = SelectionBackward; // forward runs from OldPos clockwise to CurPos
    bool DirectionUndecided = true;   // taken from the first move that changes CurPos

    // What a press or a move asks of the window.
    struct Answer {
        bool Popup = false;              // open the popup menu at the mouse
        bool HideMark = false;           // the cursor's mark hides while a selection is dragged
        std::optional<QPoint> MarkAt;    // the cursor's mark goes to this point
    };

    // Left: the cursor jumps to the mouse and follows it; right while the left is held: a
    // selection starts at the cursor; right otherwise: the popup. A left press erases a shown
    // selection.
    Answer Press(const MapGeometry &g, Canvas &canvas, Qt::MouseButton button, std::int32_t x, std::int32_t y);
    // While tracking, the cursor follows; a selection being dragged takes its direction from the
    // first move that leaves the anchor and is drawn from the next.
    Answer Move(const MapGeometry &g, Canvas &canvas, std::int32_t x, std::int32_t y);
    // Any release ends following and selecting; a drawn selection stays.
    void Release();
    // Nothing follows the mouse any more (the map was laid out afresh).
    void StopTracking() { Tracking = Selecting = false; }

    // A selection still on the map: being dragged or shown.
    bool HasSelection() const { return Selecting || SelectionShown; }
    // The bases from OldPos to CurPos in the selection's direction, held to 32 bits: cursor
    // positions far apart can span more, and the inspector's rows take 32-bit numbers only.
    std::int32_t SelectionLength(const MapGeometry &g) const;
    // The bases the selection covers: a position stands after the base of its number (0 before
    // the first), so a selection from 395 to 452 holds bases 396 to 452. None for no selection or
    // one of no bases; positions off the map are held to its ends.
    std::optional<BaseRun> SelectedRun(const MapGeometry &g) const;

    // The selection from OldPos to CurPos as an inverted arc or bar 4 pixels wide; the one drawn
    // before is inverted back first, so drawing and erasing always go in pairs.
    void DrawSelection(const MapGeometry &g, Canvas &canvas);
    // Inverts the drawn selection back; nothing when none is shown.
    void EraseSelection(const MapGeometry &g, Canvas &canvas);
    // The picture was drawn afresh, and a selection on it is gone with the old pixels: erasing it
    // now would draw it again, so it is forgotten.
    void ForgetDrawnSelection();
    // A forward selection from oldPos to curPos, drawn, as the inspector sets it.
    void SelectForward(const MapGeometry &g, Canvas &canvas, std::int32_t oldPos, std::int32_t curPos);

private:
    // The end points of the selection as drawn, and whether it is on the picture now. A flag
    // rather than a marker point: the line has points with any x for positions off its ends.
    QPoint m_drawnCur;
    QPoint m_drawnOld;
    bool m_drawn = false;
};
