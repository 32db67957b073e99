// The plasmid's name and length on the map: bold and larger than the labels in the middle of a
// ring, over the left end of a line above everything drawn there.
#pragma once

#include "scene/Geometry.h"
#include "scene/MapLabels.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// The font of the plasmid's name: the labels' form font, bold, 10/7 of its size (10 points over
// labels of 7 in a printed figure), or the printed figure's title size.
QFont TitleNameFont(const MapGeometry &g);
// The font of the title's length line: the labels' form font, at the printed figure's text size.
QFont TitleTextFont(const MapGeometry &g);

struct TitleLine {
    QString Text;
    QFont Font;
    QRect Rect; // where the line's text stands

    friend bool operator==(const TitleLine &, const TitleLine &) = default;
};
// The title's lines where they stand: the name (when there is one) in the name's font and the
// length under it in the labels' form font. In a ring they are centred on its centre; on a line
// they stand left-aligned over its left end, above every label, box and band, so that no label
// meets them and no leader runs through them.
std::vector<TitleLine> TitleLines(const MapGeometry &g, const QStringList &title, const SceneLabels &labels);
// The rectangle all the title's lines take; empty for no title.
QRect TitleArea(const MapGeometry &g, const QStringList &title, const SceneLabels &labels);
// Where a ring's title may reach at most, known without loading its fonts: round the centre, no
// letter wider than twice its font's size and no line taller. Empty on a line, and for a title
// with letters past Latin-1, which may be wider.
QRect TitleBound(const MapGeometry &g, const QStringList &title);
