// Drawing a map onto a canvas: backbone, genes, site leaders, MCS brackets and, for export, the labels.
#pragma once

#include "map/GeneShape.h"
#include "map/Layout.h"
#include "platform/PixelRunCache.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <cstdint>

class Canvas;
struct MapGeometry;
class PGene;
class PMcs;
class PRst;

// The lines shown in the middle of the map: the name ("pUC19") and the length ("2686 bp");
// an empty name gives the length alone.
QStringList PlasmidTitle(const QString &name, std::int32_t length);

// The map window's own font, in which label texts are exported.
QFont FormFont();

// Where the title's lines stand on the map, in the map window's font; empty for no title.
QRect TitleArea(const MapGeometry &g, const QStringList &title);

// A copying pen of width 1 in the line colour and the brush of a gene's fill pattern: 0 the fill
// colour, 1 the line colour, 2 a cross hatch in the line colour over the fill colour; any other
// value (48 is used for label backgrounds) the fill colour. A fill of none is a clear brush. The
// colours are black lines on white unless given.
void SetShapeBrush(Canvas &canvas, std::int32_t pattern, const QColor &fill = Qt::white,
                   const QColor &line = Qt::black);

// The site's leader line with an inverting pen in the site's colour: mode 0 draws it (and on a
// metafile once more with a copying pen, since a metafile has nothing under it to invert),
// mode 1 draws it again to erase it, mode 2 does both.
void DrawLeader(const PRst &site, Canvas &canvas, int mode);

// What a map window keeps from one redraw to the next, so that a redraw after a small change
// makes again only what changed: the genes' outlines and the polygons' runs of pixels.
struct RedrawCache {
    GeneShapeCache Shapes;
    PixelRunCache Runs;
};

// The gene's shape, its outline made through the cache when one is given.
void DrawGene(const MapGeometry &g, Canvas &canvas, const PGene &gene, GeneShapeCache *shapeCache = nullptr);
// The bracket over the MCS's stretch and the connector to its box, with an inverting pen in the
// box's line colour (and on a metafile once more with a copying pen).
void DrawMcsBracket(const MapGeometry &g, Canvas &canvas, const PMcs &mcs);

// Backbone, genes, sites and MCS, each kind in list order. With exportLabels the label
// texts and MCS boxes are drawn too, which on the screen draw themselves.
void DrawMap(const MapView &view, Canvas &canvas, bool exportLabels);

// The map drawn afresh into the view's image, on white, through the view's cache when it has one.
void RedrawMap(MapView &view);

// The map with its labels as the bytes of an enhanced metafile of the image's size.
QByteArray MapMetafile(const MapView &view);

// The map with its labels as the screen shows them, in an image of the view's size times scale
// (on white, or on nothing), but without what only the window shows: the cursor, a selection,
// the handles round a box. Its resolution is 96 dpi times scale.
// labelLayer is a widget that paints nothing itself and holds exactly the labels, in the order
// they are drawn: it is drawn in one pass, where each label drawn on its own makes Qt walk every
// widget of the window again.
QImage MapPicture(const MapView &view, qreal scale, bool transparent, QWidget &labelLayer);
