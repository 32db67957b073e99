// Laying out a map window: the scene's layout run on the shapes of its label widgets.
#include "map/Layout.h"

#include "model/Classes.h"
#include "scene/LabelLayout.h"

#include <QWidget>

namespace {

// What every label shows, with the caption given (a box's is made from its fields).
LabelBox BoxOf(const MapLabel &label, const QString &caption)
{
    // The caption is passed in because a box's does not come from its label text; the rest is read
    // off the label as it stands. Of these fields ShowBox hands back only Rect and PlacedFor, so a
    // layout cannot change a label's font, hidden state or MovedByHand.
    return LabelBox{caption, label.font(), label.geometry(), label.isHidden(), label.MovedByHand, label.PlacedFor};
}

template <typename Label>
void ShowBox(const LabelBox &box, Label &label)
{
    if (label.geometry() != box.Rect)
        label.setGeometry(box.Rect);
    // Written even when the rectangle is unchanged: the next layout needs to know what the label
    // was last placed for, not only where it lies.
    label.PlacedFor = box.PlacedFor;
}

void ShowPlace(const GeneLabel &shape, PGene &gene)
{
    // The layout may break a long name into lines.
    if (gene.text() != shape.Text)
        gene.setText(shape.Text);
    gene.Inside = shape.Inside;
    gene.Turn = shape.Turn;
    ShowBox(shape, gene);
    gene.Leader = shape.Leader;
}

void ShowPlace(const SiteLabel &shape, PRst &site)
{
    ShowBox(shape, site);
    site.Leader = shape.Leader;
}

void ShowPlace(const McsLabel &shape, PMcs &mcs)
{
    ShowBox(shape, mcs);
    mcs.Connector = shape.Connector;
}

// Captions as the layout measured them: genes show their names and sites their captions again.
void ShowCaption(const LabelBox &shape, MapLabel &label)
{
    if (label.text() != shape.Text)
        label.setText(shape.Text);
}

// Reads the geometry as it is at the moment of the call, so LayoutMap asks for it only after the
// scene's layout has run.
QPoint CursorPoint(const MapView &view)
{
    return view.Map.Linear ? LinePoint(view.Map, view.CurPos, 0) : RingPoint(view.Map, view.CurPos, 0);
}

// A point at (100, 50) puts the panel at (97, 47), so it covers 97 to 103 across, three pixels
// either side. Widening to 64 bits before the subtraction keeps a coordinate near the bottom of
// the int range from overflowing.
void MoveCursorPanel(const MapView &view, QPoint point)
{
    // The panel is 7 x 7 pixels, so this centres it on the point.
    if (view.CurPanel)
        MoveToPlace(*view.CurPanel, std::int64_t{point.x()} - 3, std::int64_t{point.y()} - 3);
}

LayoutView LayoutOf(const MapView &view, SceneLabels &labels)
{
    return LayoutView{view.Map, PictureSize(view.Image), view.Locked, view.Proportional, labels, view.Title, view.KeepPlaces};
}

// New labels are then measured as if the last caption had been measured last: in its font.
void LeaveMeasuredAs(QFont &measured, const MapLabel &last)
{
    measured = last.font();
}

} // namespace

GeneLabel ShapeOf(const PGene &gene)
{
    GeneLabel shape;
    static_cast<LabelBox &>(shape) = BoxOf(gene, gene.text());
    shape.Name = gene.Name;
    shape.Start = gene.Start;
    shape.End = gene.End;
    shape.Level = gene.Level;
    shape.Pattern = gene.Pattern;
    shape.Sharp = gene.Sharp;
    shape.Clockwise = gene.Clockwise;
    shape.Thick = gene.Thick;
    shape.FillColor = gene.FillColor;
    shape.LineColor = gene.LineColor;
    shape.OffMap = gene.ShowOnMap == 0;
    shape.Inside = gene.Inside;
    shape.Turn = gene.Turn;
    shape.Leader = gene.Leader;
    return shape;
}

SiteLabel ShapeOf(const PRst &site)
{
    SiteLabel shape;
    static_cast<LabelBox &>(shape) = BoxOf(site, site.text());
    shape.Name = site.Name;
    shape.Pos = site.Pos;
    shape.ShowPos = site.ShowPos;
    shape.Ink = site.Ink();
    shape.Leader = site.Leader;
    return shape;
}

