// The kinds of feature a map's genes were read as, and the choice of which are drawn.
#include "model/FeatureKinds.h"

#include <QHash>

std::vector<FeatureKind> FeatureKindsOf(const std::vector<GeneRecord> &genes)
{
    std::vector<FeatureKind> kinds;
    QHash<QString, std::size_t> found;
    for (const GeneRecord &gene : genes) {
        auto at = found.constFind(gene.FeatureKey);
        if (at == found.cend()) {
            at = found.insert(gene.FeatureKey, kinds.size());
            kinds.push_back(FeatureKind{gene.FeatureKey, 0, false});
        }
        FeatureKind &kind = kinds[*at];
        ++kind.Count;
        kind.Shown = kind.Shown || gene.ShowOnMap != 0;
    }
    return kinds;
}

std::vector<int> GenesToSwitch(const std::vector<GeneRecord> &genes, const std::vector<FeatureKind> &kinds,
                               const std::vector<bool> &shown)
{
    // Only the kinds whose box was changed: a kind of which a person hid one gene by hand keeps
    // it hidden while its box stays as it was.
    QHash<QString, bool> wanted;
    for (std::size_t i = 0; i < kinds.size() && i < shown.size(); ++i)
        if (shown[i] != kinds[i].Shown)
            wanted.insert(kinds[i].Key, shown[i]);
    std::vector<int> switched;
    for (std::size_t i = 0; i < genes.size(); ++i) {
        const auto want = wanted.constFind(genes[i].FeatureKey);
        if (want != wanted.cend() && (genes[i].ShowOnMap != 0) != *want)
            switched.push_back(static_cast<int>(i));
    }
    return switched;
}
