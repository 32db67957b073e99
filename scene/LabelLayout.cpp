// Laying out a map: its geometry for the picture's size, and the places of its labels and boxes.
#include "scene/LabelLayout.h"

#include "model/LineMeasure.h"
#include "scene/GeneShape.h"
#include "scene/Scale.h"

#include "scene/LabelArrangement.h"

#include <QFontMetrics>
#include <QLine>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// New labels start with Top 10, which marks them as never placed.
constexpr std::int32_t Unplaced = 10;

void MoveTo(LabelBox &label, std::int64_t left, std::int64_t top)
{
    label.Rect.moveTo(LabelCoordinate(left), LabelCoordinate(top));
}

void MoveTo(LabelBox &label, QPoint place)
{
    MoveTo(label, place.x(), place.y());
}

void CentreOn(LabelBox &label, QPoint p)
{
    MoveTo(label, std::int64_t{p.x()} - label.Rect.width() / 2, std::int64_t{p.y()} - label.Rect.height() / 2);
}

QPoint CentreOf(const LabelBox &label)
{
    return QPoint(Saturate32(std::int64_t{label.Rect.x()} + label.Rect.width() / 2),
                  Saturate32(std::int64_t{label.Rect.y()} + label.Rect.height() / 2));
}

// Whether a label keeps the place it has: it was placed before, for the object positions and
// layout it is laid out for now, or a person moved it there, or the layout keeps every place.
bool KeepsPlace(const LayoutView &view, const LabelBox &label, const LabelAnchor &anchor)
{
    return view.Proportional && label.Rect.y() != Unplaced && (label.MovedByHand || view.KeepPlaces || label.PlacedFor == anchor);
}

// Whether a label keeps its place relative to the ring. A ring of radius 0 (a picture with no
// height) has no places to scale from, so its labels are placed afresh.
bool KeepsRelativePlace(const LayoutView &view, const LabelBox &label, const LabelAnchor &anchor)
{
    return KeepsPlace(view, label, anchor) && view.Map.PrevRadius > 0.0f;
}

// Moves a label that lies partly outside the picture to the nearest place inside it; a label
// larger than the picture is left where it is. Answers whether it moved.
bool KeepInPicture(const LayoutView &view, LabelBox &label)
{
    const QRect picture(QPoint(0, 0), view.Picture);
    const QRect &rect = label.Rect;
    if (rect.width() > picture.width() || rect.height() > picture.height())
        return false;
    const QPoint inside(std::clamp(rect.x(), 0, picture.width() - rect.width()),
                        std::clamp(rect.y(), 0, picture.height() - rect.height()));
    if (inside == rect.topLeft())
        return false;
    label.Rect.moveTo(inside);
    return true;
}

void RescaleToRing(const LayoutView &view, LabelBox &label)
{
    const MapGeometry &g = view.Map;
    const float fx = static_cast<float>(std::int64_t{label.Rect.x()} - g.PrevCenterX) / g.PrevRadius;
    const float fy = static_cast<float>(std::int64_t{label.Rect.y()} - g.PrevCenterY) / g.PrevRadius;
    const float radius = static_cast<float>(g.Radius);
    MoveTo(label, RoundHalfUp(static_cast<float>(g.CenterX) + radius * fx),
           RoundHalfUp(static_cast<float>(g.CenterY) + radius * fy));
}

// Where a site's leader leaves the map: the site on the ring and a point 10 pixels outside it,
// or on the line and a point 10 pixels towards the side the label stands on.
std::pair<QPoint, QPoint> LeaderStart(const MapGeometry &g, std::int32_t pos, bool labelAbove)
{
    if (g.Linear)
        return {LinePoint(g, pos, 0), LinePoint(g, pos, labelAbove ? 10 : -10)};
    return {RingPoint(g, pos, 0), RingPoint(g, pos, 10)};
}

// The middle of a gene's stretch, as its label is placed for.
std::int64_t MiddleOf(const MapGeometry &g, const GeneLabel &gene)
{
    if (g.Linear) {
        // A gene through the origin stands at both ends of the line: its name goes with the
        // longer piece.
        const GenePieces pieces = PiecesOf(g, FieldsOf(gene));
        if (pieces.Count > 1) {
            const auto span = [](const GeneFields &piece) { return std::int64_t{piece.End} - piece.Start; };
            const GeneFields &longer = span(pieces.Pieces[0]) >= span(pieces.Pieces[1]) ? pieces.Pieces[0] : pieces.Pieces[1];
            return (std::int64_t{longer.Start} + longer.End) / 2;
        }
        const std::int64_t start = gene.Start;
        const std::int64_t end = gene.End;
        return gene.Clockwise == 1 ? start + (end - start) / 2 : start - (start - end) / 2;
    }
    const std::int64_t halfSpan = ForwardSpan(g, gene.Start, gene.End, 1) / 2;
    return (gene.Clockwise == 0 || gene.Clockwise == 1) ? gene.Start + halfSpan : gene.End + halfSpan;
}

// The labels the arrangement moves, the points they stand for, and what they keep clear of.
struct ToArrange {
    std::vector<GeneLabel *> Genes;
    std::vector<SiteLabel *> Sites;
    std::vector<McsLabel *> Boxes; // round a ring, boxes stand among the labels
    std::vector<LabelToArrange> GeneLabels;
    std::vector<LabelToArrange> SiteLabels;
    std::vector<LabelToArrange> BoxLabels;
    std::vector<QRect> Obstacles; // the boxes and the labels a person placed
};

