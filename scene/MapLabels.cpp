// The labels of a map as plain shapes, made from the document's records.
#include "scene/MapLabels.h"
#include "model/LineMeasure.h"


#include <algorithm>
#include <utility>

namespace {

QFont FontOf(const std::optional<QFont> &own)
{
    return own ? *own : FormFont();
}

void Show(LabelBox &label, const QString &text, const std::optional<QFont> &font, const LabelPlace &place)
{
    label.Text = text;
    label.Font = FontOf(font);
    label.Rect = QRect(LabelCorner(place.Pos), CaptionSize(label.Font, text));
    label.MovedByHand = place.MovedByHand;
}

} // namespace

int LabelCoordinate(std::int64_t value)
{
    // Rectangles add their size to their corner in int; labels of positions far off the map stay
    // within a range where that cannot overflow.
    constexpr std::int64_t LabelLimit = 1 << 24;
    return static_cast<int>(std::clamp(value, -LabelLimit, LabelLimit));
}

QPoint LabelCorner(QPoint place)
{
    return QPoint(LabelCoordinate(place.x()), LabelCoordinate(place.y()));
}

GeneLabel LabelOf(const GeneRecord &record)
{
    GeneLabel gene;
    Show(gene, record.Name, record.Font, record.Label);
    gene.Name = record.Name;
    gene.Start = record.Start;
    gene.End = record.End;
    gene.Level = record.Level;
    gene.Pattern = record.Pattern;
    gene.Sharp = record.Sharp;
    gene.Clockwise = record.Clockwise;
    gene.Thick = record.Thick;
    gene.FillColor = record.FillColor;
    gene.LineColor = record.LineColor;
    gene.OffMap = record.ShowOnMap == 0;
    gene.Hidden = gene.Hidden || gene.OffMap;
    return gene;
}

SiteLabel LabelOf(const SiteRecord &record)
{
    SiteLabel site;
    Show(site, SiteCaption(record.Name, record.Pos, record.ShowPos), record.Font, record.Label);
    site.Name = record.Name;
    site.Pos = record.Pos;
    site.ShowPos = record.ShowPos;
    site.Ink = record.Ink;
    return site;
}

McsLabel LabelOf(const McsRecord &record)
{
    McsLabel mcs;
    Show(mcs, McsCaption(record.Name, record.Start, record.End, record.ShowPos), record.Font, record.Label);
    // A box is as large as its record says, not as its caption.
    mcs.Rect.setSize(record.BoxSize.isValid() ? record.BoxSize : DefaultBoxSize());
    mcs.Name = record.Name;
    mcs.Start = record.Start;
    mcs.End = record.End;
    mcs.ShowPos = record.ShowPos;
    mcs.Outlook = record.Outlook;
    mcs.Memo = record.Memo;
    mcs.LineColor = record.LineColor;
    mcs.FillColor = record.FillColor;
    mcs.TextColor = record.TextColor;
    return mcs;
}

SceneLabels LabelsOf(const MapData &map)
{
    SceneLabels labels;
    labels.Genes.reserve(map.Genes.size());
    for (const GeneRecord &gene : map.Genes)
        labels.Genes.push_back(LabelOf(gene));
    labels.Sites.reserve(map.Sites.size());
    for (const SiteRecord &site : map.Sites)
        labels.Sites.push_back(LabelOf(site));
    labels.Mcs.reserve(map.Mcs.size());
    for (const McsRecord &mcs : map.Mcs)
        labels.Mcs.push_back(LabelOf(mcs));
    return labels;
}

GeneFields FieldsOf(const GeneLabel &gene)
{
    return GeneFields{gene.Start, gene.End, gene.Level, gene.Thick, gene.Sharp != 0, gene.Clockwise};
}
