// Moving the genes of a map window when bases are inserted, splitting the genes that span the place.
#include "lists/Unit3.h"

#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/Operations.h"
#include "widgets/Listboxcb.h"

#include <cstddef>
#include <vector>

namespace {

// The genes of a list in list order, beside their ends as the stretch arithmetic takes them.
struct GeneStretches {
    std::vector<PGene *> Genes;
    std::vector<StretchEnds> Ends;
};

// An entry whose gene is gone carries nothing to move, so it takes no part.
GeneStretches CollectGenes(const TListBoxCB &list)
{
    GeneStretches collected;
    const auto count = static_cast<std::size_t>(list.GetCount());
    collected.Genes.reserve(count);
    collected.Ends.reserve(count);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (auto *gene = qobject_cast<PGene *>(list.GetObject(i))) {
            collected.Genes.push_back(gene);
            collected.Ends.push_back({gene->Start, gene->End});
        }
    }
    return collected;
}

} // namespace

void TForm3::ShiftGenes(std::int32_t P, std::int32_t L)
{
    if (!MapWindow)
        return;
    GeneStretches collected = CollectGenes(*GenLstBox);
    std::vector<PGene *> &genes = collected.Genes;
    std::vector<StretchEnds> &ends = collected.Ends;
    const std::vector<std::size_t> sources = ShiftStretches(ends, P, L, MapWindow->Plasmid->Length);

    // The arithmetic has run on the ends alone; the genes still hold their old ends, so each
    // piece is cut from its gene as the cut pass found it, in the order it found them.
    genes.reserve(ends.size());
    for (const std::size_t source : sources) {
        PGene *piece = genes[source]->SplitGene(P);
        MapWindow->HookGenePiece(*piece);
        GenLstBox->AddCBObjectSelected(piece->Name, piece);
        genes.push_back(piece);
    }
    for (std::size_t i = 0; i < genes.size(); ++i) {
        genes[i]->Start = ends[i].Start;
        genes[i]->End = ends[i].End;
    }
}

void TForm3::StretchGenes(std::int32_t P, std::int32_t L)
{
    if (!MapWindow)
        return;
    const std::int32_t N = MapWindow->Plasmid->Length;
    for (int i = GenLstBox->GetCount() - 1; i >= 0; --i) {
        if (auto *gene = qobject_cast<PGene *>(GenLstBox->GetObject(i))) {
            const PStretchResult moved = UpdateStretch(gene->Start, gene->End, P, L, N, false);
            gene->End = moved.End;
            gene->Start = moved.Start;
        }
    }
}
