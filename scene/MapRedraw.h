// Redrawing a map window's picture after a change: only where something changed, when nothing
// else moved, so that a small edit on a busy map costs what it changed and not the whole map.
#pragma once

#include "scene/MapDrawing.h"

#include <QImage>

// The map with its labels drawn into the image as DrawMap draws it on white, pixel for pixel.
// The cache keeps the picture as last drawn and what it showed: a redraw after a small change
// paints again only the area of the parts that changed, the picture as it was elsewhere. What
// was drawn over the image since (a selection, a cursor) is gone, as after a full drawing. The
// cache's outlines and runs are trimmed to the map's after a whole drawing.
void RedrawPicture(const DrawView &view, RedrawCache &cache, QImage &image);
