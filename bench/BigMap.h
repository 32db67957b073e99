// The 2,000-object map of the file and history benchmarks.
#pragma once

#include "model/MapRecords.h"

namespace {

// 1,000 genes, 800 sites and 200 cloning sites (or as many as asked) on a 10,000-base ring, with
// names, fonts on some and memos on the boxes, as a dense real map has them.
inline MapData BigMap(int genes = 1000, int sites = 800, int boxes = 200)
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("dense");
    map.Plasmid.Length = 10000;
    for (int i = 0; i < genes; ++i) {
        GeneRecord gene;
        gene.Name = QStringLiteral("gene%1").arg(i);
        gene.Start = (i * 97) % 10000;
        gene.End = (gene.Start + 150) % 10000;
        gene.Level = i % 3;
        gene.Pattern = i % 3;
        if (i % 10 == 0)
            gene.Font = QFont(QStringLiteral("DejaVu Sans"), 9);
        map.Genes.push_back(gene);
    }
    for (int i = 0; i < sites; ++i) {
        SiteRecord site;
        site.Name = QStringLiteral("Site%1I").arg(i);
        site.Pos = (i * 53) % 10000;
        map.Sites.push_back(site);
    }
    for (int i = 0; i < boxes; ++i) {
        McsRecord mcs;
        mcs.Name = QStringLiteral("MCS%1").arg(i);
        mcs.Start = (i * 211) % 10000;
        mcs.End = (mcs.Start + 60) % 10000;
        mcs.Memo = QStringLiteral("EcoRI\nBamHI\nHindIII");
        mcs.BoxSize = QSize(80, 60);
        map.Mcs.push_back(mcs);
    }
    return map;
}

} // namespace
