// Arranging labels so that none covers another: round a ring in the order of their objects, or in
// rows along a line. Pure geometry on sizes and points; the window applies the places.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <span>
#include <vector>

// A label to arrange: its size and the point of its object it stands for (on the ring's outer
// edge, or on the line).
struct LabelToArrange {
    QSize Size;
    QPoint Anchor;
    // The same point before it was rounded to a pixel: labels keep the order of their objects
    // even where anchors a base or two apart round to the same pixel.
    QPointF Exact;
};

// Labels stay outside the circle of this centre and radius, inside the picture where they can,
// and clear of the obstacles (boxes and labels that keep their places).
struct RingRoom {
    QPoint Centre;
    int Radius = 0;
    QRect Picture;
    std::vector<QRect> Obstacles;
};

// The labels round the ring, each on the side of the ring its anchor lies on: stacked from top to
// bottom in the order of their anchors, each as near its anchor's height as the others allow,
// hugging the circle. A side whose labels do not fit the picture's height in one column takes
// more, further out. Answers each label's top-left corner, in the order given; no two overlap.
std::vector<QPoint> ArrangeRoundRing(std::span<const LabelToArrange> labels, const RingRoom &room);

// The largest radius, from the room's own down to smallest, at which the labels arranged round
// the ring all lie inside the picture; their anchors move in towards the centre with the ring.
// The room's radius when even the smallest leaves some outside.
int RoomyRadius(std::span<const LabelToArrange> labels, const RingRoom &room, int smallest);

// Labels above a line (up) or below it, in rows: each as near its anchor as the row allows (and
// within the picture's width), in the order of their anchors, in the first row from the line
// where it fits. gap is the room between the line and the first row.
std::vector<QPoint> ArrangeAlongLine(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                     const QRect &picture, const std::vector<QRect> &obstacles);

// How many pairs of the rectangles overlap.
int OverlappingPairs(std::span<const QRect> rects);
