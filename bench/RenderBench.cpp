// Laying out and redrawing a busy map, beside the floor: QPainter filling the same shapes on the same image.
#include "BusyMap.h"
#include "map/MapWindowFixture.h"

#include "scene/GeneShape.h"
#include "map/Layout.h"
#include "map/Render.h"
#include "model/Classes.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int ImageSide = 1000;
using busymap::GeneCount;
using busymap::McsCount;
using busymap::SiteCount;

// A new plasmid's map window with a picture of 1000 x 1000, filled with genes of every pattern, level,
// thickness and direction, short and long, some through the origin, sites and MCS: as many of each
// as the benchmark's arguments say (200, 200 and 50, or 1,000, 800 and 200).
class BusyMap : public MapWindowFixture {
public:
    explicit BusyMap(const benchmark::State &state) : MapWindowFixture(ImageSide, ImageSide)
    {
        for (int i = 0; i < state.range(0); ++i)
            busymap::ShapeGene(addGene(0, 0), i);
        for (int i = 0; i < state.range(1); ++i)
            busymap::ShapeSite(addSite(0), i);
        for (int i = 0; i < state.range(2); ++i)
            busymap::ShapeMcs(addMcs(0, 0), i);
    }
};

void BusyMaps(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Args({GeneCount, SiteCount, McsCount})->Args({1000, 800, 200})->Unit(benchmark::kMillisecond);
}

// Each turn lays the busy map out again when asked, and redraws it, through what the last redraw
// kept as the map window does, or afresh; with a gene moved by a base each turn when asked, as a
// person's edit moves one.
struct Turn {
    bool layout;
    bool redraw;
    bool throughCache;
    bool moveAGene = false;
};

void TimeRedraws(benchmark::State &state, Turn turn)
{
    BusyMap busy(state);
    RedrawCache cache;
    MapView view = busy.view();
    if (turn.throughCache)
        view.Cache = &cache;
    LayoutMap(view);
    PGene &moved = *busy.objects().Genes[busy.objects().Genes.size() / 2];
    for (auto _ : state) {
        if (turn.moveAGene)
            moved.Start += moved.Start % 2 == 0 ? 1 : -1;
        if (turn.layout)
            LayoutMap(view);
        if (turn.redraw)
            RedrawMap(view);
        benchmark::DoNotOptimize(busy.image.constBits());
    }
}

void MapLayoutAndRedraw(benchmark::State &state) { TimeRedraws(state, {true, true, true}); }
BENCHMARK(MapLayoutAndRedraw)->Apply(BusyMaps);

void MapLayoutAndRedrawOneGeneMoved(benchmark::State &state) { TimeRedraws(state, {true, true, true, true}); }
BENCHMARK(MapLayoutAndRedrawOneGeneMoved)->Apply(BusyMaps);

void MapLayoutOnly(benchmark::State &state) { TimeRedraws(state, {true, false, false}); }
BENCHMARK(MapLayoutOnly)->Apply(BusyMaps);

void MapRedrawOnly(benchmark::State &state) { TimeRedraws(state, {false, true, true}); }
BENCHMARK(MapRedrawOnly)->Apply(BusyMaps);

// Every outline made and converted again: the first redraw, and every redraw after the map was
// resized or all of its genes moved.
void MapRedrawAfresh(benchmark::State &state) { TimeRedraws(state, {false, true, false}); }
BENCHMARK(MapRedrawAfresh)->Apply(BusyMaps);

// The floor: every polygon, polyline, line and arc the map draws, computed once, then only
// painted, with the pens, brushes and raster modes the map uses.
struct PaintedShape {
    enum Kind { Polygon, Polyline, Line, Path } kind;
    QBrush brush;
    bool inverting;
    std::vector<QPoint> points;
    QPainterPath path;
};