ToArrange Gather(LayoutView &view, std::int32_t outside)
{
    const MapGeometry &g = view.Map;
    ToArrange what;
    // The label of the object at the position, anchored on the line or outside the ring.
    const auto labelAt = [&g, outside](const LabelBox &label, std::int64_t position) {
        if (g.Linear)
            return LabelToArrange{label.Rect.size(), LinePoint(g, position, 0), ExactLinePoint(g, position, 0)};
        const QPointF exact = ExactPointOnRing(g, outside, PositionToAngle(g, position));
        return LabelToArrange{label.Rect.size(), NearestPixel(exact), exact};
    };
    for (McsLabel &mcs : view.Labels.Mcs) {
        if (mcs.Hidden)
            continue;
        if (mcs.MovedByHand) {
            what.Obstacles.push_back(mcs.Rect);
            continue;
        }
        // Tied to the middle of its bracket, by a line that leaves it straight out past the bands
        // (on a line, straight up among the genes' labels).
        const std::int32_t middle = MidPosition(g, mcs.Start, mcs.End);
        const QPointF exact = g.Linear ? ExactLinePoint(g, middle, 0) : ExactPointOnRing(g, outside, PositionToAngle(g, middle));
        what.Boxes.push_back(&mcs);
        what.BoxLabels.push_back(LabelToArrange{mcs.Rect.size(), NearestPixel(exact), exact});
    }
    for (GeneLabel &gene : view.Labels.Genes) {
        if (gene.Hidden)
            continue;
        if (gene.MovedByHand) {
            what.Obstacles.push_back(gene.Rect);
            continue;
        }
        // A name inside its band stands where it is.
        if (gene.Inside)
            continue;
        what.Genes.push_back(&gene);
        what.GeneLabels.push_back(labelAt(gene, MiddleOf(g, gene)));
    }
    for (SiteLabel &site : view.Labels.Sites) {
        if (site.Hidden)
            continue;
        if (site.MovedByHand) {
            what.Obstacles.push_back(site.Rect);
            continue;
        }
        what.Sites.push_back(&site);
        what.SiteLabels.push_back(labelAt(site, site.Pos));
    }
    return what;
}

// Labels round the ring stand outside the outermost band: the top level and the thickest bands.
std::int32_t OutsideBands(const MapGeometry &g)
{
    return LevelOffset(2) + GeneThickness(g, 4) + 2;
}

// How far outside the ring the centre of an MCS box stands, on the ray at the angle: 50 pixels, or
// on a map whose labels are arranged, far enough out that the box covers neither the ring nor a
// band outside it.
std::int32_t BoxOffset(const MapGeometry &g, QSize box, float angle)
{
    constexpr std::int32_t Plain = 50;
    if (!g.ArrangedLabels)
        return Plain;
    // How far the box reaches back towards the centre from its own centre, along the ray.
    const double reach = box.width() / 2.0 * std::abs(std::cos(angle)) + box.height() / 2.0 * std::abs(std::sin(angle));
    return std::max(Plain, OutsideBands(g) + static_cast<std::int32_t>(std::ceil(reach)));
}

// The labels to arrange round the ring, genes first, then sites and boxes, in one order.
std::vector<LabelToArrange> RingLabels(const ToArrange &what)
{
    std::vector<LabelToArrange> labels = what.GeneLabels;
    labels.insert(labels.end(), what.SiteLabels.begin(), what.SiteLabels.end());
    labels.insert(labels.end(), what.BoxLabels.begin(), what.BoxLabels.end());
    return labels;
}

// Where a gene's leader leaves its band: the band's outer edge at the middle of its stretch, or
// on a line its top edge (its bottom edge for a label below the line).
QPoint BandEdge(const MapGeometry &g, const GeneLabel &gene, bool up = true)
{
    const std::int32_t level = LevelOffset(gene.Level);
    const std::int32_t thickness = GeneThickness(g, gene.Thick);
    if (!g.Linear)
        return RingPoint(g, MiddleOf(g, gene), level + thickness);
    return LinePoint(g, MiddleOf(g, gene), up ? level + thickness : level - thickness);
}

// Where the labels along a line stand and where their leaders bend.
struct LinePlaces {
    std::vector<QPoint> Genes;
    std::vector<QPoint> Sites;
    std::vector<QPoint> Boxes;
    std::vector<bool> GeneBelow; // gene labels that stand below the line, among the sites'
    // Where the leaders above and below the line bend towards their row; none where they run
    // straight from their objects.
    std::optional<int> BendAbove;
    std::optional<int> BendBelow;
    bool OneRow = false;         // each side's labels in one row
    bool InRows = false;         // a side's labels in rows, where leaders may run through labels
    bool CloseStairs = false;    // a side's staircase of rows as close as labels stack
};

