// The busy map the benchmarks draw and edit: 200 genes of every look, 200 sites, 50 MCS.
#pragma once

#include "model/Classes.h"
#include "model/MapDocument.h"

#include <QPlainTextEdit>
#include <QString>

#include <cstdint>

namespace busymap {

constexpr std::int32_t PlasmidLength = 10000;
constexpr int GeneCount = 200;
constexpr int SiteCount = 200;
constexpr int McsCount = 50;

// Gene i: every pattern, level, thickness and direction, short and long, some through the origin.
// Shapes a gene's label or its record in a document alike.
template <typename Gene>
inline void ShapeGene(Gene &gene, int i)
{
    gene.Name = QStringLiteral("gene%1").arg(i);
    gene.Start = (i * 4999) % PlasmidLength;
    const std::int32_t span = i % 5 == 0 ? 4000 : 150 + (i * 37) % 900;
    gene.End = (gene.Start + span) % PlasmidLength;
    gene.Pattern = i % 3;
    gene.Level = (i / 3) % 3;
    gene.Thick = static_cast<std::int16_t>((i / 9) % 4);
    gene.Sharp = i % 7 != 0;
    gene.Clockwise = i % 2;
}

template <typename Site>
inline void ShapeSite(Site &site, int i)
{
    site.Name = QStringLiteral("Site%1").arg(i);
    // Past the first 200, each round of sites stands a little further on.
    site.Pos = (i * 50 + (i / 200) * 13) % PlasmidLength;
}

inline const QString McsMemo = QStringLiteral("EcoRI\nBamHI\nHindIII");

inline void ShapeMcsEnds(auto &mcs, int i)
{
    mcs.Name = QStringLiteral("MCS%1").arg(i);
    mcs.Start = (i * 200 + (i / 50) * 37) % PlasmidLength;
    mcs.End = mcs.Start + 120;
}

inline void ShapeMcs(PMcs &mcs, int i)
{
    ShapeMcsEnds(mcs, i);
    mcs.SetMemo(McsMemo);
}

inline void ShapeMcs(McsRecord &mcs, int i)
{
    ShapeMcsEnds(mcs, i);
    mcs.Memo = McsMemo;
}

// The busy map in a map window's document, whose objects the window's commands made.
inline void ShapeDocument(MapDocument &document)
{
    for (int i = 0; i < document.Count(ObjectKind::Gene); ++i) {
        GeneRecord gene = document.Genes()[static_cast<std::size_t>(i)];
        ShapeGene(gene, i);
        document.Set(i, gene);
    }
    for (int i = 0; i < document.Count(ObjectKind::Site); ++i) {
        SiteRecord site = document.Sites()[static_cast<std::size_t>(i)];
        ShapeSite(site, i);
        document.Set(i, site);
    }
    for (int i = 0; i < document.Count(ObjectKind::Mcs); ++i) {
        McsRecord mcs = document.Mcs()[static_cast<std::size_t>(i)];
        ShapeMcs(mcs, i);
        document.Set(i, mcs);
    }
}

} // namespace busymap
