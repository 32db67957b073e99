// The cursor and selection rules of the map that need no window: the position under the mouse,
// the direction of a selection, where its arc or bar runs, the gene made from it, the readouts.
#pragma once

#include "scene/Geometry.h"
#include "model/Operations.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>

// Where the cursor goes for a mouse point: the position under it and the point shown for it,
// on the ring or, in the linear layout, on the line.
struct CursorSpot {
    std::int32_t Position = 0;
    QPoint Point;
};
CursorSpot CursorUnder(const MapGeometry &g, std::int32_t x, std::int32_t y);

// The point of a position on the ring or line, as the cursor shows it.
QPoint CursorPointOf(const MapGeometry &g, std::int64_t position);

// A selection's direction: 1 forward (from the anchor clockwise to the cursor), 0 backward.
constexpr std::uint8_t SelectionForward = 1;
constexpr std::uint8_t SelectionBackward = 0;

struct DirectionChoice {
    bool Undecided = true;
    std::uint8_t Direction = SelectionBackward;
};
// The direction taken from a move while it is undecided: by which side of the anchor the cursor
// lies. A move that leaves the cursor on the anchor decides nothing. On the ring, leaving 0
// counter-clockwise lands past the middle of the plasmid, which is backward too.
DirectionChoice ChooseDirection(const MapGeometry &g, std::int32_t oldPos, std::int32_t curPos,
                                std::uint8_t direction);

// The two points handed to the counter-clockwise arc call so that it covers the selection
// clockwise from its first to its last position.
struct SelectionEnds {
    QPoint Start;
    QPoint End;
};
SelectionEnds SelectionArcEnds(QPoint curPoint, QPoint oldPoint, std::uint8_t direction);
// The bar on the line always runs from its left end, so drawing it again covers the same pixels.
SelectionEnds SelectionBarEnds(QPoint a, QPoint b);

// The stretch of a gene made from a selection; none when the cursor sits on the anchor.
struct GeneStretch {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t Clockwise = 1;
};
std::optional<GeneStretch> GeneOverSelection(std::int32_t oldPos, std::int32_t curPos, std::uint8_t direction);

// The status readout after a mouse action: "Old: 5 Current: 9", with " Length: 4" when a
// selection exists.
QString MouseReadout(std::int32_t oldPos, std::int32_t curPos, std::optional<std::int64_t> length);
// The status readout after an edit in the inspector: "(5,9)".
QString InspectorReadout(std::int32_t oldPos, std::int32_t curPos);
// What the readout adds for a map that holds its bases: "   57 bases, 56.1% GC"; nothing for
// no sequence or no bases selected.
QString SelectedBasesReadout(const QByteArray &sequence, std::optional<BaseRun> run);
