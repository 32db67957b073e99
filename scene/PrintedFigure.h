// A figure for print: its width on paper and its text in points there, the labels laid out at
// that text size, so that a one-column figure has readable text and no overlaps.
#pragma once

#include "scene/MapScene.h"
#include "model/MapRecords.h"

#include <QSize>

struct PrintSize {
    double WidthMm = 170; // two columns of a journal page; 85 is one
    double TextPoints = 7;
    double TitlePoints = 10;
};

// Text a little smaller than asked, down to this share of it (6 points of 7), reads better than
// columns whose leaders cross; smaller still, the text is too small for what was asked.
inline constexpr double SmallestTextShare = 6.0 / 7.0;

// Points of text at that printed width for a figure of so many map pixels across, in pixels.
double PixelsForPoints(double points, double widthMm, int figurePixels);

// The map laid out for a figure of the printed width whose labels are at least the text size and
// its name at least the title size there: the figure's own width in pixels depends on the text,
// so the layout is made again from the width the last one gave, a few times at most. Labels too
// long for the width at the text size keep the largest text that cuts none of them. A layout of
// one column a side whose text comes to at least 6/7 of the size asked is taken before one of
// columns whose leaders may cross.
MapScene PrintedScene(const MapData &map, QSize picture, const PrintSize &print);

// The points the scene's labels come to on paper, its figure printed so wide.
double PrintedTextPoints(const MapScene &scene, double widthMm);
