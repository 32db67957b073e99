// The cursor and selection of a map, on a canvas.
#include "map/MapCursor.h"

#include "platform/Canvas.h"

#include <algorithm>

namespace {

// The Not pen inverts the pixels under it, so drawing the same shape a second time restores the
// picture. The clear brush leaves the inside of the arc untouched.
const CanvasPen SelectionPen{Qt::black, PenMode::Not, 4};
const CanvasBrush ClearBrush{Qt::black, BrushStyle::Clear};

// The selection between two points: on the ring the arc covering it clockwise, on the line a bar.
void DrawSelectionShape(const MapGeometry &g, Canvas &canvas, QPoint cur, QPoint old, std::uint8_t direction)
{
    canvas.setPen(SelectionPen);
    canvas.setBrush(ClearBrush);
    if (g.Linear) {
        // The stretch runs forwards from its first end: one through the origin (a gene's picked
        // across it, or the sequence's) stands at both ends of the line.
        const QPoint first = direction == SelectionForward ? old : cur;
        const QPoint last = direction == SelectionForward ? cur : old;
        if (last.x() < first.x()) {
            canvas.moveTo(first);
            canvas.lineTo(LinePoint(g, g.Length, 0));
            canvas.moveTo(LinePoint(g, 0, 0));
            canvas.lineTo(last);
            return;
        }
        const SelectionEnds bar = SelectionBarEnds(old, cur);
        canvas.moveTo(bar.Start);
        canvas.lineTo(bar.End);
        return;
    }
    const SelectionEnds arc = SelectionArcEnds(cur, old, direction);
    const MapRect &box = g.CircleRect;
    canvas.arc(box.left, box.top, box.right, box.bottom, arc.Start, arc.End);
}

} // namespace

MapCursor::Answer MapCursor::Press(const MapGeometry &g, Canvas &canvas, Qt::MouseButton button, std::int32_t x,
                                   std::int32_t y)
{
    Answer answer;
    if (SelectionShown && button == Qt::LeftButton)
        EraseSelection(g, canvas);
    if (button == Qt::RightButton) {
        if (!Tracking) {
            answer.Popup = true;
        } else {
            // Must come before the new selection starts: the old shape can only be inverted back
            // while SelDirection is still the one it was drawn with.
            EraseSelection(g, canvas);
            answer.HideMark = true;
            DirectionUndecided = true;
            // The anchor is where the cursor stands, so the selection starts out empty and its
            // direction waits for a move.
            OldPos = CurPos;
            Selecting = true;
        }
    }
    // While a selection is being dragged, a left press does not make the cursor jump.
    if (button == Qt::LeftButton && !Selecting) {
        Tracking = true;
        const CursorSpot spot = CursorUnder(g, x, y);
        CurPos = spot.Position;
        answer.MarkAt = spot.Point;
    }
    return answer;
}

MapCursor::Answer MapCursor::Move(const MapGeometry &g, Canvas &canvas, std::int32_t x, std::int32_t y)
{
    Answer answer;
    if (!Tracking)
        return answer;
    const CursorSpot spot = CursorUnder(g, x, y);
    CurPos = spot.Position;
    answer.MarkAt = spot.Point;
    if (Selecting) {
        // Undecided stays true while the cursor is still on the anchor, so several moves may pass
        // before anything is drawn.
        if (DirectionUndecided) {
            const DirectionChoice choice = ChooseDirection(g, OldPos, CurPos, SelDirection);
            DirectionUndecided = choice.Undecided;
            SelDirection = choice.Direction;
        } else {
            DrawSelection(g, canvas);
        }
    }
    return answer;
}

void MapCursor::Release()
{
    // SelectionShown and the drawn points stay as they are, so that the next left press can still
    // erase the shape.
    Selecting = false;
    Tracking = false;
    DirectionUndecided = true;
}

std::int32_t MapCursor::SelectionLength(const MapGeometry &g) const
{
    return Saturate32(ForwardSpan(g, OldPos, CurPos, SelDirection));
}

std::optional<BaseRun> MapCursor::SelectedRun(const MapGeometry &g) const
{
    if (!HasSelection() || g.Length < 1)
        return std::nullopt;
    const auto onMap = [&](std::int32_t p) { return std::clamp(p, 0, g.Length); };
    const bool forward = SelDirection == SelectionForward;
    const std::int32_t from = onMap(forward ? OldPos : CurPos);
    const std::int32_t to = onMap(forward ? CurPos : OldPos);
    const std::int64_t count = ForwardSpan(g, from, to, SelectionForward);
    if (count < 1 || count > g.Length)
        return std::nullopt;
    return BaseRun{from == g.Length ? 1 : from + 1, static_cast<std::int32_t>(count)};
}

void MapCursor::DrawSelection(const MapGeometry &g, Canvas &canvas)
{
    SelectionShown = true;
    // The old shape is inverted back from its stored points, as CurPos has already moved on.
    // Direction and geometry are not stored with them, so both must be the same as when it was
    // drawn.
    if (m_drawn)
        DrawSelectionShape(g, canvas, m_drawnCur, m_drawnOld, SelDirection);
    m_drawnCur = CursorPointOf(g, CurPos);
    m_drawnOld = CursorPointOf(g, OldPos);
    DrawSelectionShape(g, canvas, m_drawnCur, m_drawnOld, SelDirection);
    m_drawn = true;
}

void MapCursor::EraseSelection(const MapGeometry &g, Canvas &canvas)
{
    if (!SelectionShown)
        return;
    SelectionShown = false;
    if (m_drawn)
        DrawSelectionShape(g, canvas, m_drawnCur, m_drawnOld, SelDirection);
    // Nothing is drawn now: a selection still being dragged starts afresh at its next move.
    m_drawn = false;
}

// Takes no canvas, because it must leave the fresh pixels alone.
void MapCursor::ForgetDrawnSelection()
{
    SelectionShown = false;
    m_drawn = false;
}

void MapCursor::SelectForward(const MapGeometry &g, Canvas &canvas, std::int32_t oldPos, std::int32_t curPos)
{
    // Erased before SelDirection changes; otherwise the old arc would be inverted along the wrong
    // side of the ring.
    EraseSelection(g, canvas);
    SelDirection = SelectionForward;
    CurPos = curPos;
    OldPos = oldPos;
    SelectionShown = true;
    DrawSelection(g, canvas);
}
