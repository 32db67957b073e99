// A map drawn without a window: labels made from a document's records as a map window makes
// them, laid out for a picture of a given size by the same layout, drawn by the same DrawMap.
// Export and the command line draw through it.
#pragma once

#include "map/Layout.h"
#include "model/MapRecords.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <cstdint>

class Canvas;
class QLabel;

class MapScene {
public:
    // size is the picture's size in map coordinates.
    MapScene(const MapData &map, QSize size);
    MapScene(const MapScene &) = delete;
    MapScene &operator=(const MapScene &) = delete;

    QSize Size() const { return m_size; }
    // Draws the map's shapes and, with labels, its labels' texts as text, as the metafile does.
    void Draw(Canvas &canvas, bool labels);
    // The picture as the map window shows it: the shapes, with the labels over them, at scale
    // times the pixels and on white or on nothing.
    QImage Picture(qreal scale = 1, bool transparent = false);
    MapView View();
    // The widget the labels lie on, never on a screen: labels made for the scene go on it.
    QWidget &LabelHolder() { return m_holder; }

private:
    QWidget m_holder; // parent of the labels; never on a screen
    QLabel *m_measure = nullptr;
    QSize m_size;
    QImage m_image;
    MapGeometry m_map;
    std::int32_t m_curPos = 0;
    std::int32_t m_oldPos = 0;
    bool m_locked = false;
    bool m_proportional = true;
    MapObjects m_objects;
    QStringList m_title;
};