McsLabel ShapeOf(const PMcs &mcs)
{
    McsLabel shape;
    // Caption() rather than text(): a box's caption is made from its fields.
    static_cast<LabelBox &>(shape) = BoxOf(mcs, mcs.Caption());
    shape.Name = mcs.Name;
    shape.Start = mcs.Start;
    shape.End = mcs.End;
    shape.ShowPos = mcs.ShowPos;
    shape.Outlook = mcs.Outlook;
    shape.Memo = mcs.Memo();
    shape.LineColor = mcs.LineColor();
    shape.FillColor = mcs.FillColor();
    shape.TextColor = mcs.TextColor();
    shape.Connector = mcs.Connector;
    return shape;
}

// Shape i belongs to object i of the same list. LayoutMap pairs them by index when it hands the
// places back, so no object may be skipped here, and the lists must hold no null pointers.
SceneLabels ShapesOf(const MapObjects &objects)
{
    SceneLabels labels;
    labels.Genes.reserve(objects.Genes.size());
    for (const PGene *gene : objects.Genes)
        labels.Genes.push_back(ShapeOf(*gene));
    labels.Sites.reserve(objects.Sites.size());
    for (const PRst *site : objects.Sites)
        labels.Sites.push_back(ShapeOf(*site));
    labels.Mcs.reserve(objects.Mcs.size());
    for (const PMcs *mcs : objects.Mcs)
        labels.Mcs.push_back(ShapeOf(*mcs));
    return labels;
}

void MoveToPlace(MapLabel &label, std::int64_t left, std::int64_t top)
{
    label.move(LabelCoordinate(left), LabelCoordinate(top));
}

void MoveToPlace(MapLabel &label, QPoint place)
{
    MoveToPlace(label, place.x(), place.y());
}

void MoveToPlace(QWidget &panel, std::int64_t left, std::int64_t top)
{
    panel.move(LabelCoordinate(left), LabelCoordinate(top));
}

// An image of 1600 x 1200 pixels at a device pixel ratio of 2 counts as 800 x 600.
QSize PictureSize(const QImage &image)
{
    return image.deviceIndependentSize().toSize();
}

void InitGeometry(MapView &view, std::int32_t length)
{
    ::InitGeometry(view.Map, PictureSize(view.Image), length);
    view.Locked = false;
    view.Proportional = true;
    // CursorPoint would not do here: CurPos still holds the previous map's position until the next
    // line.
    MoveCursorPanel(view, PointOnRing(view.Map, 0, -MapGeometry::Pi * 0.5f));
    view.CurPos = 0;
    view.OldPos = 0;
}

bool LayoutMap(MapView &view)
{
    SceneLabels labels = ShapesOf(view.Objects);
    LayoutView layout = LayoutOf(view, labels);
    ::LayoutMap(layout);
    MoveCursorPanel(view, CursorPoint(view));
    const MapObjects &objects = view.Objects;
    for (std::size_t i = 0; i < objects.Genes.size(); ++i) {
        ShowCaption(labels.Genes[i], *objects.Genes[i]);
        ShowPlace(labels.Genes[i], *objects.Genes[i]);
    }
    for (std::size_t i = 0; i < objects.Sites.size(); ++i) {
        ShowCaption(labels.Sites[i], *objects.Sites[i]);
        ShowPlace(labels.Sites[i], *objects.Sites[i]);
    }
    for (std::size_t i = 0; i < objects.Mcs.size(); ++i)
        ShowPlace(labels.Mcs[i], *objects.Mcs[i]);
    if (!objects.Sites.empty())
        LeaveMeasuredAs(view.MeasuredFont, *objects.Sites.back());
    else if (!objects.Genes.empty())
        LeaveMeasuredAs(view.MeasuredFont, *objects.Genes.back());
    return layout.Crowded;
}

QString SiteCaption(const PRst &site)
{
    return SiteCaption(site.Name, site.Pos, site.ShowPos);
}

void PlaceGene(const MapView &view, PGene &gene)
{
    // The scene's view needs a label list, but only the one shape is placed, so an empty list
    // serves. The LayoutView argument selects the scene's PlaceGene, not this function again.
    // Unlike LayoutMap, this hands back no caption, only the box and the leader.
    SceneLabels none;
    GeneLabel shape = ShapeOf(gene);
    PlaceGene(LayoutOf(view, none), shape);
    ShowPlace(shape, gene);
}

void PlaceSite(const MapView &view, PRst &site)
{
    SceneLabels none;
    SiteLabel shape = ShapeOf(site);
    PlaceSite(LayoutOf(view, none), shape);
    ShowPlace(shape, site);
}

void PlaceMcs(const MapView &view, PMcs &mcs)
{
    SceneLabels none;
    McsLabel shape = ShapeOf(mcs);
    PlaceMcs(LayoutOf(view, none), shape);
    ShowPlace(shape, mcs);
}
