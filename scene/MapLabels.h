// The labels of a map as plain shapes: what each gene, site and cloning site shows on the picture
// (its caption, font, colours, rectangle and leader) with no window behind it.
#pragma once

#include "model/LabelText.h"
#include "model/MapRecords.h"
#include "scene/GeneShape.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What every label has: its caption in its font, where it lies and how it came there.
struct LabelBox {
    QString Text;
    QFont Font;
    QRect Rect;                // on the map picture
    bool Hidden = false;       // listed but not shown (a gene without a stretch)
    // A person moved the label: it keeps its place (relative to the ring) when its object moves.
    bool MovedByHand = false;
    // What the layout last placed the label for; once its object has moved or the map has
    // changed between ring and line, a label not moved by hand is placed afresh.
    std::optional<LabelAnchor> PlacedFor;
    // The object a person picked, drawn highlighted on the screen (never in a figure).
    bool Selected = false;
};

// A gene: a band or arrow along the map, and its name.
struct GeneLabel : LabelBox {
    QString Name;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Level = 1;
    std::int32_t Pattern = 0;
    std::uint8_t Sharp = 1;
    std::uint8_t Clockwise = 1;
    std::int16_t Thick = 3;
    QColor FillColor{Qt::white};
    QColor LineColor{Qt::black};
    bool OffMap = false; // listed but not drawn at all, band or label (its label is hidden too)
    bool Inside = false; // the name stands inside the band, in an ink that reads on its fill
    // Degrees clockwise by which a name inside a band round the ring is turned to run along it
    // (0: straight); its rectangle is then the turned name's bounds, centred on its middle.
    double Turn = 0;
    // From the band out past the bands and on to the label, when the layout arranged the label
    // away from it; else the ends are the same point and nothing is drawn.
    std::array<QPoint, 3> Leader;
};

// A restriction site: its caption with a leader from its position on the map.
struct SiteLabel : LabelBox {
    QString Name;
    std::int32_t Pos = 0;
    std::uint8_t ShowPos = 1;
    QColor Ink{Qt::black};         // the caption's text and the leader
    std::array<QPoint, 3> Leader;  // map point, outer point, label
};

// A multiple cloning site: a bracket over its stretch tied to a box with a caption and a memo.
struct McsLabel : LabelBox {
    QString Name;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t ShowPos = 0;
    std::uint8_t Outlook = 1;
    QString Memo;
    QColor LineColor{Qt::black};
    QColor FillColor{Qt::white};
    QColor TextColor{Qt::black};
    // The bracket's point, where the line bends (the box's anchor again when it runs straight),
    // the box's anchor.
    std::array<QPoint, 3> Connector;
};

// The labels of one map, each kind in list order, which is also drawing order.
struct SceneLabels {
    std::vector<GeneLabel> Genes;
    std::vector<SiteLabel> Sites;
    std::vector<McsLabel> Mcs;
};

// Calls visit with every gene's, site's and box's label as a LabelBox, in drawing order.
template <typename Visit>
void ForEachLabel(const SceneLabels &labels, Visit visit)
{
    for (const GeneLabel &gene : labels.Genes)
        visit(static_cast<const LabelBox &>(gene));
    for (const SiteLabel &site : labels.Sites)
        visit(static_cast<const LabelBox &>(site));
    for (const McsLabel &mcs : labels.Mcs)
        visit(static_cast<const LabelBox &>(mcs));
}

// A label coordinate held within +-2^24, where rectangle arithmetic cannot overflow.
int LabelCoordinate(std::int64_t value);
QPoint LabelCorner(QPoint place);

// The shapes of a record's label, unplaced: caption, font, size and colours, at the record's
// place. The layout places them.
GeneLabel LabelOf(const GeneRecord &record);
SiteLabel LabelOf(const SiteRecord &record);
McsLabel LabelOf(const McsRecord &record);
SceneLabels LabelsOf(const MapData &map);

// What a gene's outline is made from.
GeneFields FieldsOf(const GeneLabel &gene);
