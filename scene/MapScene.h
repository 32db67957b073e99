// A map drawn without a window: the labels of a document's records laid out for a picture of a
// given size and drawn by the one renderer. Export, Copy and the render command draw through it.
#pragma once

#include "scene/Geometry.h"
#include "scene/MapLabels.h"
#include "model/MapRecords.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

class Canvas;
struct DrawView;

class MapScene {
public:
    // size is the picture's size in map coordinates. A ring too crowded for its labels to stand
    // in one column a side makes the picture larger, up to a few times the size asked.
    MapScene(const MapData &map, QSize size);

    QSize Size() const { return m_size; }
    const MapGeometry &Geometry() const { return m_map; }
    const SceneLabels &Labels() const { return m_labels; }
    const QStringList &Title() const { return m_title; }

    // Draws the map's shapes and, with labels, its labels and boxes over them.
    void Draw(Canvas &canvas, bool labels) const;
    // The whole picture as an enhanced metafile.
    QByteArray Metafile() const;
    // The whole picture at scale times the pixels, on white or on nothing; or, given an area of
    // the map (which may reach out of the picture), that area.
    QImage Picture(qreal scale = 1, bool transparent = false, const QRect &area = QRect()) const;

private:
    // Lays the map out afresh for the picture's size; answers whether its labels stand clear
    // round the ring, in one column a side.
    bool LayOut(const MapData &map, double smallestRing);
    DrawView View() const;

    QSize m_size;
    MapGeometry m_map;
    SceneLabels m_labels;
    QStringList m_title;
};
