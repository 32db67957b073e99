// Laying out a map: its geometry for the picture's size, and the places of its labels and boxes.
#pragma once

#include "scene/Geometry.h"
#include "scene/MapLabels.h"

#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>

// What the layout works on: a map's geometry and labels, for a picture of a size.
struct LayoutView {
    MapGeometry &Map;
    QSize Picture;            // in map coordinates
    bool Locked = false;      // gene labels stay where they are
    bool Proportional = true; // labels keep their place relative to the ring
    SceneLabels &Labels;
    const QStringList &Title; // lines drawn in the middle of the map; none when empty
    // The ring or line stays as it is, and so does every label and box placed before; labels
    // kept apart are arranged again round them.
    bool KeepPlaces = false;
    // How far the ring may shrink to make room for its labels, as a share of its radius.
    static constexpr double DefaultSmallestRing = 0.25;
    double SmallestRing = DefaultSmallestRing;
    // Set by the layout: round the ring, the arranged labels needed more than one column a side
    // (their leaders may cross); along the line, more than one row a side.
    bool Crowded = false;
    // Set by the layout: the arranged labels stand where their leaders may cross or run through
    // other labels (columns round the ring, rows along the line; a staircase of rows is clear).
    bool Tangled = false;
    // Set by the layout: along the line, a staircase of rows stands as close as labels stack,
    // where a taller picture would hold its rows a few pixels apart.
    bool CloseStairs = false;
};

// A new map for a plasmid of the given length on a picture of the size: circular, centred.
void InitGeometry(MapGeometry &g, QSize picture, std::int32_t length);

// Fits the geometry to the picture and places every label and box again.
void LayoutMap(LayoutView &view);

// Place one object's label for the current geometry (and, for sites and MCS, store the
// leader or connector points). A gene is left alone while the labels are locked. A label keeps
// its place (scaled with the ring) while Proportional is on, unless its object has moved or the
// map changed between ring and line since it was placed and no person has moved it by hand.
// Every placed label lies inside the picture when it fits there.
void PlaceGene(const LayoutView &view, GeneLabel &gene);
void PlaceSite(const LayoutView &view, SiteLabel &site);
void PlaceMcs(const LayoutView &view, McsLabel &mcs);

// Moves the whole map, its geometry and every label, by an offset.
void ShiftMap(MapGeometry &g, SceneLabels &labels, QPoint by);

