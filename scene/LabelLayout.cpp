// Laying out a map: its geometry for the picture's size, and the places of its labels and boxes.
#include "scene/LabelLayout.h"

#include "scene/Scale.h"

#include "scene/LabelArrangement.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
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
    std::vector<LabelToArrange> GeneLabels;
    std::vector<LabelToArrange> SiteLabels;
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
    for (const McsLabel &mcs : view.Labels.Mcs)
        what.Obstacles.push_back(mcs.Rect);
    for (GeneLabel &gene : view.Labels.Genes) {
        if (gene.Hidden)
            continue;
        if (gene.MovedByHand) {
            what.Obstacles.push_back(gene.Rect);
            continue;
        }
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

// The labels to arrange round the ring, genes first, in one order.
std::vector<LabelToArrange> RingLabels(const ToArrange &what)
{
    std::vector<LabelToArrange> labels = what.GeneLabels;
    labels.insert(labels.end(), what.SiteLabels.begin(), what.SiteLabels.end());
    return labels;
}

// The ring's radius at which the picture holds every arranged label, clear of the boxes and
// hand-placed labels where they stand for the ring as it is: the radius as it is when it does,
// else a smaller one, down to a quarter of it.
std::int32_t RadiusForLabels(LayoutView &view)
{
    const MapGeometry &g = view.Map;
    const std::int32_t outside = OutsideBands(g);
    const ToArrange what = Gather(view, outside);
    const RingRoom room{QPoint(g.CenterX, g.CenterY), g.Radius + outside, QRect(QPoint(0, 0), view.Picture),
                        what.Obstacles};
    return RoomyRadius(RingLabels(what), room, g.Radius / 4 + outside) - outside;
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
    const QRect picture(QPoint(0, 0), view.Picture);
    if (g.Linear) {
        genePlaces = ArrangeAlongLine(what.GeneLabels, g.LineY, outside, true, picture, what.Obstacles);
        // Below the line, the ruler comes first.
        const std::int32_t below = std::max(outside, RulerDepth(g) + 2);
        sitePlaces = ArrangeAlongLine(what.SiteLabels, g.LineY, below, false, picture, what.Obstacles);
    } else {
        const RingRoom room{QPoint(g.CenterX, g.CenterY), g.Radius + outside, picture, what.Obstacles};
        const std::vector<QPoint> places = ArrangeRoundRing(RingLabels(what), room);
        genePlaces.assign(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(what.Genes.size()));
        sitePlaces.assign(places.begin() + static_cast<std::ptrdiff_t>(what.Genes.size()), places.end());
    }
    for (std::size_t i = 0; i < what.Genes.size(); ++i) {
        MoveTo(*what.Genes[i], genePlaces[i]);
        what.Genes[i]->Leader = {what.GeneLabels[i].Anchor, CentreOf(*what.Genes[i])};
    }
    for (std::size_t i = 0; i < what.Sites.size(); ++i) {
        SiteLabel &site = *what.Sites[i];
        MoveTo(site, sitePlaces[i]);
        // From the site on the ring (which may have moved in) or on the line, out to the label
        // below it.
        const auto [ring, outer] = LeaderStart(g, site.Pos, false);
        site.Leader = {ring, outer, QPoint()};
        CenterLeaderOnLabel(site);
    }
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
    for (GeneLabel &gene : view.Labels.Genes) {
        gene.Text = gene.Name;
        gene.Rect.setSize(CaptionSize(gene.Font, gene.Text));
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
    if (arranged)
        ArrangeLabels(view);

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

void CenterLeaderOnLabel(SiteLabel &site)
{
    site.Leader[2] = QPoint(site.Rect.x() + site.Rect.width() / 2, site.Rect.y() + site.Rect.height() / 2);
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
    mcs.Connector = {ring, anchor};
    mcs.PlacedFor = placedFor;
}
