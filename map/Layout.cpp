// Laying out a map: its geometry for the image size, and the places of the object labels.
#include "map/Layout.h"

#include "map/LabelArrangement.h"
#include "map/Render.h"
#include "model/Classes.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// New labels start with Top 10, which marks them as never placed.
constexpr std::int32_t Unplaced = 10;


void CentreOn(QWidget &label, QPoint p)
{
    MoveToPlace(label, std::int64_t{p.x()} - label.width() / 2, std::int64_t{p.y()} - label.height() / 2);
}

QPoint CentreOf(const QWidget &label)
{
    return QPoint(Saturate32(std::int64_t{label.x()} + label.width() / 2),
                  Saturate32(std::int64_t{label.y()} + label.height() / 2));
}

// Whether a label keeps the place it has: it was placed before, for the object positions and
// layout it is laid out for now, or a person moved it there.
template <typename Label>
bool KeepsPlace(const MapView &view, const Label &label, const LabelAnchor &anchor)
{
    return view.Proportional && label.y() != Unplaced && (label.MovedByHand || label.PlacedFor == anchor);
}

// Whether a label keeps its place relative to the ring. A ring of radius 0 (an image
// with no height) has no places to scale from, so its labels are placed afresh.
template <typename Label>
bool KeepsRelativePlace(const MapView &view, const Label &label, const LabelAnchor &anchor)
{
    return KeepsPlace(view, label, anchor) && view.Map.PrevRadius > 0.0f;
}

// Moves a label that lies partly outside the picture to the nearest place inside it; a label
// larger than the picture is left where it is. Answers whether it moved.
bool KeepInPicture(const MapView &view, QWidget &label)
{
    const QRect picture(QPoint(0, 0), PictureSize(view.Image));
    if (label.width() > picture.width() || label.height() > picture.height())
        return false;
    const QPoint inside(std::clamp(label.x(), 0, picture.width() - label.width()),
                        std::clamp(label.y(), 0, picture.height() - label.height()));
    if (inside == label.pos())
        return false;
    label.move(inside);
    return true;
}

void RescaleToRing(const MapView &view, QWidget &label)
{
    const MapGeometry &g = view.Map;
    const float fx = static_cast<float>(std::int64_t{label.x()} - g.PrevCenterX) / g.PrevRadius;
    const float fy = static_cast<float>(std::int64_t{label.y()} - g.PrevCenterY) / g.PrevRadius;
    const float radius = static_cast<float>(g.Radius);
    MoveToPlace(label, RoundHalfUp(static_cast<float>(g.CenterX) + radius * fx),
              RoundHalfUp(static_cast<float>(g.CenterY) + radius * fy));
}

struct Caption {
    QFont font;
    QString text;

    friend bool operator==(const Caption &, const Caption &) = default;
    friend size_t qHash(const Caption &caption, size_t seed = 0)
    {
        return qHashMulti(seed, caption.font, caption.text);
    }
};

// Laying a caption out in its font is the dearest step of a layout, and captions seldom
// change between layouts: the size the measuring label gave a caption is kept. Every map
// window's measuring label is a plain hidden label beside the labels it measures, so the
// sizes hold for all of them.
QHash<Caption, QSize> &MeasuredSizes()
{
    static QHash<Caption, QSize> sizes;
    return sizes;
}

// Gives the label the size its caption takes in its font, as the measuring label finds it.
void Measure(QLabel &measure, QLabel &label)
{
    QHash<Caption, QSize> &sizes = MeasuredSizes();
    Caption caption{label.font(), label.text()};
    auto known = sizes.constFind(caption);
    if (known == sizes.cend()) {
        measure.setFont(caption.font);
        measure.setText(caption.text);
        measure.adjustSize();
        // Bounded, should the captions keep changing.
        if (sizes.size() >= 4096)
            sizes.clear();
        known = sizes.insert(std::move(caption), measure.size());
    }
    label.resize(*known);
}

// The measuring label ends up as if it had measured the last caption itself, since the
// window measures new labels in the font it was last given.
void LeaveMeasuredAs(QLabel &measure, const QLabel &last)
{
    measure.setFont(last.font());
    measure.setText(last.text());
    measure.resize(last.size());
}

QPoint CursorPoint(const MapView &view)
{
    return view.Map.Linear ? LinePoint(view.Map, view.CurPos, 0) : RingPoint(view.Map, view.CurPos, 0);
}

void MoveCursorPanel(const MapView &view, QPoint point)
{
    // The panel is 7 x 7 pixels, so this centres it on the point.
    if (view.CurPanel)
        MoveToPlace(*view.CurPanel, std::int64_t{point.x()} - 3, std::int64_t{point.y()} - 3);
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
std::int64_t MiddleOf(const MapGeometry &g, const PGene &gene)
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
    std::vector<PGene *> Genes;
    std::vector<PRst *> Sites;
    std::vector<LabelToArrange> GeneLabels;
    std::vector<LabelToArrange> SiteLabels;
    std::vector<QRect> Obstacles; // the boxes, the labels a person placed, the title under the line
};

