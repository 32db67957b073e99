// Moving a control with the mouse, as the platform's "move" system command does for a child window.
#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace platform {

// Called with the global point of the release that ended a move.
using MoveFinished = std::function<void(const QPoint &globalEnd)>;

// From the mouse's place globalStart on, the control follows the mouse until a button is
// released, and keeps the place it was moved to; then finished runs. The mouse point is held
// inside the control's parent, so a label cannot be lost off its map. A move still running is
// finished first. Mouse events go on to their receivers as usual meanwhile.
void MoveByMouse(QWidget *control, const QPoint &globalStart, MoveFinished finished = {});

// True from MoveByMouse until the release.
bool isMovingByMouse();

} // namespace platform