// Genes' labels and boxes above the line and sites' below it, each side in one row where it fits;
// where the genes' do not, every other one of them below, among the sites'. Else in rows.
LinePlaces PlaceAlongLine(const LayoutView &view, const ToArrange &what, std::int32_t outside)
{
    const MapGeometry &g = view.Map;
    const QRect picture(QPoint(0, 0), view.Picture);
    // Below the line, the ruler comes first.
    const std::int32_t below = std::max(outside, RulerDepth(g) + 2);
    std::vector<std::size_t> alongLine(what.Genes.size());
    std::iota(alongLine.begin(), alongLine.end(), std::size_t{0});
    std::stable_sort(alongLine.begin(), alongLine.end(),
                     [&](std::size_t a, std::size_t b) { return what.GeneLabels[a].Exact.x() < what.GeneLabels[b].Exact.x(); });
    enum class Kind { Gene, Site, Box };
    struct Side {
        std::vector<LabelToArrange> Labels;
        std::vector<std::pair<Kind, std::size_t>> Whose;
        void Add(const LabelToArrange &label, Kind kind, std::size_t index)
        {
            Labels.push_back(label);
            Whose.emplace_back(kind, index);
        }
    };
    LinePlaces placed;
    placed.Genes.resize(what.Genes.size());
    placed.Sites.resize(what.Sites.size());
    placed.Boxes.resize(what.Boxes.size());
    const auto take = [&](const Side &side, const std::vector<QPoint> &places) {
        for (std::size_t k = 0; k < places.size(); ++k) {
            const auto [kind, index] = side.Whose[k];
            (kind == Kind::Gene ? placed.Genes : kind == Kind::Site ? placed.Sites : placed.Boxes)[index] = places[k];
        }
    };
    // The sides with every gene's label above the line, or with every other one below it.
    const auto sidesOf = [&](bool shared) {
        placed.GeneBelow.assign(what.Genes.size(), false);
        if (shared)
            for (std::size_t k = 1; k < alongLine.size(); k += 2)
                placed.GeneBelow[alongLine[k]] = true;
        std::pair<Side, Side> sides;
        auto &[up, down] = sides;
        for (std::size_t i = 0; i < what.Genes.size(); ++i)
            (placed.GeneBelow[i] ? down : up).Add(what.GeneLabels[i], Kind::Gene, i);
        for (std::size_t i = 0; i < what.Boxes.size(); ++i)
            up.Add(what.BoxLabels[i], Kind::Box, i);
        for (std::size_t i = 0; i < what.Sites.size(); ++i)
            down.Add(what.SiteLabels[i], Kind::Site, i);
        return sides;
    };
    const auto fan = [&](const Side &side, std::int32_t gap, bool above) {
        return FanAlongLine(side.Labels, g.LineY, gap, above, picture, what.Obstacles);
    };
    const auto takeFans = [&](const Side &up, const LineArrangement &above, const Side &down, const LineArrangement &beneath) {
        take(up, above.Places);
        take(down, beneath.Places);
        placed.BendAbove = above.BendY;
        placed.BendBelow = beneath.BendY;
        placed.OneRow = true;
    };
    const auto [up, down] = sidesOf(false);
    const std::optional<LineArrangement> above = fan(up, outside, true);
    const std::optional<LineArrangement> beneath = fan(down, below, false);
    if (above && beneath) {
        takeFans(up, *above, down, *beneath);
        return placed;
    }
    // Sharing the genes between the sides helps only where the genes' labels are too many.
    if (!above) {
        const auto [sharedUp, sharedDown] = sidesOf(true);
        const std::optional<LineArrangement> sharedAbove = fan(sharedUp, outside, true);
        const std::optional<LineArrangement> sharedBeneath = sharedAbove ? fan(sharedDown, below, false) : std::nullopt;
        if (sharedAbove && sharedBeneath) {
            takeFans(sharedUp, *sharedAbove, sharedDown, *sharedBeneath);
            return placed;
        }
        placed.GeneBelow.assign(what.Genes.size(), false);
    }
    // Too many for one row a side: genes' labels above, sites' below, a side that one row does not
    // hold in a staircase of rows, leaders straight to the labels' corners, else in rows.
    const auto arrange = [&](const Side &side, const std::optional<LineArrangement> &fanned, std::int32_t gap, bool onTop,
                             std::optional<int> &bend) {
        bend.reset();
        if (fanned) {
            take(side, fanned->Places);
            bend = fanned->BendY;
        } else if (bool close = false;
                   std::optional<std::vector<QPoint>> stairs = StaircaseAlongLine(side.Labels, g.LineY, gap, onTop, picture, what.Obstacles, &close)) {
            take(side, *stairs);
            placed.CloseStairs = placed.CloseStairs || close;
        } else {
            take(side, ArrangeInRows(side.Labels, g.LineY, gap, onTop, picture, what.Obstacles));
            placed.InRows = true;
        }
    };
    arrange(up, above, outside, true, placed.BendAbove);
    arrange(down, beneath, below, false, placed.BendBelow);
    return placed;
}

// The ring's radius at which the picture holds every arranged label, clear of the boxes and
// hand-placed labels where they stand for the ring as it is: the radius as it is when it does,
// else a smaller one, down to the view's smallest share of it.
std::int32_t RadiusForLabels(LayoutView &view)
{
    const MapGeometry &g = view.Map;
    const std::int32_t outside = OutsideBands(g);
    const ToArrange what = Gather(view, outside);
    const RingRoom room{QPoint(g.CenterX, g.CenterY), g.Radius + outside, QRect(QPoint(0, 0), view.Picture),
                        what.Obstacles};
    const std::int32_t smallest = static_cast<std::int32_t>(std::lround(g.Radius * std::clamp(view.SmallestRing, 0.0, 1.0)));
    return RoomyRadius(RingLabels(what), room, smallest + outside) - outside;
}

// Leaders bend a pixel or two apart round the ring where objects stand close: their straight
// pieces, rounded to pixels, could cross there. Such leaders bend at one point instead, met in the
// order round the ring.
void ShareCloseBends(std::vector<std::array<QPoint, 3> *> leaders, QPoint centre)
{
    const auto angle = [centre](const std::array<QPoint, 3> *leader) {
        const QPoint bend = (*leader)[1];
        return std::atan2(double(bend.x() - centre.x()), double(centre.y() - bend.y()));
    };
    // Whether two straight pieces cross between their ends.
    const auto cross = [](QPoint a, QPoint b, QPoint c, QPoint d) {
        const auto side = [](QPoint p, QPoint q, QPoint r) {
            return std::int64_t{q.x() - p.x()} * (r.y() - p.y()) - std::int64_t{q.y() - p.y()} * (r.x() - p.x());
        };
        const auto sign = [](std::int64_t value) { return (value > 0) - (value < 0); };
        return sign(side(a, b, c)) * sign(side(a, b, d)) < 0 && sign(side(c, d, a)) * sign(side(c, d, b)) < 0;
    };
    const auto leadersCross = [&cross](const std::array<QPoint, 3> &a, const std::array<QPoint, 3> &b) {
        for (std::size_t i = 0; i < 2; ++i)
            for (std::size_t j = 0; j < 2; ++j)
                if (cross(a[i], a[i + 1], b[j], b[j + 1]))
                    return true;
        return false;
    };
    std::stable_sort(leaders.begin(), leaders.end(), [&](const auto *a, const auto *b) { return angle(a) < angle(b); });
    // Neighbours far out on long, nearly parallel leaders may cross by a pixel's rounding where
    // their bends stand a few pixels apart: they bend at one point then too. Only bends that close
    // are shared (leaders in columns may cross further apart, which a shared bend would not mend),
    // each measured where the arrangement put it; the last and the first are neighbours across six
    // o'clock.
    std::vector<QPoint> arranged;
    arranged.reserve(leaders.size());
    for (const auto *leader : leaders)
        arranged.push_back((*leader)[1]);
    const auto share = [&](std::size_t from, std::size_t to) {
        const int apart = (arranged[to] - arranged[from]).manhattanLength();
        if (apart <= 3 || (apart <= 8 && leadersCross(*leaders[from], *leaders[to])))
            (*leaders[to])[1] = (*leaders[from])[1];
    };
    if (leaders.size() > 2)
        share(leaders.size() - 1, 0);
    for (std::size_t i = 1; i < leaders.size(); ++i)
        share(i - 1, i);
}

