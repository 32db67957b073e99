// Drag and drop between the program's own controls, inside the process: sources, targets, the drag itself.
#pragma once

#include <QPoint>

#include <any>
#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace platform {

// Asked while a drag passes over the target: whether the source may be dropped there. pos is in
// the target's coordinates.
using DragOverHandler = std::function<bool(QObject *source, const QPoint &pos)>;
// Called when the mouse is released over a target that accepted the source.
using DropHandler = std::function<void(QObject *source, const QPoint &pos)>;

// Makes the widget a drop target, or, with an empty handler, takes the handler away again. The
// handlers go with the widget when it is destroyed. A target without a drag-over handler refuses
// everything. A drag over a child without handlers of its own (a list's viewport, a label on an
// image) is a drag over the nearest ancestor in the same window that has them.
void setDragOverHandler(QWidget *target, DragOverHandler handler);
void setDropHandler(QWidget *target, DropHandler handler);

// Starts dragging the source (a control, or a label a map draws) from the mouse's current place:
// at once, or only after the mouse has moved by QApplication::startDragDistance(). A drag still
// running is cancelled first.
void BeginDrag(QObject *source, bool immediately);
// The same from a given global start point.
void BeginDrag(QObject *source, bool immediately, const QPoint &globalStart);

// The drag follows the mouse by itself; these drive it by points (global coordinates), for tests
// and for code that tracks the mouse on its own.
void moveDrag(const QPoint &globalPos);
// Drops on the target under the point if it accepts the source, else cancels. True when dropped.
bool finishDrag(const QPoint &globalPos);
// Ends the drag without a drop, as Escape does.
void cancelDrag();

// True from BeginDrag until the drop or cancel, also while waiting for the mouse to pass the threshold.
bool isDragging();
// True once the drag has really begun (immediately, or past the threshold).
bool dragStarted();
// The source of the running drag, or nullptr.
QObject *dragSource();
// Whether the target under the mouse accepts the source: the cursor shows this.
bool dragAccepted();

// What the running drag carries besides its source (the objects a list or a label drags, as they
// were when it began), for the drop to take even when they are gone from the source by then.
// Nothing without a running drag.
void setDragPayload(std::any payload);
// The running drag's payload if source is its source, also while its drop runs; else none.
const std::any *dragPayloadOf(const QObject *source);

// The source's Tag as targets read it: its "Tag" property, 0 when it has none.
std::int32_t dragTag(const QObject *source);

} // namespace platform
