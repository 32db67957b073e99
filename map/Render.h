// Drawing a map window's picture: the scene's renderer run on the shapes of its labels.
#pragma once

#include "map/Layout.h"
#include "scene/MapDrawing.h"

#include <QByteArray>

class Canvas;
class PRst;

// The site's leader with an inverting pen, as the scene's DrawLeader draws a site's shape.
void DrawLeader(const PRst &site, Canvas &canvas, int mode);

// Backbone, genes, sites and MCS, each kind in list order; with labels, the captions and boxes
// over them.
void DrawMap(const MapView &view, Canvas &canvas, bool labels);

// The map and its labels drawn afresh into the view's image, on white, through the view's cache
// when it has one.
void RedrawMap(MapView &view);

// The map with its labels as the bytes of an enhanced metafile of the image's size.
QByteArray MapMetafile(const MapView &view);
