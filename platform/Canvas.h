// The drawing surface the map is drawn on: pens, brushes, lines, shapes and text, as GDI offers them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <span>
#include <vector>

// How a pen puts its pixels down: copied, or each pixel turned into another that drawing the same
// thing again turns back, so that the surface is as it was. A black inverting pen makes white
// black and black white and moves every other colour far off, so that it shows on any colour;
// an inverting pen of another colour shows that colour where it crosses white. Where nothing
// lies under the drawing (a file), an inverting pen draws in its colour as if on white.
enum class PenMode { Copy, Not };

enum class BrushStyle { Solid, Clear, Cross };

// The cross hatch repeats every 8 pixels from the picture's origin: a full row where
// y % 8 == 3 and a column where x % 8 == 4; the gaps show what lies under the shape.
constexpr int HatchPitch = 8;
constexpr int HatchRow = 3;
constexpr int HatchColumn = 4;
// Whether row y is a whole line of the hatch.
constexpr bool IsHatchRow(int y) { return ((y - HatchRow) % HatchPitch + HatchPitch) % HatchPitch == 0; }
// The first column of the hatch at or right of x.
constexpr int FirstHatchColumn(int x) { return x + ((HatchColumn - x) % HatchPitch + HatchPitch) % HatchPitch; }

// A solid pen.
struct CanvasPen {
    QColor color = Qt::black;
    PenMode mode = PenMode::Copy;
    int width = 1;
};

// A cross hatch draws its lines in the colour over the ground; a ground with no alpha leaves the
// gaps clear.
struct CanvasBrush {
    QColor color = Qt::white;
    BrushStyle style = BrushStyle::Solid;
    QColor ground = QColor(0, 0, 0, 0);
};

// A closed outline in exact map coordinates, as a vector file writes it: from a point, straight
// lines and arcs of circles, each arc a quarter turn at most.
struct OutlinePiece {
    QPointF To;
    bool IsArc = false;
    QPointF Center;     // of an arc's circle, whose radius is the distance to To
    double Radius = 0;
    double Sweep = 0;   // of an arc, in radians, clockwise on the screen when positive
};
struct ExactOutline {
    QPointF From;
    std::vector<OutlinePiece> Pieces;
};

// Rectangles are given as left, top, right, bottom with the right and bottom edges left
// out, as GDI takes them. Lines leave out their last pixel. Shapes are outlined with the
// pen and filled with the brush; text is drawn in the pen's colour with its top-left corner at
// the point, on the brush colour when the brush is solid and on nothing when it is clear.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(const CanvasPen &pen) = 0;
    virtual void setBrush(const CanvasBrush &brush) = 0;
    virtual void setFont(const QFont &font) = 0;

    // The outline of the ellipse in the box, counter-clockwise from where the ray from the
    // centre through start meets it to where the ray through end meets it. Equal rays
    // draw the whole ellipse. The brush is not used.
    virtual void arc(int left, int top, int right, int bottom, QPoint start, QPoint end) = 0;
    // A closed, filled shape through the points (even-odd fill).
    virtual void polygon(std::span<const QPoint> points) = 0;
    // A closed, filled shape given both ways: exactly, as vector files draw it, and as the polygon
    // through pixels the screen draws (and a canvas that draws no curves).
    virtual void outline(const ExactOutline &exact, std::span<const QPoint> pixels)
    {
        (void)exact;
        polygon(pixels);
    }
    // Connected line segments through the points; not closed, not filled.
    virtual void polyline(std::span<const QPoint> points) = 0;
    virtual void moveTo(QPoint point) = 0;
    // A line from the current point to the given one, which becomes the current point.
    virtual void lineTo(QPoint point) = 0;
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void textOut(int x, int y, const QString &text) = 0;
    // A line of text turned about its middle, which stands at the point, by the angle in degrees
    // clockwise on the screen: a name along a band round the ring.
    virtual void turnedTextOut(QPointF middle, double degrees, const QString &text) = 0;

    // Whether the drawing is being recorded into a metafile rather than painted.
    virtual bool isMetafile() const = 0;
};
