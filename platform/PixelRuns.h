// Scan conversion into runs of pixels: polygons with whole-pixel corners, and one-pixel lines.
#pragma once

#include <QPoint>
#include <QRect>

#include <span>
#include <vector>

// The pixels left .. right - 1 of row y. Since right must fit an int, no run reaches the
// column at INT_MAX; both functions below leave that column out.
struct PixelRun {
    int y;
    int left;
    int right;

    friend bool operator==(const PixelRun &, const PixelRun &) = default;
};

// The runs of pixels whose centres lie inside the polygon by the even-odd rule, inside the
// clip rectangle, row by row from the top and left to right within a row. A centre exactly
// on a right edge is inside, one on a left edge outside, so two polygons sharing an edge
// never both cover a pixel. Away from such centres these are the pixels QPainter's aliased
// fill sets. The runs replace what was in the vector, whose storage is reused.
void PolygonRuns(std::span<const QPoint> points, const QRect &clip, std::vector<PixelRun> &runs);

// The pixels of a one-pixel line from one point towards another, leaving out the last one,
// as GDI draws lines: one pixel for every step along the longer axis, each on the pixel
// nearest the true line (half-way rounds towards the end point). Lines joined end to start
// so set every pixel once. Only the pixels inside the clip rectangle are appended, however
// far outside it the line runs, and the work done is bounded by the clip's size.
void AppendLineRuns(QPoint from, QPoint to, const QRect &clip, std::vector<PixelRun> &runs);

// The one-pixel lines from each point to the next, and for a closed chain of more than two
// points from the last back to the first, each joint set once.
void AppendChainRuns(std::span<const QPoint> points, bool closed, const QRect &clip, std::vector<PixelRun> &runs);
