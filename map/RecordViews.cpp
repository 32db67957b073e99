// The map labels as views of the document's records.
#include "map/RecordViews.h"

#include "map/Layout.h"
#include "model/Classes.h"

#include "model/LabelText.h"
#include "model/LineMeasure.h"


namespace {

std::optional<QFont> OwnFont(const MapLabel &label)
{
    return label.OwnFont();
}

// A record without a font (an undo may take one away) gives the label the map window's font
// again; a record's font that is the one the label shows already leaves the label as it is.
void ShowFont(MapLabel &label, const std::optional<QFont> &font)
{
    if (font && label.font() != *font)
        label.SetOwnFont(font);
    else if (!font)
        label.SetOwnFont(std::nullopt);
}

// The position is the widget's current one, so a label read in mid-drag gives the place it has
// reached.
LabelPlace PlaceOf(const MapLabel &label, bool movedByHand)
{
    return LabelPlace{label.pos(), movedByHand};
}

} // namespace

GeneRecord RecordOf(const PGene &gene)
{
    GeneRecord record;
    record.Name = gene.Name;
    record.Start = gene.Start;
    record.End = gene.End;
    record.Level = gene.Level;
    record.Pattern = gene.Pattern;
    record.Sharp = gene.Sharp;
    record.Clockwise = gene.Clockwise;
    record.Thick = gene.Thick;
    record.ShowPos = gene.ShowPos;
    record.ShowOnMap = gene.ShowOnMap;
    record.FillColor = gene.FillColor;
    record.LineColor = gene.LineColor;
    record.Font = OwnFont(gene);
    record.Label = PlaceOf(gene, gene.MovedByHand);
    return record;
}

SiteRecord RecordOf(const PRst &site)
{
    SiteRecord record;
    record.Name = site.Name;
    record.Pos = site.Pos;
    record.ShowPos = site.ShowPos;
    record.Ink = site.Ink();
    record.Font = OwnFont(site);
    record.Label = PlaceOf(site, site.MovedByHand);
    return record;
}

// Label and BoxSize together hold the box's whole geometry, which the layout cannot work out from
// a caption as it can for a gene or site.
McsRecord RecordOf(const PMcs &mcs)
{
    McsRecord record;
    record.Name = mcs.Name;
    record.Start = mcs.Start;
    record.End = mcs.End;
    record.ShowPos = mcs.ShowPos;
    record.Border = mcs.Border;
    record.Type = mcs.Type;
    record.Outlook = mcs.Outlook;
    record.WordWrap = mcs.WordWrap;
    record.Font = OwnFont(mcs);
    record.Label = PlaceOf(mcs, mcs.MovedByHand);
    record.BoxSize = mcs.size();
    record.Memo = mcs.Memo();
    record.LineColor = mcs.LineColor();
    record.FillColor = mcs.FillColor();
    record.TextColor = mcs.TextColor();
    return record;
}

void ShowRecord(PGene &gene, const GeneRecord &record)
{
    gene.Name = record.Name;
    gene.setText(record.Name);
    gene.Start = record.Start;
    gene.End = record.End;
    gene.Level = record.Level;
    gene.Pattern = record.Pattern;
    gene.Sharp = record.Sharp;
    gene.Clockwise = record.Clockwise;
    gene.Thick = record.Thick;
    gene.ShowPos = record.ShowPos;
    gene.ShowOnMap = record.ShowOnMap;
    gene.FillColor = record.FillColor;
    gene.LineColor = record.LineColor;
    ShowFont(gene, record.Font);
    gene.setVisible(record.ShowOnMap != 0);
    gene.MovedByHand = record.Label.MovedByHand;
}

// Unlike the gene's version this leaves the caption alone. It is built from the site's fields by
// SiteCaption, so the caller sets it once they are filled, as NewLabel does.
void ShowRecord(PRst &site, const SiteRecord &record)
{
    site.Name = record.Name;
    site.Pos = record.Pos;
    site.ShowPos = record.ShowPos;
    if (site.Ink() != record.Ink)
        site.SetInk(record.Ink);
    ShowFont(site, record.Font);
    site.MovedByHand = record.Label.MovedByHand;
}

void ShowRecord(PMcs &mcs, const McsRecord &record)
{
    mcs.Name = record.Name;
    mcs.Start = record.Start;
    mcs.End = record.End;
    // A default QSize is -1 by -1 and not valid, so a record without a size leaves the box as
    // large as it is; 0 by 0 counts as valid and is applied.
    if (record.BoxSize.isValid() && mcs.size() != record.BoxSize)
        mcs.resize(record.BoxSize);
    ShowFont(mcs, record.Font);
    mcs.SetShowPos(record.ShowPos);
    mcs.SetBorder(record.Border);
    mcs.SetWordWrap(record.WordWrap);
    mcs.Type = record.Type;
    mcs.SetOutlook(record.Outlook);
    // One differing colour is enough to set all three, since SetColors takes them together.
    if (mcs.LineColor() != record.LineColor || mcs.FillColor() != record.FillColor || mcs.TextColor() != record.TextColor)
        mcs.SetColors(record.LineColor, record.FillColor, record.TextColor);
    mcs.SetMemo(record.Memo);
    mcs.MovedByHand = record.Label.MovedByHand;
}

void MeasureInLastFont(const QFont &measured, MapLabel &label)
{
    // As the scene's layout measures captions, so that a new label keeps its size there.
    label.resize(CaptionSize(measured, label.text()));
}

void FitToCaption(QFont &measured, MapLabel &label)
{
    measured = label.font();
    MeasureInLastFont(measured, label);
}

namespace {

void MeasureNew(QFont &measured, MapLabel &label, bool ownFont)
{
    if (ownFont)
        FitToCaption(measured, label);
    else
        MeasureInLastFont(measured, label);
}

} // namespace

PGene &NewLabel(QObject &parent, const GeneRecord &record, QFont &measured)
{
    auto *gene = new PGene(&parent);
    ShowRecord(*gene, record);
    MeasureNew(measured, *gene, record.Font.has_value());
    gene->SetBorder(false);
    MoveToPlace(*gene, record.Label.Pos);
    return *gene;
}

PRst &NewLabel(QObject &parent, const SiteRecord &record, QFont &measured)
{
    auto *site = new PRst(&parent);
    ShowRecord(*site, record);
    site->setText(SiteCaption(*site));
    MoveToPlace(*site, record.Label.Pos);
    MeasureNew(measured, *site, record.Font.has_value());
    site->SetLook(PanelLook{false, Bevel::None, Bevel::None, false, false});
    return *site;
}

// Takes no measuring label, because a box gets its size from the record's BoxSize and not from its
// caption.
PMcs &NewLabel(QObject &parent, const McsRecord &record)
{
    auto *mcs = new PMcs(&parent);
    MoveToPlace(*mcs, record.Label.Pos);
    // A box counts its memo's rows as it comes, before its text arrives.
    mcs->CountRows();
    ShowRecord(*mcs, record);
    return *mcs;
}
