// Laying out a map window: its labels placed by the scene's layout, which works on their shapes
// and hands the places back.
#pragma once

#include "scene/Geometry.h"
#include "scene/MapLabels.h"

#include <QFont>
#include <QImage>
#include <QStringList>

#include <cstdint>
#include <vector>

class MapLabel;
class QWidget;
class PGene;
class PMcs;
class PRst;
struct RedrawCache;

// The objects of one map, each kind in the order of its list, which is also drawing order.
struct MapObjects {
    std::vector<PGene *> Genes;
    std::vector<PRst *> Sites;
    std::vector<PMcs *> Mcs;
};

// What the layout and the drawing work on: the map window's own state, by reference,
// and its objects. The window makes one whenever it lays out or draws.
struct MapView {
    MapGeometry &Map;
    std::int32_t &CurPos;
    std::int32_t &OldPos;
    bool &Locked;        // gene labels stay where they are
    bool &Proportional;  // labels keep their place relative to the ring
    QImage &Image;       // the off-screen picture of the map
    QFont &MeasuredFont; // new labels are measured in it: the font of the label measured last
    QWidget *CurPanel;   // the 7 x 7 cursor panel; may be null
    MapObjects Objects;
    QStringList Title;   // lines drawn in the middle of the map, in the form's font; none when empty
    RedrawCache *Cache = nullptr; // what the window keeps from one drawing to the next; none for a map drawn once
    bool KeepPlaces = false; // the layout keeps the ring or line and every placed label as they are
    const MapLabel *Selected = nullptr; // the object shown in the inspector, drawn highlighted
};

// Moves a label, or the cursor panel, to a place held within the range labels keep to.
void MoveToPlace(MapLabel &label, std::int64_t left, std::int64_t top);
void MoveToPlace(MapLabel &label, QPoint place);
void MoveToPlace(QWidget &panel, std::int64_t left, std::int64_t top);

// The picture's size in the map's coordinates: an image drawn for a dense screen holds more
// pixels than that.
QSize PictureSize(const QImage &image);

// A new map for a plasmid of the given length: circular, centred in the image, cursor
// and selection anchor at 0, labels proportional and not locked.
void InitGeometry(MapView &view, std::int32_t length);

// Fits the geometry to the image, moves the cursor panel and places every label again. Answers
// whether the arranged labels had to stand in columns round the ring (rows along the line), too
// many for the picture in one a side.
bool LayoutMap(MapView &view);

// A site's caption: its name, and its position after it when ShowPos is on.
QString SiteCaption(const PRst &site);

// The shapes the labels show; the layout's places, sizes, captions and leaders are handed back
// to the labels.
SceneLabels ShapesOf(const MapObjects &objects);
GeneLabel ShapeOf(const PGene &gene);
SiteLabel ShapeOf(const PRst &site);
McsLabel ShapeOf(const PMcs &mcs);

// Place one object's label for the current geometry (and, for sites and MCS, store the
// leader or connector points). A gene is left alone while the labels are locked. A label keeps
// its place (scaled with the ring) while Proportional is on, unless its object has moved or the
// map changed between ring and line since it was placed and no person has moved it by hand.
// Every placed label lies inside the picture when it fits there.
void PlaceGene(const MapView &view, PGene &gene);
void PlaceSite(const MapView &view, PRst &site);
void PlaceMcs(const MapView &view, PMcs &mcs);
