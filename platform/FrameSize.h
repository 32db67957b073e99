// Top-level windows sized by their frame: a size the forms give for a whole window counts the
// window manager's caption and borders in.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <span>

class QWidget;

namespace platform {

// The widths of the window manager's frame round the window; none before it has framed it, or
// where nothing frames windows.
QMargins FrameMargins(const QWidget &window);

// Gives the window's client area the frame size less the frame's margins, now and once more when
// the window manager first tells its margins; a size the person gives the window later stays.
// onMargins, when set, hears the margins each time they are taken (first with none).
void SizeByFrame(QWidget &window, QSize frame, std::function<void(const QMargins &)> onMargins = {});
// The window has a size of its own (a file's): margins the window manager tells later no longer
// size it.
void KeepOwnSize(QWidget &window);

// Puts the window's frame's corner at the point, now and once more when the window manager first
// tells its margins: a window it has not framed yet is placed by its inside, and its frame would
// stand that much further up and left, over what it was placed clear of.
void MoveFrameTo(QWidget &window, QPoint corner);

// A size a file asks for a window, held to what the window's screen has room for and to at least
// least: a file can neither make a window larger than the screen nor hide it at no size.
QSize FittedToScreen(const QWidget &window, QSize wanted, QSize least);

// Where a window's frame of the size goes in the screen's room, clear of frames kept in sight (the
// program's own windows): for each in turn, in the part of what is left beside it (left, right,
// above or below it) that shows the most of the size; held to that part, as near to at as it
// allows. A kept frame that leaves no part, or is empty, is passed over.
QRect PlacedClearOf(const QRect &room, std::span<const QRect> kept, QSize frame, QPoint at);

// A window's frame placed where others of its kind may stand: where one has its corner at the
// frame's, the frame's corner steps down and right by the step (its far corner kept, so that it
// stays where it was placed), for as long as it stays at least as large as least: a window does
// not hide another opened before it.
QRect SteppedFrom(QRect placed, std::span<const QRect> others, int step, QSize least);

} // namespace platform