// Where a gene's name stands inside its band, centred on the middle of its stretch, when the
// band holds it with a little room round it: straight, or round a ring turned to run along the
// band, read from left to right (straight down at three o'clock, straight up at nine), never
// upside down. A hatched band keeps its name outside: the hatch would run through it.
struct InsidePlace {
    QRect Rect;
    double Turn = 0;
};

// The bounds of a caption of the size turned by the degrees.
QSize TurnedBounds(QSize size, double degrees)
{
    const QSizeF bounds = QTransform().rotate(degrees).mapRect(QRectF(QPointF(0, 0), QSizeF(size))).size();
    return QSize(static_cast<int>(std::ceil(bounds.width() - 1e-9)), static_cast<int>(std::ceil(bounds.height() - 1e-9)));
}

std::optional<InsidePlace> InsideBand(const MapGeometry &g, const GeneLabel &gene)
{
    if (gene.Pattern == 2 || gene.Text.contains(QLatin1Char('\n')))
        return std::nullopt;
    std::vector<GeneShape> shapes;
    for (const GeneFields &piece : PiecesOf(g, FieldsOf(gene)))
        shapes.push_back(MakeGeneShape(g, piece));
    const auto holds = [&shapes](QPoint point) {
        return std::any_of(shapes.begin(), shapes.end(), [point](const GeneShape &shape) { return ShapeHolds(shape, point); });
    };
    const std::int64_t middle = MiddleOf(g, gene);
    const QPoint centre = g.Linear ? LinePoint(g, middle, LevelOffset(gene.Level)) : RingPoint(g, middle, LevelOffset(gene.Level));
    const QSize size = CaptionSize(gene.Font, gene.Text);
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(centre);
    const QRect room = rect.adjusted(-2, -1, 2, 1);
    // The corners, the middles of the edges, and the point nearest the ring's centre, where the
    // band's inner edge bends in.
    const QPoint nearest(std::clamp(g.CenterX, room.left(), room.right()), std::clamp(g.CenterY, room.top(), room.bottom()));
    const QPoint points[] = {room.topLeft(), room.topRight(), room.bottomLeft(), room.bottomRight(), QPoint(room.center().x(), room.top()),
                             QPoint(room.center().x(), room.bottom()), QPoint(room.left(), room.center().y()),
                             QPoint(room.right(), room.center().y()), nearest};
    if (std::all_of(std::begin(points), std::end(points), holds))
        return InsidePlace{rect, 0};
    if (g.Linear)
        return std::nullopt;
    // Along the band: turned a quarter from the ray through the middle, the other way on the
    // lower half of the turn, so that it never reads upside down.
    double turn = double(PositionToAngle(g, middle)) * 180 / std::numbers::pi + 90;
    turn -= 180 * std::ceil((turn - 90) / 180);
    if (std::abs(turn) < 5)
        return std::nullopt;
    const QPointF half(size.width() / 2.0 + 2, size.height() / 2.0 + 1);
    const QTransform turning = QTransform().translate(centre.x(), centre.y()).rotate(turn);
    const auto turned = [&turning](double dx, double dy) { return turning.map(QPointF(dx, dy)); };
    // The turned room's corners, where it reaches furthest out, and the middles of its edges,
    // where its inner edge comes nearest the ring's centre.
    const QPointF turnedPoints[] = {turned(-half.x(), -half.y()), turned(half.x(), -half.y()), turned(half.x(), half.y()),
                                    turned(-half.x(), half.y()),  turned(0, -half.y()),        turned(0, half.y()),
                                    turned(-half.x(), 0),         turned(half.x(), 0)};
    if (!std::all_of(std::begin(turnedPoints), std::end(turnedPoints), [&](const QPointF &point) { return holds(NearestPixel(point)); }))
        return std::nullopt;
    QRect turnedRect(QPoint(0, 0), TurnedBounds(size, turn));
    turnedRect.moveCenter(centre);
    return InsidePlace{turnedRect, turn};
}

// The pieces of every leader and connector drawn on the map, and whose they are.
std::vector<std::pair<QLine, const LabelBox *>> LeaderPieces(const SceneLabels &labels)
{
    std::vector<std::pair<QLine, const LabelBox *>> pieces;
    const auto add = [&pieces](const auto &points, const LabelBox &owner) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i] != points[i + 1])
                pieces.emplace_back(QLine(points[i], points[i + 1]), &owner);
    };
    for (const GeneLabel &gene : labels.Genes)
        if (!gene.Hidden && gene.Leader.front() != gene.Leader.back())
            add(gene.Leader, gene);
    for (const SiteLabel &site : labels.Sites)
        if (!site.Hidden)
            add(site.Leader, site);
    for (const McsLabel &mcs : labels.Mcs)
        if (!mcs.Hidden)
            add(mcs.Connector, mcs);
    return pieces;
}

// Whether a straight piece runs into a rectangle.
bool Meets(const QLine &piece, const QRect &rect)
{
    const QRectF area(rect);
    if (area.contains(piece.p1()) || area.contains(piece.p2()))
        return true;
    const QLineF line(piece);
    const QLineF edges[] = {QLineF(area.topLeft(), area.topRight()), QLineF(area.topRight(), area.bottomRight()),
                            QLineF(area.bottomRight(), area.bottomLeft()), QLineF(area.bottomLeft(), area.topLeft())};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF &edge) { return line.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
}

// Gene names stand inside their bands where they fit and no leader runs through them; the rest,
// and every site's and box's, are arranged outside.
void ArrangeLabels(LayoutView &view);

