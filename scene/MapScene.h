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

#include <optional>

class Canvas;
struct DrawView;

// A figure holds what is drawn with this margin round it, in map pixels: within the picture, and
// beyond its edge as far as the margin of what stands at it or beyond.
inline constexpr int FigureMargin = 24;

// The text of a printed figure, in pixels of the map: every label's and the plasmid's name's; 0
// keeps the map's own fonts.
struct FigureText {
    std::int32_t LabelPixels = 0;
    std::int32_t TitlePixels = 0;
    // The picture keeps its size: labels too many for one column a side stand in columns, their
    // leaders free to cross, rather than the figure growing (and its printed text shrinking).
    bool Compact = false;
    // Boxes sized to their memo hold it in one column, taller and narrower: a box of a narrow
    // figure's text may be too wide beside the ring in columns.
    bool TallBoxes = false;
    // A printed figure grows taller for its labels, which then stand in taller columns round the
    // ring (a taller staircase along the line) at the same text size, to at most this height for
    // its width.
    double TallestForWidth = 4.0 / 3.0;
};

// The part of a picture of the size that a figure holds, given the bounds of what is drawn:
// those with a margin, within the picture; and every label or box standing out of it, and the
// title, with its margin, where it does, that no name is cut off (a label far off, of a position
// far beyond the plasmid, takes the figure no further than the picture's size again on each side).
QRect FigureAround(const QRect &drawn, QSize picture, const SceneLabels &labels, const QRect &title);

class MapScene {
public:
    // A picture too small for its arranged labels grows by a quarter at a time, to at most this
    // many times its size (a ring whose columns need more may grow further).
    static constexpr double Growth = 1.25;
    static constexpr double MostGrowth = 4.0;

    // size is the picture's size in map coordinates. Given a figure's text, every label is set
    // and laid out at that size, in its own family. Without, a map too crowded for its labels to
    // stand in one column a side round the ring (one row a side along the line) makes the picture
    // larger, up to a few times the size asked.
    MapScene(const MapData &map, QSize size, FigureText text = {});

    QSize Size() const { return m_size; }
    // Whether its labels stand in columns round the ring (rows along the line) after all, their
    // leaders free to cross: the picture could not grow enough for one a side.
    bool Crowded() const { return m_crowded; }
    const MapGeometry &Geometry() const { return m_map; }
    const SceneLabels &Labels() const { return m_labels; }
    const QStringList &Title() const { return m_title; }

    // The part of the picture every figure holds: what is drawn, with a margin, within the
    // picture; and every label, box or title standing out of it, that no name is cut off. Found
    // by drawing the map once, its bounds only; every figure of the scene then holds the same.
    QRect Figure() const;
    // Draws the map's shapes and, with labels, its labels and boxes over them.
    void Draw(Canvas &canvas, bool labels) const;
    // The whole picture as an enhanced metafile.
    QByteArray Metafile() const;
    // The whole picture at scale times the pixels, on white or on nothing; or, given an area of
    // the map (which may reach out of the picture), that area.
    QImage Picture(qreal scale = 1, bool transparent = false, const QRect &area = QRect()) const;

private:
    // Lays the map out afresh for the picture's size, and notes whether it is crowded; answers
    // whether its labels stand clear, in one column (or row) a side, and a printed line's
    // staircase with its rows a few pixels apart: no larger picture is needed.
    bool LayOut(const MapData &map, const SceneLabels &fresh, FigureText text, double smallestRing);
    DrawView View() const;

    QSize m_size;
    bool m_crowded = false;
    MapGeometry m_map;
    SceneLabels m_labels;
    QStringList m_title;
    mutable std::optional<QRect> m_figure;
};
