// The busy map the benchmarks draw and edit: 200 genes of every look, 200 sites, 50 MCS.
#pragma once

#include "model/Classes.h"

#include <QPlainTextEdit>
#include <QString>

#include <cstdint>

namespace busymap {

constexpr std::int32_t PlasmidLength = 10000;
constexpr int GeneCount = 200;
constexpr int SiteCount = 200;
constexpr int McsCount = 50;

// Gene i: every pattern, level, thickness and direction, short and long, some through the origin.
inline void ShapeGene(PGene &gene, int i)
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

inline void ShapeSite(PRst &site, int i)
{
    site.Name = QStringLiteral("Site%1").arg(i);
    site.Pos = i * 50;
}

inline void ShapeMcs(PMcs &mcs, int i)
{
    mcs.Name = QStringLiteral("MCS%1").arg(i);
    mcs.Start = i * 200;
    mcs.End = mcs.Start + 120;
    mcs.Memo->setPlainText(QStringLiteral("EcoRI\nBamHI\nHindIII"));
}

} // namespace busymap
