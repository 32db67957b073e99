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

// The hatch's horizontal and vertical lines that cross a box, through the centres of its pixels.
std::vector<QLineF> HatchLines(const QRectF &box);
// The hatch over a shape's pixels (the runs of its fill, row by row from the top) as one-pixel
// segments: the whole runs of the hatch rows, and the hatch columns joined down consecutive rows.
// Each segment runs from its first pixel to the one after its last, as GDI draws lines, so a
// reader that honours no clipping still draws the hatch inside the shape only.
std::vector<QLine> HatchSegments(std::span<const PixelRun> runs);
