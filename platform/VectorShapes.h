// Geometry the vector canvases share: an arc of an ellipse as its end points and sweep, and the
// lines of a cross hatch over a box at the screen's pitch.
#pragma once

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

// The screen's cross hatch repeats every 8 pixels from the picture's origin.
constexpr int HatchPitch = 8;
// The hatch's horizontal and vertical lines that cross a box.
std::vector<QLineF> HatchLines(const QRectF &box);
