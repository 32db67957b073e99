// The values of one plasmid map as plain records: the plasmid, and its genes, sites and cloning
// sites with every value the inspector shows, their fonts and the places of their labels.
#pragma once

#include "model/ObjectKind.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>


// Where an object's label lies on the map picture and how it came there. A label at (10, 10)
// has never been placed: the layout gives it its place.
struct LabelPlace {
    QPoint Pos{10, 10};
    bool MovedByHand = false;

    friend bool operator==(const LabelPlace &, const LabelPlace &) = default;
};

// The object positions and the layout a label was placed for: a gene's or cloning site's ends
// and direction, a site's position; on the ring or on the line.
struct LabelAnchor {
    std::int32_t From = 0;
    std::int32_t To = 0;
    std::int32_t Turn = 0;
    bool Linear = false;

    friend bool operator==(const LabelAnchor &, const LabelAnchor &) = default;
};

struct PlasmidRecord {
    QString Name = QStringLiteral("Unnamed");
    std::int32_t Length = 10000;  // bases; at least 1
    bool Linear = false;
    std::uint8_t CursorUpdate = 0;
    bool ArrangeLabels = false;     // labels the layout keeps apart, round the ring or in rows off the line
    bool ShowScale = false;         // ticks with base numbers inside the ring, or a ruler under the line
    bool ShowSequence = false;      // the sequence panel beside the map, for a map that holds its bases
    QJsonObject Unknown;            // keys of a file this program does not know, written back as read

    friend bool operator==(const PlasmidRecord &, const PlasmidRecord &) = default;
};

struct GeneRecord {
    QString Name = QStringLiteral("Unnamed");
    std::int32_t Start = 0;
    std::int32_t End = 0;           // below Start: the gene runs through the origin
    std::int32_t Level = 1;         // 0 inside the ring, 1 on it, 2 outside
    std::int32_t Pattern = 0;       // fill pattern 0 to 2
    std::uint8_t Sharp = 1;
    std::uint8_t Clockwise = 1;
    std::int16_t Thick = 3;
    std::uint8_t ShowPos = 1;
    // Drawn on the map, band and label. A record's notes about itself (a conflict, an old
    // sequence) are kept but not drawn until a person asks for them.
    std::uint8_t ShowOnMap = 1;
    std::optional<QFont> Font;      // none: the map window's font
    LabelPlace Label;
    QString FeatureKey;             // the GenBank feature it came from (CDS, promoter...); empty when drawn by hand
    // Pattern 0 fills the shape with FillColor; pattern 1 fills it with LineColor; pattern 2 lays
    // a hatch in LineColor over FillColor. A fill without alpha lets the map show through.
    QColor FillColor{Qt::white};
    QColor LineColor{Qt::black};    // the outline
    QJsonObject Unknown;

    friend bool operator==(const GeneRecord &, const GeneRecord &) = default;
};

struct SiteRecord {
    QString Name = QStringLiteral("Unnamed");
    std::int32_t Pos = 0;
    std::uint8_t ShowPos = 1;       // the caption shows the position after the name
    std::optional<QFont> Font;
    LabelPlace Label;
    QColor Ink{Qt::black};          // the label's text and its leader
    QJsonObject Unknown;

    friend bool operator==(const SiteRecord &, const SiteRecord &) = default;
};

struct McsRecord {
    QString Name = QStringLiteral("Unnamed");
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t ShowPos = 0;
    std::uint8_t Border = 1;
    std::uint8_t Type = 0;          // 0 "MCS", 1 "Memo": stored and copied only
    std::uint8_t Outlook = 1;       // 0 flat, 1 bevelled
    std::uint8_t WordWrap = 0;
    std::optional<QFont> Font;
    LabelPlace Label;               // the box's top-left corner
    QSize BoxSize;                  // invalid: the size a new box takes for its caption
    QString Memo;
    QColor LineColor{Qt::black};    // the bracket, its connector and the box's border
    QColor FillColor{Qt::white};    // the box
    QColor TextColor{Qt::black};    // the caption and the memo
    QJsonObject Unknown;

    friend bool operator==(const McsRecord &, const McsRecord &) = default;
};

// The font a label takes when its record names none: the map window's own.
inline QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// A whole map as values: what a file holds of it.
// The ring a map's labels were last laid out round: labels a person placed keep their place
// relative to it when the map is opened again in a picture of another size.
struct LaidOutRing {
    QPoint Center;
    std::int32_t Radius = 0;
    // The picture they were laid out in, larger than its window where the map scrolled; invalid:
    // the window's.
    QSize Picture;

    friend bool operator==(const LaidOutRing &, const LaidOutRing &) = default;
};

struct MapData {
    PlasmidRecord Plasmid;
    std::vector<GeneRecord> Genes;
    std::vector<SiteRecord> Sites;
    std::vector<McsRecord> Mcs;
    QSize WindowSize;               // invalid: the size a new map window takes
    std::optional<LaidOutRing> Ring; // none: laid out afresh for the window
    QByteArray Sequence;            // the bases, upper case, when the map came from a sequence
    QJsonObject Unknown;

    friend bool operator==(const MapData &, const MapData &) = default;
};
