// Arranging labels so that none covers another: round a ring in the order of their objects, or in
// rows along a line. Pure geometry on sizes and points; the window applies the places.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>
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

// The labels round the ring, each on the side of the ring its anchor lies on, in one column a
// side: stacked from top to bottom in the order of their anchors, each as near its anchor's angle
// as the others allow, hugging a circle a little outside the anchors' (further out where a
// leader would otherwise turn back over the ring). A leader straight from each anchor to the
// label's point nearest the centre (LeaderEnd) then crosses no other leader and runs through no
// label. Answers each label's top-left corner, in the order given; none when a side's labels do
// not fit the picture so.
std::optional<std::vector<QPoint>> StackRoundRing(std::span<const LabelToArrange> labels, const RingRoom &room);

// The labels round the ring in as many columns a side as the picture's height needs, each column
// further out, stacked in the order of their anchors: for sides too full for one column. Answers
// each label's top-left corner, in the order given; no two overlap, but leaders may cross.
std::vector<QPoint> ArrangeInColumns(std::span<const LabelToArrange> labels, const RingRoom &room);

// Where a label's leader from the ring ends: the label's point nearest the ring's centre.
QPointF LeaderEnd(const QRect &label, QPoint centre);

// The largest radius, from the room's own down to smallest, at which the labels arranged round
// the ring all lie inside the picture, in one column a side where any radius allows it; their
// anchors move in towards the centre with the ring. The room's radius when even the smallest
// leaves some outside.
int RoomyRadius(std::span<const LabelToArrange> labels, const RingRoom &room, int smallest);

// Labels above a line (up) or below it in one row, in the order of their anchors, each as near its
// anchor as the others allow and a gap from its neighbours, beyond the bends of their leaders by
// enough for every leader to lean: a leader straight from its anchor to its bend (gap from the
// line) and on to the label's near edge crosses no other and runs through no label. None when the
// row does not fit the picture's width or meets an obstacle.
struct LineArrangement {
    std::vector<QPoint> Places;
    int BendY = 0;
};
std::optional<LineArrangement> FanAlongLine(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                            const QRect &picture, const std::vector<QRect> &obstacles);

// Labels above a line (up) or below it in rows, from the line's right end to its left: each
// starting at its anchor (a tall one taking several rows), in the first row from the line that
// keeps it clear of the other labels and beyond every label whose anchor lies under it. A leader
// straight up or down from each anchor to its label's corner then crosses no other and runs
// through no label or obstacle. The rows stand a few pixels apart where the picture holds them so
// (a name of several lines then does not read as one with the name over it), else as close as
// labels stack, and close says which. None when the labels need more rows than the picture's
// height holds; labels may stand out past its right edge.
std::optional<std::vector<QPoint>> StaircaseAlongLine(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                                      const QRect &picture, const std::vector<QRect> &obstacles,
                                                      bool *close = nullptr);

// Labels off the line in rows, each as near its anchor as its row allows (and within the
// picture's width), in the first row from the line where it fits: for a side too full for one row
// or a staircase. Leaders may cross.
std::vector<QPoint> ArrangeInRows(std::span<const LabelToArrange> labels, int lineY, int gap, bool up, const QRect &picture,
                                  const std::vector<QRect> &obstacles);

// How many pairs of the rectangles overlap.
int OverlappingPairs(std::span<const QRect> rects);
