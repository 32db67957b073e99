// Drawing a map onto a canvas: backbone, title, genes, site leaders, cloning-site brackets, and the
// labels and boxes over them. The one renderer of every surface: screen, PNG, SVG, PDF and EMF.
#pragma once

#include "platform/PixelRunCache.h"
#include "scene/GeneShape.h"
#include "scene/MapLabels.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Canvas;

// The lines shown in the middle of the map: the name ("pUC19") and the length ("2686 bp");
// an empty name gives the length alone.
QStringList PlasmidTitle(const QString &name, std::int32_t length);

struct DrawnPicture;

// What a map window keeps from one redraw to the next, so that a redraw after a small change
// makes again only what changed: the genes' outlines, the polygons' runs of pixels, and the
// picture last drawn with what it showed.
struct RedrawCache {
    GeneShapeCache Shapes;
    PixelRunCache Runs;
    std::shared_ptr<DrawnPicture> Drawn;
};

// Where one part of an object may set pixels: within its bounds (empty for a part that draws
// nothing), and where strips are given only within them, for a band along the ring that covers
// little of its bounds.
struct PartArea {
    QRect Bounds;
    std::vector<QRect> Strips;
};

// The areas of each part of each object, by kind in list order.
struct PartBounds {
    std::vector<PartArea> Bands;
    std::vector<PartArea> GeneLeaders;
    std::vector<PartArea> SiteLeaders;
    std::vector<PartArea> Brackets;
    std::vector<PartArea> GeneCaptions;
    std::vector<PartArea> SiteCaptions;
    std::vector<PartArea> Boxes;
};

// What one drawing of a map takes.
struct DrawView {
    const MapGeometry &Map;
    const QStringList &Title;
    const SceneLabels &Labels;
    RedrawCache *Cache = nullptr; // none for a map drawn once
};

// A copying pen of width 1 in the line colour and the brush of a gene's fill pattern: 0 the fill
// colour, 1 the line colour, 2 a cross hatch in the line colour over the fill colour; any other
// value (48 is used for label backgrounds) the fill colour. A fill of none is a clear brush. The
// colours are black lines on white unless given.
void SetShapeBrush(Canvas &canvas, std::int32_t pattern, const QColor &fill = Qt::white,
                   const QColor &line = Qt::black);

// The site's leader line with an inverting pen in the site's colour: mode 0 draws it (and on a
// metafile once more with a copying pen, since a metafile has nothing under it to invert),
// mode 1 draws it again to erase it, mode 2 does both.
void DrawLeader(const SiteLabel &site, Canvas &canvas, int mode);

// The gene's shape, its outline made through the cache when one is given.
void DrawGene(const MapGeometry &g, Canvas &canvas, const GeneLabel &gene, GeneShapeCache *shapeCache = nullptr);
// A cloning site's bracket along the line: up from its start, along to its end and down again.
// One through the origin stands at both ends of the line, as a gene across it does: from its start
// along to the line's end, and from the line's start along to its end, each piece open where the
// line ends. None for a stretch of no length, nor for positions off the plasmid.
struct LineBracket {
    std::array<std::array<QPoint, 4>, 2> Pieces{};
    std::array<std::size_t, 2> Points{};
    std::size_t Count = 0;

    std::span<const QPoint> Piece(std::size_t i) const { return std::span(Pieces[i]).first(Points[i]); }
};
LineBracket LineBracketOf(const MapGeometry &g, std::int32_t start, std::int32_t end);

// The bracket over the MCS's stretch and the connector to its box, with an inverting pen in the
// box's line colour (and on a metafile once more with a copying pen).
void DrawMcsBracket(const MapGeometry &g, Canvas &canvas, const McsLabel &mcs);

// Backbone, genes, sites and MCS, each kind in list order; with labels, the captions and boxes
// over every shape.
void DrawMap(const DrawView &view, Canvas &canvas, bool labels);
// The same, leaving out the parts whose bounds miss the area: for a canvas that paints only there.
void DrawMapWithin(const DrawView &view, Canvas &canvas, const PartBounds &bounds, const QRegion &area);

// The map with its labels as the bytes of an enhanced metafile of the picture's size.
QByteArray MapMetafile(const DrawView &view, QSize picture);

// The map with its labels in an image of the picture's size times scale (on white, or on
// nothing), its leaders and brackets in their colours. Its resolution is 96 dpi times scale.
QImage MapPicture(const DrawView &view, QSize picture, qreal scale, bool transparent);