// Whether an outline reaches into a polygon: a corner of either inside the other, or an edge of
// one through an edge of the other.
bool ShapeMeets(const GeneShape &shape, const QPolygonF &room)
{
    // Most outlines stand well away: their bounds tell, before any polygon is made of them.
    const QRectF reach = room.boundingRect();
    QPolygonF outline;
    if (shape.IsRectangle) {
        const QRectF box(QPointF(shape.Box.left, shape.Box.top), QPointF(shape.Box.right - 1, shape.Box.bottom - 1));
        if (!box.intersects(reach))
            return false;
        outline = QPolygonF(box);
    } else {
        if (shape.Points.empty())
            return false;
        const auto [left, right] = std::minmax_element(shape.Points.begin(), shape.Points.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        const auto [top, bottom] = std::minmax_element(shape.Points.begin(), shape.Points.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        if (right->x() < reach.left() || left->x() > reach.right() || bottom->y() < reach.top() || top->y() > reach.bottom())
            return false;
        outline.reserve(static_cast<qsizetype>(shape.Points.size()));
        for (const QPoint &point : shape.Points)
            outline << QPointF(point);
    }
    if (std::any_of(outline.begin(), outline.end(), [&room](const QPointF &point) { return room.containsPoint(point, Qt::OddEvenFill); }))
        return true;
    if (std::any_of(room.begin(), room.end(), [&](const QPointF &corner) { return outline.containsPoint(corner, Qt::OddEvenFill); }))
        return true;
    for (qsizetype k = 0; k < outline.size(); ++k) {
        const QLineF edge(outline[k], outline[(k + 1) % outline.size()]);
        for (qsizetype side = 0; side < room.size(); ++side)
            if (edge.intersects(QLineF(room[side], room[(side + 1) % room.size()]), nullptr) == QLineF::BoundedIntersection)
                return true;
    }
    return false;
}

// Whether two stretches of the map share a base: a stretch whose end stands before its start runs
// through the origin (on the line, to the line's end and on from its start).
bool StretchesMeet(const MapGeometry &g, const GeneLabel &a, const GeneLabel &b)
{
    struct Stretches {
        std::array<std::pair<std::int64_t, std::int64_t>, 2> Pieces;
        std::size_t Count = 1;
    };
    const auto onPlasmid = [&g](std::int64_t position) { return position >= 0 && position <= g.Length; };
    const auto stretchesOf = [&](const GeneLabel &gene) {
        Stretches stretches;
        if (g.Linear) {
            // Along the line, the pieces the gene is drawn in.
            const GenePieces pieces = PiecesOf(g, FieldsOf(gene));
            stretches.Count = pieces.Count;
            for (std::size_t i = 0; i < pieces.Count; ++i)
                stretches.Pieces[i] = {std::min(pieces.Pieces[i].Start, pieces.Pieces[i].End), std::max(pieces.Pieces[i].Start, pieces.Pieces[i].End)};
        } else if (gene.Start == gene.End) {
            // Round the ring a gene from a position to itself goes all the way round.
            stretches.Pieces[0] = {0, g.Length};
        } else if (gene.Start < gene.End) {
            stretches.Pieces[0] = {gene.Start, gene.End};
        } else {
            stretches.Pieces[0] = {gene.Start, g.Length};
            stretches.Pieces[1] = {0, gene.End};
            stretches.Count = 2;
        }
        return stretches;
    };
    // Round the ring a position off the plasmid goes round again: such a gene is outlined.
    if (!g.Linear && !(onPlasmid(a.Start) && onPlasmid(a.End) && onPlasmid(b.Start) && onPlasmid(b.End)))
        return true;
    const Stretches first = stretchesOf(a);
    const Stretches second = stretchesOf(b);
    for (std::size_t i = 0; i < first.Count; ++i)
        for (std::size_t j = 0; j < second.Count; ++j)
            if (first.Pieces[i].first <= second.Pieces[j].second && second.Pieces[j].first <= first.Pieces[i].second)
                return true;
    return false;
}

// Whether the later gene's band or arrow reaches into the cell of the name inside the gene's band
// (its corners, turned with the name): only one beside it on the map and as far out from the ring
// can, and its outline is made for those alone.
bool BandMeets(const MapGeometry &g, GeneShapeCache &shapes, const GeneLabel &gene, const GeneLabel &later, const QPolygonF &cell)
{
    // An arrow's head reaches out twice its band's thickness.
    const auto reach = [&g](const GeneLabel &band) {
        const std::int64_t offset = LevelOffset(band.Level);
        const std::int64_t width = 2 * std::int64_t{GeneThickness(g, band.Thick)};
        return std::pair{offset - width, offset + width};
    };
    const auto [low, high] = reach(gene);
    const auto [laterLow, laterHigh] = reach(later);
    if (laterHigh < low || high < laterLow || !StretchesMeet(g, gene, later))
        return false;
    const GenePieces pieces = PiecesOf(g, FieldsOf(later));
    return std::any_of(pieces.begin(), pieces.end(), [&](const GeneFields &piece) { return ShapeMeets(shapes.ShapeOf(g, piece), cell); });
}

// Where a name inside its band sets its letters: its cell turned with it, less two pixels round
// its edge (the letters' side bearings, the room above small letters), where the corner of a band
// beside the name's own may reach without meeting a letter.
QPolygonF NameCell(const GeneLabel &gene, const InsidePlace &inside)
{
    const QSize size = CaptionSize(gene.Font, gene.Text);
    const QPointF half(size.width() / 2.0 - std::min(2.0, size.width() / 4.0), size.height() / 2.0 - std::min(2.0, size.height() / 4.0));
    const QPointF centre = QRectF(inside.Rect).center();
    const QTransform turning = QTransform().translate(centre.x(), centre.y()).rotate(inside.Turn);
    return turning.map(QPolygonF(QRectF(-half, half)));
}

// A name taken out of its band stands straight, its rectangle its caption's again.
void StandOutside(GeneLabel &gene)
{
    if (gene.Inside && gene.Turn != 0)
        gene.Rect.setSize(CaptionSize(gene.Font, gene.Text));
    gene.Inside = false;
    gene.Turn = 0;
}

void ArrangeInsideAndOut(LayoutView &view)
{
    const MapGeometry &g = view.Map;
    // Every name is checked against every leader: on a map of thousands of objects, where no
    // name is read inside a band anyway, all stand outside.
    constexpr std::size_t MostObjectsForInside = 2000;
    const bool roomy = view.Labels.Genes.size() + view.Labels.Sites.size() + view.Labels.Mcs.size() <= MostObjectsForInside;
    // In drawing order, each clear of the names placed inside before it.
    std::vector<QRect> taken;
    // The outlines of the bands drawn after a name, made once for every name they might cover.
    GeneShapeCache laterShapes;
    std::vector<GeneLabel> &genes = view.Labels.Genes;
    for (std::size_t i = 0; i < genes.size(); ++i) {
        GeneLabel &gene = genes[i];
        gene.Inside = false;
        gene.Turn = 0;
        if (!roomy || gene.Hidden || gene.MovedByHand)
            continue;
        const std::optional<InsidePlace> inside = InsideBand(g, gene);
        if (!inside
            || std::any_of(taken.begin(), taken.end(), [&](const QRect &other) { return other.intersects(inside->Rect.adjusted(-2, -1, 2, 1)); }))
            continue;
        // A band drawn later over part of the name would leave it on two fills, read on neither
        // (a gene's band is drawn when its label is hidden too).
        const QPolygonF cell = NameCell(gene, *inside);
        if (std::any_of(genes.begin() + static_cast<std::ptrdiff_t>(i) + 1, genes.end(),
                        [&](const GeneLabel &later) { return !later.OffMap && BandMeets(g, laterShapes, gene, later, cell); }))
            continue;
        gene.Rect = inside->Rect;
        gene.Turn = inside->Turn;
        gene.Inside = true;
        gene.Leader = {};
        taken.push_back(inside->Rect);
    }
    // A name a leader would run through goes outside, whose leader may meet another: a few
    // rounds settle it.
    for (int round = 0; round < 4; ++round) {
        ArrangeLabels(view);
        const auto pieces = LeaderPieces(view.Labels);
        bool moved = false;
        for (GeneLabel &gene : view.Labels.Genes) {
            if (!gene.Inside)
                continue;
            const bool crossed = std::any_of(pieces.begin(), pieces.end(), [&](const auto &piece) {
                return piece.second != &gene && Meets(piece.first, gene.Rect.adjusted(-1, -1, 1, 1));
            });
            if (crossed) {
                StandOutside(gene);
                moved = true;
            }
        }
        if (!moved)
            return;
    }
    for (GeneLabel &gene : view.Labels.Genes)
        StandOutside(gene);
    ArrangeLabels(view);
}

// Every gene and site label a person has not placed keeps apart from the others, from the boxes
// and from the labels a person placed: round the ring in the order of their objects, or in rows
// off the line, genes above it and sites below. Each gets a leader from its object.
void ArrangeLabels(LayoutView &view)
{
    const MapGeometry &g = view.Map;
    const std::int32_t outside = OutsideBands(g);
    const ToArrange what = Gather(view, outside);
    std::vector<QPoint> genePlaces;
    std::vector<QPoint> sitePlaces;
    std::vector<QPoint> boxPlaces;
    const QRect picture(QPoint(0, 0), view.Picture);
    const QPoint centre(g.CenterX, g.CenterY);
    LinePlaces line;
    if (g.Linear) {
        line = PlaceAlongLine(view, what, outside);
        view.Crowded = !line.OneRow;
        view.Tangled = line.InRows;
        view.CloseStairs = line.CloseStairs;
        genePlaces = std::move(line.Genes);
        sitePlaces = std::move(line.Sites);
        boxPlaces = std::move(line.Boxes);
    } else {
        view.CloseStairs = false;
        const RingRoom room{centre, g.Radius + outside, picture, what.Obstacles};
        const std::vector<LabelToArrange> labels = RingLabels(what);
        std::optional<std::vector<QPoint>> stacked = StackRoundRing(labels, room);
        view.Crowded = !stacked;
        view.Tangled = !stacked;
        std::vector<QPoint> places;
        if (stacked) {
            places = std::move(*stacked);
        } else {
            // Too many for one column a side: the boxes stand where they were placed, beyond the
            // bands, and the labels in columns round them.
            RingRoom crowded = room;
            for (McsLabel *box : what.Boxes) {
                // Where a box stands beyond the bands, not where an earlier arrangement put it.
                PlaceMcs(view, *box);
                crowded.Obstacles.push_back(box->Rect);
            }
            places = ArrangeInColumns(std::span(labels).first(what.Genes.size() + what.Sites.size()), crowded);
        }
        const auto genesEnd = places.begin() + static_cast<std::ptrdiff_t>(what.Genes.size());
        const auto sitesEnd = genesEnd + static_cast<std::ptrdiff_t>(what.Sites.size());
        genePlaces.assign(places.begin(), genesEnd);
        sitePlaces.assign(genesEnd, sitesEnd);
        boxPlaces.assign(sitesEnd, places.end());
    }
    // Round the ring a leader ends at its label's point nearest the centre; along the line, at
    // the point of the label's edge towards the line nearest its anchor.
    const auto leaderEnd = [&](const LabelBox &label, QPoint anchor) {
        if (!g.Linear)
            return NearestPixel(LeaderEnd(label.Rect, centre));
        const int x = std::clamp(anchor.x(), label.Rect.left(), label.Rect.right() + 1);
        return QPoint(x, label.Rect.top() < g.LineY ? label.Rect.bottom() + 1 : label.Rect.top());
    };
    // Where a leader off the line bends: straight above or below its anchor, where its side's
    // row of labels leans from.
    const auto lineBend = [&](QPoint anchor, bool above) {
        const std::optional<int> bend = above ? line.BendAbove : line.BendBelow;
        return bend ? QPoint(anchor.x(), *bend) : anchor;
    };
    for (std::size_t i = 0; i < what.Genes.size(); ++i) {
        GeneLabel &gene = *what.Genes[i];
        MoveTo(gene, genePlaces[i]);
        // From the band's edge out past the bands, then to the label.
        const bool below = g.Linear && line.GeneBelow[i];
        const QPoint edge = BandEdge(g, gene, !below);
        gene.Leader = {edge, g.Linear ? lineBend(edge, !below) : what.GeneLabels[i].Anchor, leaderEnd(gene, edge)};
    }
    for (std::size_t i = 0; i < what.Sites.size(); ++i) {
        SiteLabel &site = *what.Sites[i];
        MoveTo(site, sitePlaces[i]);
        // From the site on the ring (which may have moved in) or on the line out past the bands,
        // then to the label.
        const auto [ring, outer] = LeaderStart(g, site.Pos, false);
        site.Leader = {ring, g.Linear ? lineBend(ring, false) : what.SiteLabels[i].Anchor, leaderEnd(site, ring)};
    }
    // Boxes arranged among the labels get a bent connector; those left in place keep PlaceMcs's.
    for (std::size_t i = 0; i < boxPlaces.size(); ++i) {
        McsLabel &box = *what.Boxes[i];
        MoveTo(box, boxPlaces[i]);
        // From the bracket straight out past the bands, then to the box.
        const std::int32_t middle = MidPosition(g, box.Start, box.End);
        const QPoint bracket = g.Linear ? LinePoint(g, middle, g.McsOffset) : PointOnRing(g, g.McsOffset, PositionToAngle(g, middle));
        box.Connector = {bracket, g.Linear ? lineBend(bracket, true) : what.BoxLabels[i].Anchor, leaderEnd(box, bracket)};
    }
    if (!g.Linear) {
        std::vector<std::array<QPoint, 3> *> leaders;
        for (GeneLabel *gene : what.Genes)
            leaders.push_back(&gene->Leader);
        for (SiteLabel *site : what.Sites)
            leaders.push_back(&site->Leader);
        for (std::size_t i = 0; i < boxPlaces.size(); ++i)
            leaders.push_back(&what.Boxes[i]->Connector);
        ShareCloseBends(std::move(leaders), centre);
    }
}

// The right edge of the labels and boxes the layout arranged.
int RightmostArranged(const SceneLabels &labels)
{
    int right = std::numeric_limits<int>::min();
    ForEachLabel(labels, [&right](const LabelBox &label) {
        if (!label.Hidden && !label.MovedByHand)
            right = std::max(right, label.Rect.right());
    });
    return right;
}

// Where every label and box stands and what it was placed for, to place them all again from
// there for another radius.
class PlacesBefore {
public:
    explicit PlacesBefore(const SceneLabels &labels)
    {
        Keep(labels.Genes);
        Keep(labels.Sites);
        Keep(labels.Mcs);
    }
    void Restore(SceneLabels &labels) const
    {
        std::size_t at = 0;
        Put(labels.Genes, at);
        Put(labels.Sites, at);
        Put(labels.Mcs, at);
    }

private:
    template <typename Label>
    void Keep(const std::vector<Label> &labels)
    {
        for (const Label &label : labels)
            m_places.emplace_back(label.Rect.topLeft(), label.PlacedFor);
    }
    template <typename Label>
    void Put(std::vector<Label> &labels, std::size_t &at) const
    {
        for (Label &label : labels) {
            label.Rect.moveTo(m_places[at].first);
            label.PlacedFor = m_places[at++].second;
        }
    }

    std::vector<std::pair<QPoint, std::optional<LabelAnchor>>> m_places;
};

// Measures every label and places it and every box for the geometry as it is.
void PlaceObjects(LayoutView &view)
{
    // A name's lines are at most two dozen signs, and no wider than a quarter of the picture
    // where its text is large for it (a narrow printed figure's): names stand on both sides of
    // the ring.
    // Measured once for each font in turn: most labels share theirs.
    std::optional<std::pair<QFont, qsizetype>> measured;
    const auto widestLine = [&view, &measured](const QFont &font) {
        constexpr qsizetype Fewest = 12;
        constexpr qsizetype Most = 24;
        if (!measured || measured->first != font) {
            // A sign as wide as a name's on average: lower-case letters and a few digits.
            const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
            const int sign = std::max(1, QFontMetrics(font).horizontalAdvance(sample) / static_cast<int>(sample.size()));
            measured.emplace(font, std::clamp<qsizetype>(view.Picture.width() / 4 / sign, Fewest, Most));
        }
        return measured->second;
    };
    for (GeneLabel &gene : view.Labels.Genes) {
        gene.Text = view.Map.ArrangedLabels ? WrappedName(gene.Name, widestLine(gene.Font)) : gene.Name;
        const QSize caption = CaptionSize(gene.Font, gene.Text);
        if (gene.Inside && gene.Turn != 0) {
            // A name turned along its band keeps its middle there (labels locked, or no longer
            // arranged, leave it), its bounds the turned caption's.
            const QPoint middle = gene.Rect.center();
            gene.Rect.setSize(TurnedBounds(caption, gene.Turn));
            gene.Rect.moveCenter(middle);
        } else {
            gene.Rect.setSize(caption);
        }
        PlaceGene(view, gene);
    }
    for (SiteLabel &site : view.Labels.Sites) {
        site.Text = SiteCaption(site.Name, site.Pos, site.ShowPos);
        site.Rect.setSize(CaptionSize(site.Font, site.Text));
        PlaceSite(view, site);
    }
    for (McsLabel &mcs : view.Labels.Mcs)
        PlaceMcs(view, mcs);
}

} // namespace

void InitGeometry(MapGeometry &g, QSize picture, std::int32_t length)
{
    const int width = picture.width();
    const int height = picture.height();
    // Positions are divided by the length: a map has at least one base.
    g.Length = std::max(length, 1);
    g.McsOffset = 10;
    g.SizePercent = 66;
    g.Linear = false;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.Radius = ComputeRadius(g.SizePercent, width, height);
    g.LineLeft = 25;
    g.LineRight = Saturate32(std::int64_t{width} - 25);
    g.LineY = height / 2;
    g.PrevCenterX = g.CenterX;
    g.PrevCenterY = g.CenterY;
    g.PrevRadius = static_cast<float>(g.Radius);
    g.CircleRect = CircleRect(g);
}

void LayoutMap(LayoutView &view)
{
    MapGeometry &g = view.Map;
    const int width = view.Picture.width();
    const int height = view.Picture.height();
    if (!view.KeepPlaces) {
        if (g.Linear) {
            g.LineLeft = 25;
            g.LineRight = Saturate32(std::int64_t{width} - 25);
            g.LineY = height / 2;
            // Arranged labels stand above the line (genes' and boxes') and below it (sites'):
            // the line leaves each side room by its share of them, within the middle two fifths.
            if (g.ArrangedLabels && !view.Locked) {
                const auto shown = [](const auto &labels) {
                    return std::count_if(labels.begin(), labels.end(), [](const LabelBox &label) { return !label.Hidden; });
                };
                const double above = double(shown(view.Labels.Genes) + shown(view.Labels.Mcs));
                const double below = double(shown(view.Labels.Sites));
                if (above + below > 0)
                    g.LineY = static_cast<int>(std::lround(height * std::clamp(above / (above + below), 0.3, 0.7)));
            }
        } else {
            g.CenterX = width / 2;
            g.CenterY = height / 2;
        }
        g.Radius = ComputeRadius(g.SizePercent, width, height);
    }
    g.CircleRect = CircleRect(g);

    const bool arranged = g.ArrangedLabels && !view.Locked;
    std::optional<PlacesBefore> before;
    if (arranged && !g.Linear && !view.KeepPlaces)
        before.emplace(view.Labels);
    PlaceObjects(view);
    if (before) {
        const std::int32_t radius = RadiusForLabels(view);
        if (radius < g.Radius) {
            // The ring moves in to make room for the labels: everything is placed again, from
            // where it stood, for the smaller ring.
            before->Restore(view.Labels);
            g.Radius = radius;
            g.CircleRect = CircleRect(g);
            PlaceObjects(view);
        }
    }
    if (arranged) {
        ArrangeInsideAndOut(view);
        // Labels in a staircase start at their objects: a line ends short enough for the labels
        // of its right end to stay in the picture.
        for (int again = 0; g.Linear && !view.KeepPlaces && again < 3; ++again) {
            const std::int64_t overhang = std::int64_t{RightmostArranged(view.Labels)} + 1 - width;
            if (overhang <= 0 || g.LineRight - overhang <= g.LineLeft + 1)
                break;
            g.LineRight = Saturate32(g.LineRight - overhang);
            // Every object placed again for the shorter line, the hand-placed ones' leaders too.
            PlaceObjects(view);
            ArrangeInsideAndOut(view);
        }
    }

    g.PrevCenterX = g.CenterX;
    g.PrevCenterY = g.CenterY;
    g.PrevRadius = static_cast<float>(g.Radius);
}

void ShiftMap(MapGeometry &g, SceneLabels &labels, QPoint by)
{
    const int dx = by.x();
    const int dy = by.y();
    g.CenterX += dx;
    g.CenterY += dy;
    g.PrevCenterX += dx;
    g.PrevCenterY += dy;
    g.CircleRect = MapRect{g.CircleRect.left + dx, g.CircleRect.top + dy, g.CircleRect.right + dx, g.CircleRect.bottom + dy};
    g.LineLeft += dx;
    g.LineRight += dx;
    g.LineY += dy;
    const auto shift = [by](auto &points) {
        for (QPoint &point : points)
            point += by;
    };
    for (GeneLabel &gene : labels.Genes) {
        gene.Rect.translate(by);
        shift(gene.Leader);
    }
    for (SiteLabel &site : labels.Sites) {
        site.Rect.translate(by);
        shift(site.Leader);
    }
    for (McsLabel &mcs : labels.Mcs) {
        mcs.Rect.translate(by);
        shift(mcs.Connector);
    }
}

void PlaceGene(const LayoutView &view, GeneLabel &gene)
{
    if (view.Locked)
        return;
    gene.Leader = {};
    const MapGeometry &g = view.Map;
    const LabelAnchor anchor{gene.Start, gene.End, gene.Clockwise, g.Linear};
    const std::int64_t middle = MiddleOf(g, gene);
    if (g.Linear) {
        CentreOn(gene, LinePoint(g, middle, -40));
    } else {
        if (KeepsRelativePlace(view, gene, anchor))
            RescaleToRing(view, gene);
        else
            CentreOn(gene, RingPoint(g, middle, -40));
    }
    KeepInPicture(view, gene);
    gene.PlacedFor = anchor;
}

void PlaceSite(const LayoutView &view, SiteLabel &site)
{
    const MapGeometry &g = view.Map;
    // The leader leaves towards the side the label stood on before this placing.
    const auto [ring, outer] = LeaderStart(g, site.Pos, site.Rect.y() < g.LineY);
    QPoint centre;
    const LabelAnchor anchor{site.Pos, 0, 0, g.Linear};
    if (g.Linear) {
        if (KeepsPlace(view, site, anchor)) {
            centre = CentreOf(site);
        } else {
            centre = LinePoint(g, std::int64_t{site.Pos} + 10, 50);
            CentreOn(site, centre);
        }
    } else {
        const float theta = PositionToAngle(g, site.Pos);
        if (KeepsRelativePlace(view, site, anchor)) {
            RescaleToRing(view, site);
            centre = CentreOf(site);
        } else {
            // 50 pixels outside the ring and 3 degrees further on, clear of the leader.
            centre = PointOnRing(g, 50, theta + MapGeometry::AngleStep);
            CentreOn(site, centre);
        }
    }
    if (KeepInPicture(view, site))
        centre = CentreOf(site);
    site.Leader = {ring, outer, centre};
    site.PlacedFor = anchor;
}

void PlaceMcs(const LayoutView &view, McsLabel &mcs)
{
    const MapGeometry &g = view.Map;
    const std::int32_t middle = MidPosition(g, mcs.Start, mcs.End);
    QPoint ring;
    QPoint anchor;
    const LabelAnchor placedFor{mcs.Start, mcs.End, 0, g.Linear};
    if (g.Linear) {
        ring = LinePoint(g, middle, g.McsOffset);
        if (KeepsPlace(view, mcs, placedFor)) {
            anchor = CentreOf(mcs);
        } else {
            anchor = LinePoint(g, middle, Saturate32(std::int64_t{50} + mcs.Rect.height()));
            CentreOn(mcs, anchor);
        }
    } else {
        const float theta = PositionToAngle(g, middle);
        ring = PointOnRing(g, g.McsOffset, theta);
        if (KeepsRelativePlace(view, mcs, placedFor)) {
            RescaleToRing(view, mcs);
            anchor = CentreOf(mcs);
        } else {
            const float ray = theta + MapGeometry::AngleStep;
            anchor = PointOnRing(g, BoxOffset(g, mcs.Rect.size(), ray), ray);
            CentreOn(mcs, anchor);
        }
    }
    if (KeepInPicture(view, mcs))
        anchor = CentreOf(mcs);
    mcs.Connector = {ring, anchor, anchor};
    mcs.PlacedFor = placedFor;
}
