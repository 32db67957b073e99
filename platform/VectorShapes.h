// Geometry the vector canvases share: an arc of an ellipse as its end points and sweep, and the
// lines of a cross hatch at the screen's pitch, over a box or clipped to the pixels of a shape.
#pragma once

#include "platform/Canvas.h"
#include "platform/PixelRuns.h"

#include <QLine>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <vector>

// The arc of the ellipse in a box, counter-clockwise on the screen from the ray through start to
// the ray through end; equal rays give the whole ellipse.
struct EllipseArc {
    QPointF Center;
    double RadiusX = 0;
    double RadiusY = 0;
    QPointF From;
    QPointF To;
    double SweepDegrees = 360; // counter-clockwise on the screen, 0 < sweep <= 360
};
EllipseArc ArcOnEllipse(int left, int top, int right, int bottom, QPoint start, QPoint end);

// The points along an arc of an ellipse, From first and To last, on chords that stray from the
// curve by at most the tolerance (in the arc's units), for a file that draws no curves.
std::vector<QPointF> ArcPoints(const EllipseArc &arc, double tolerance);
// The corners of an outline with each arc cut into such chords: From first, the last piece's end
// last (not From again).
std::vector<QPointF> OutlinePoints(const ExactOutline &outline, double tolerance);

// A rectangle of the canvas (right and bottom edges left out) as a vector file draws it, as the
// screen does: nothing when it has no width or no height, a line through its pixels when it is
// one pixel wide or high (all outline), else a box whose outline runs through its outermost
// pixels. No file then holds a rectangle of no or negative size, which readers drop.
struct CanvasRectangle {
    enum class Kind { Nothing, Line, Box } Shape = Kind::Nothing;
    QLineF Line;
    QRectF Box;
};
CanvasRectangle RectangleOf(int left, int top, int right, int bottom);

// The hatch's horizontal and vertical lines that cross a box, through the centres of its pixels.
std::vector<QLineF> HatchLines(const QRectF &box);
// The hatch over a shape's pixels (the runs of its fill, row by row from the top) as one-pixel
// segments: the whole runs of the hatch rows, and the hatch columns joined down consecutive rows.
// Each segment runs from its first pixel to the one after its last, as GDI draws lines, so a
// reader that honours no clipping still draws the hatch inside the shape only.
std::vector<QLine> HatchSegments(std::span<const PixelRun> runs);