QPainterPath ArcPath(const MapRect &r, QPoint start, QPoint end)
{
    const QRectF box(r.left, r.top, qreal(r.right) - r.left - 1, qreal(r.bottom) - r.top - 1);
    auto angle = [&box](QPoint p) {
        return std::atan2(-(p.y() - box.center().y()), p.x() - box.center().x()) * 180 / 3.14159265358979;
    };
    const qreal from = angle(start);
    qreal sweep = std::fmod(angle(end) - from + 720.0, 360.0);
    if (sweep == 0.0)
        sweep = 360.0;
    QPainterPath path;
    path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    return path;
}

std::vector<PaintedShape> PrecomputedShapes(const MapGeometry &g, const MapObjects &objects)
{
    std::vector<PaintedShape> shapes;
    const QBrush none(Qt::NoBrush);
    const QPoint corner(g.CircleRect.left, g.CircleRect.top);
    shapes.push_back({PaintedShape::Path, none, false, {}, ArcPath(g.CircleRect, corner, corner)});
    for (const PGene *gene : objects.Genes) {
        const GeneFields fields{gene->Start, gene->End, gene->Level, gene->Thick, gene->Sharp != 0, gene->Clockwise};
        const GeneShape shape = MakeGeneShape(g, fields);
        const QBrush brush = gene->Pattern == 1   ? QBrush(Qt::black, Qt::SolidPattern)
                             : gene->Pattern == 2 ? QBrush(Qt::black, Qt::CrossPattern)
                                                  : QBrush(Qt::white, Qt::SolidPattern);
        shapes.push_back({PaintedShape::Polygon, brush, false, shape.Points, {}});
    }
    for (const PRst *site : objects.Sites)
        shapes.push_back({PaintedShape::Polyline, none, true, {site->Leader.begin(), site->Leader.end()}, {}});
    for (const PMcs *mcs : objects.Mcs) {
        const QPoint q1 = RingPoint(g, mcs->Start, 0);
        const QPoint q2 = RingPoint(g, mcs->Start, g.McsOffset);
        const QPoint q3 = RingPoint(g, mcs->End, g.McsOffset);
        const QPoint q4 = RingPoint(g, mcs->End, 0);
        const std::int32_t reach = g.Radius + 10;
        const MapRect box{g.CenterX - reach + 1, g.CenterY - reach + 1, g.CenterX + reach + 1, g.CenterY + reach + 1};
        shapes.push_back({PaintedShape::Line, none, true, {q1, q2}, {}});
        shapes.push_back({PaintedShape::Path, none, true, {}, ArcPath(box, q3, q2)});
        shapes.push_back({PaintedShape::Line, none, true, {q3, q4}, {}});
        shapes.push_back({PaintedShape::Polyline, none, true, {mcs->Connector.begin(), mcs->Connector.end()}, {}});
    }
    return shapes;
}

void PaintFloor(benchmark::State &state)
{
    BusyMap busy(state);
    MapView view = busy.view();
    LayoutMap(view);
    const std::vector<PaintedShape> shapes = PrecomputedShapes(busy.map, busy.objects());
    QImage &image = busy.image;
    const QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        for (const PaintedShape &shape : shapes) {
            painter.setBrush(shape.brush);
            painter.setCompositionMode(shape.inverting ? QPainter::RasterOp_NotDestination
                                                       : QPainter::CompositionMode_SourceOver);
            switch (shape.kind) {
            case PaintedShape::Polygon:
                painter.drawPolygon(shape.points.data(), static_cast<int>(shape.points.size()), Qt::OddEvenFill);
                break;
            case PaintedShape::Polyline:
                painter.drawPolyline(shape.points.data(), static_cast<int>(shape.points.size()));
                break;
            case PaintedShape::Line:
                painter.drawLine(shape.points[0], shape.points[1]);
                break;
            case PaintedShape::Path:
                painter.drawPath(shape.path);
                break;
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PaintFloor)->Apply(BusyMaps);

} // namespace