ToArrange Gather(const MapView &view, std::int32_t outside)
{
    const MapGeometry &g = view.Map;
    ToArrange what;
    // The label of the object at the position, anchored on the line or outside the ring.
    const auto labelAt = [&g, outside](const QWidget &label, std::int64_t position) {
        if (g.Linear)
            return LabelToArrange{label.size(), LinePoint(g, position, 0), ExactLinePoint(g, position, 0)};
        const QPointF exact = ExactPointOnRing(g, outside, PositionToAngle(g, position));
        return LabelToArrange{label.size(), NearestPixel(exact), exact};
    };
    for (const PMcs *mcs : view.Objects.Mcs)
        what.Obstacles.push_back(mcs->geometry());
    // Under the line stands the title, which the rows of labels keep clear of.
    if (g.Linear && !view.Title.isEmpty())
        what.Obstacles.push_back(TitleArea(g, view.Title));
    for (PGene *gene : view.Objects.Genes) {
        if (gene->isHidden())
            continue;
        if (gene->MovedByHand) {
            what.Obstacles.push_back(gene->geometry());
            continue;
        }
        const std::int64_t middle = MiddleOf(g, *gene);
        what.Genes.push_back(gene);
        what.GeneLabels.push_back(labelAt(*gene, middle));
    }
    for (PRst *site : view.Objects.Sites) {
        if (site->isHidden())
            continue;
        if (site->MovedByHand) {
            what.Obstacles.push_back(site->geometry());
            continue;
        }
        what.Sites.push_back(site);
        what.SiteLabels.push_back(labelAt(*site, site->Pos));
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
std::int32_t RadiusForLabels(const MapView &view)
{
    const MapGeometry &g = view.Map;
    const std::int32_t outside = OutsideBands(g);
    const ToArrange what = Gather(view, outside);
    const RingRoom room{QPoint(g.CenterX, g.CenterY), g.Radius + outside, QRect(QPoint(0, 0), PictureSize(view.Image)),
                        what.Obstacles};
    return RoomyRadius(RingLabels(what), room, g.Radius / 4 + outside) - outside;
}

// Every gene and site label a person has not placed keeps apart from the others, from the boxes
// and from the labels a person placed: round the ring in the order of their objects, or in rows
// off the line, genes above it and sites below. Each gets a leader from its object.
void ArrangeLabels(const MapView &view)
{
    const MapGeometry &g = view.Map;
    const std::int32_t outside = OutsideBands(g);
    const ToArrange what = Gather(view, outside);
    std::vector<QPoint> genePlaces;
    std::vector<QPoint> sitePlaces;
    const QRect picture(QPoint(0, 0), PictureSize(view.Image));
    if (g.Linear) {
        genePlaces = ArrangeAlongLine(what.GeneLabels, g.LineY, outside, true, picture, what.Obstacles);
        sitePlaces = ArrangeAlongLine(what.SiteLabels, g.LineY, outside, false, picture, what.Obstacles);
    } else {
        const RingRoom room{QPoint(g.CenterX, g.CenterY), g.Radius + outside, picture, what.Obstacles};
        const std::vector<QPoint> places = ArrangeRoundRing(RingLabels(what), room);
        genePlaces.assign(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(what.Genes.size()));
        sitePlaces.assign(places.begin() + static_cast<std::ptrdiff_t>(what.Genes.size()), places.end());
    }
    for (std::size_t i = 0; i < what.Genes.size(); ++i) {
        MoveToPlace(*what.Genes[i], genePlaces[i]);
        what.Genes[i]->Leader = {what.GeneLabels[i].Anchor, CentreOf(*what.Genes[i])};
    }
    for (std::size_t i = 0; i < what.Sites.size(); ++i) {
        PRst &site = *what.Sites[i];
        MoveToPlace(site, sitePlaces[i]);
        // From the site on the ring (which may have moved in) or on the line, out to the label
        // below it.
        const auto [ring, outer] = LeaderStart(g, site.Pos, false);
        site.Leader = {ring, outer, QPoint()};
        site.CenterLeaderOnLabel();
    }
}

// Where every label and box stands and what it was placed for, to place them all again from
// there for another radius.
class PlacesBefore {
public:
    explicit PlacesBefore(const MapView &view)
    {
        Keep(view.Objects.Genes);
        Keep(view.Objects.Sites);
        Keep(view.Objects.Mcs);
    }
    void Restore(const MapView &view) const
    {
        std::size_t at = 0;
        Put(view.Objects.Genes, at);
        Put(view.Objects.Sites, at);
        Put(view.Objects.Mcs, at);
    }

private:
    template <typename Label>
    void Keep(const std::vector<Label *> &labels)
    {
        for (const Label *label : labels)
            m_places.emplace_back(label->pos(), label->PlacedFor);
    }
    template <typename Label>
    void Put(const std::vector<Label *> &labels, std::size_t &at) const
    {
        for (Label *label : labels) {
            label->move(m_places[at].first);
            label->PlacedFor = m_places[at++].second;
        }
    }

    std::vector<std::pair<QPoint, std::optional<LabelAnchor>>> m_places;
};

} // namespace

int LabelCoordinate(std::int64_t value)
{
    // Widgets add their size to their position in int; labels of positions far off the map
    // stay within a range where that cannot overflow.
    constexpr std::int64_t LabelLimit = 1 << 24;
    return static_cast<int>(std::clamp(value, -LabelLimit, LabelLimit));
}

void MoveToPlace(QWidget &label, std::int64_t left, std::int64_t top)
{
    label.move(LabelCoordinate(left), LabelCoordinate(top));
}

void MoveToPlace(QWidget &label, QPoint place)
{
    MoveToPlace(label, place.x(), place.y());
}

QSize PictureSize(const QImage &image)
{
    return image.deviceIndependentSize().toSize();
}

void InitGeometry(MapView &view, std::int32_t length)
{
    MapGeometry &g = view.Map;
    const QSize size = PictureSize(view.Image);
    const int width = size.width();
    const int height = size.height();
    // Positions are divided by the length: a map has at least one base.
    g.Length = std::max(length, 1);
    g.McsOffset = 10;
    g.SizePercent = 66;
    g.Linear = false;
    view.Locked = false;
    view.Proportional = true;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.Radius = ComputeRadius(g.SizePercent, width, height);
    g.LineLeft = 25;
    g.LineRight = Saturate32(std::int64_t{width} - 25);
    g.LineY = height / 2;
    g.PrevCenterX = g.CenterX;
    g.PrevCenterY = g.CenterY;
    g.PrevRadius = static_cast<float>(g.Radius);
    MoveCursorPanel(view, PointOnRing(g, 0, -MapGeometry::Pi * 0.5f));
    g.CircleRect = CircleRect(g);
    view.CurPos = 0;
    view.OldPos = 0;
}

namespace {

// Measures every label and places it and every box for the geometry as it is.
void PlaceObjects(MapView &view)
{
    const QLabel *lastMeasured = nullptr;
    for (PGene *gene : view.Objects.Genes) {
        gene->setText(gene->Name);
        Measure(view.Label1, *gene);
        lastMeasured = gene;
        PlaceGene(view, *gene);
    }
    for (PRst *site : view.Objects.Sites) {
        site->setText(SiteCaption(*site));
        Measure(view.Label1, *site);
        lastMeasured = site;
        PlaceSite(view, *site);
    }
    if (lastMeasured)
        LeaveMeasuredAs(view.Label1, *lastMeasured);
    for (PMcs *mcs : view.Objects.Mcs) {
        // The panel's own caption lies hidden under its parts; it names the box.
        mcs->setAccessibleName(mcs->Name);
        PlaceMcs(view, *mcs);
    }
}

} // namespace

void LayoutMap(MapView &view)
{
    MapGeometry &g = view.Map;
    const QSize size = PictureSize(view.Image);
    const int width = size.width();
    const int height = size.height();
    if (g.Linear) {
        g.LineLeft = 25;
        g.LineRight = Saturate32(std::int64_t{width} - 25);
        g.LineY = height / 2;
    } else {
        g.CenterX = width / 2;
        g.CenterY = height / 2;
    }
    g.Radius = ComputeRadius(g.SizePercent, width, height);
    MoveCursorPanel(view, CursorPoint(view));
    g.CircleRect = CircleRect(g);

    const bool arranged = g.ArrangedLabels && !view.Locked;
    std::optional<PlacesBefore> before;
    if (arranged && !g.Linear)
        before.emplace(view);
    PlaceObjects(view);
    if (before) {
        const std::int32_t radius = RadiusForLabels(view);
        if (radius < g.Radius) {
            // The ring moves in to make room for the labels: everything is placed again, from
            // where it stood, for the smaller ring.
            before->Restore(view);
            g.Radius = radius;
            g.CircleRect = CircleRect(g);
            MoveCursorPanel(view, CursorPoint(view));
            PlaceObjects(view);
        }
    }
    if (arranged)
        ArrangeLabels(view);

    g.PrevCenterX = g.CenterX;
    g.PrevCenterY = g.CenterY;
    g.PrevRadius = static_cast<float>(g.Radius);
}

QString SiteCaption(const PRst &site)
{
    return site.ShowPos ? site.Name + QLatin1Char(' ') + QString::number(site.Pos) : site.Name;
}

void PlaceGene(const MapView &view, PGene &gene)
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

void PlaceSite(const MapView &view, PRst &site)
{
    const MapGeometry &g = view.Map;
    // The leader leaves towards the side the label stood on before this placing.
    const auto [ring, outer] = LeaderStart(g, site.Pos, site.y() < g.LineY);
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

void PlaceMcs(const MapView &view, PMcs &mcs)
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
            anchor = LinePoint(g, middle, Saturate32(std::int64_t{50} + mcs.height()));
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
            anchor = PointOnRing(g, BoxOffset(g, mcs.size(), ray), ray);
            CentreOn(mcs, anchor);
        }
    }
    if (KeepInPicture(view, mcs))
        anchor = CentreOf(mcs);
    mcs.Connector = {ring, anchor};
    mcs.PlacedFor = placedFor;
}
