// The map document's edits of its bases: the sequence, the plasmid's length and every object
// moved together, the enzymes' sites found again.
#include "model/MapDocument.h"

#include "model/GenBankImport.h"
#include "model/MapFile.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

using SiteKey = std::pair<QString, std::int32_t>;

SiteKey KeyOf(const SiteRecord &site) { return {site.Name, site.Pos}; }

std::vector<std::size_t> EveryIndex(std::size_t count)
{
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    return indices;
}

} // namespace

bool MapDocument::InsertSequence(std::int32_t P, const QByteArray &bases, InsertStyle style)
{
    const std::int64_t N = m_plasmid.Length;
    if (m_sequence.size() != N || bases.isEmpty() || N + bases.size() > SequenceLimit)
        return false;
    P = static_cast<std::int32_t>(std::clamp<std::int64_t>(P, 1, N + 1));
    const auto L = static_cast<std::int32_t>(bases.size());
    const MapData before = Data();
    // The cuts before the edit are found first, so that those after it follow from them.
    if (ShowsEnzymes())
        CutsOf(m_sequence, !m_plasmid.Linear);
    // Every position is moved on the plasmid's old length, before the bases are in.
    InsertBases(P, L, style);
    for (std::size_t i = 0; i < m_sites.size(); ++i) {
        SiteRecord site = m_sites[i];
        site.Pos = UpdateStretch(site.Pos, site.Pos, P, L, m_plasmid.Length, false).Start;
        Set(static_cast<int>(i), site);
    }
    for (std::size_t i = 0; i < m_mcs.size(); ++i) {
        McsRecord box = m_mcs[i];
        const PStretchResult moved = UpdateStretch(box.Start, box.End, P, L, m_plasmid.Length, false);
        box.Start = moved.Start;
        box.End = moved.End;
        Set(static_cast<int>(i), box);
    }
    SpliceBases(P - 1, 0, bases);
    FindEnzymesAfterEdit(before, EveryIndex(m_mcs.size()));
    return true;
}

bool MapDocument::DeleteSequence(BaseRun run)
{
    const std::int64_t N = m_plasmid.Length;
    if (m_sequence.size() != N || run.Count < 1 || run.Count >= N || run.First < 1 || run.First > N)
        return false;
    const std::int64_t last = std::int64_t{run.First} + run.Count - 1;
    if (m_plasmid.Linear && last > N)
        return false;
    const MapData before = Data();
    if (ShowsEnzymes())
        CutsOf(m_sequence, !m_plasmid.Linear);
    const auto n = static_cast<std::int32_t>(N);
    // From the last object down, so that taking one out leaves the indices still to visit.
    for (int i = Count(ObjectKind::Gene) - 1; i >= 0; --i) {
        GeneRecord gene = m_genes[static_cast<std::size_t>(i)];
        const std::optional<StretchEnds> left = StretchAfterDeletion({gene.Start, gene.End}, run, n);
        if (!left) {
            Remove(ObjectKind::Gene, i);
            continue;
        }
        gene.Start = left->Start;
        gene.End = left->End;
        Set(i, gene);
    }
    for (int i = Count(ObjectKind::Site) - 1; i >= 0; --i) {
        SiteRecord site = m_sites[static_cast<std::size_t>(i)];
        const std::optional<std::int32_t> pos = BaseAfterDeletion(site.Pos, run, n);
        if (!pos) {
            Remove(ObjectKind::Site, i);
            continue;
        }
        site.Pos = *pos;
        Set(i, site);
    }
    std::vector<std::size_t> boxWas = EveryIndex(m_mcs.size());
    for (int i = Count(ObjectKind::Mcs) - 1; i >= 0; --i) {
        McsRecord box = m_mcs[static_cast<std::size_t>(i)];
        const std::optional<StretchEnds> left = StretchAfterDeletion({box.Start, box.End}, run, n);
        if (!left) {
            Remove(ObjectKind::Mcs, i);
            boxWas.erase(boxWas.begin() + i);
            continue;
        }
        box.Start = left->Start;
        box.End = left->End;
        Set(i, box);
    }
    // A run through the origin is its tail up to the last base, then its head from the first.
    const std::int64_t tail = std::min<std::int64_t>(run.Count, N - run.First + 1);
    SpliceBases(run.First - 1, tail, {});
    if (tail < run.Count)
        SpliceBases(0, run.Count - tail, {});
    FindEnzymesAfterEdit(before, boxWas);
    return true;
}

std::vector<Cut> MapDocument::CutsOf(const QByteArray &bases, bool circular)
{
    // The search used last is kept longest: the bases before an edit are asked for again
    // once the bases after it are kept.
    const auto found = std::find_if(m_foundCuts.begin(), m_foundCuts.end(),
                                    [&](const FoundCuts &each) { return each.Circular == circular && each.Bases == bases; });
    if (found != m_foundCuts.end()) {
        std::rotate(found, found + 1, m_foundCuts.end());
        return m_foundCuts.back().Cuts;
    }
    KeepCuts(bases, circular, FindCuts(bases, circular, CommonEnzymes()));
    return m_foundCuts.back().Cuts;
}

void MapDocument::KeepCuts(const QByteArray &bases, bool circular, std::vector<Cut> cuts)
{
    constexpr std::size_t Kept = 2;
    if (m_foundCuts.size() == Kept)
        m_foundCuts.erase(m_foundCuts.begin());
    m_foundCuts.push_back({bases, circular, std::move(cuts)});
}

bool MapDocument::ShowsEnzymes() const
{
    return !m_sites.empty() || std::any_of(m_mcs.begin(), m_mcs.end(), [](const McsRecord &box) { return !box.Memo.isEmpty(); });
}

void MapDocument::SpliceBases(qsizetype at, qsizetype removed, const QByteArray &inserted)
{
    // The enzymes' cuts found on the bases before follow the splice: only those near it are
    // searched again.
    const bool circular = !m_plasmid.Linear;
    const auto searched = std::find_if(m_foundCuts.begin(), m_foundCuts.end(), [&](const FoundCuts &found) {
        return found.Circular == circular && found.Bases == m_sequence;
    });
    const std::optional<std::vector<Cut>> cutsBefore = searched == m_foundCuts.end() ? std::nullopt : std::optional(searched->Cuts);
    MapEdit edit;
    edit.What = MapEdit::Type::Plasmid;
    edit.PlasmidBefore = m_plasmid;
    edit.BasesAt = at;
    edit.SequenceBefore = m_sequence.mid(at, removed);
    edit.SequenceAfter = inserted;
    m_sequence.replace(at, removed, inserted);
    m_plasmid.Length = static_cast<std::int32_t>(m_sequence.size());
    edit.PlasmidAfter = m_plasmid;
    if (cutsBefore)
        KeepCuts(m_sequence, circular, CutsAfterEdit(*cutsBefore, m_sequence, circular, CommonEnzymes(), at, removed, inserted.size()));
    emit plasmidChanged();
    Tell(std::move(edit));
}

void MapDocument::FindEnzymesAfterEdit(const MapData &before, const std::vector<std::size_t> &boxWas)
{
    const EnzymesFoundAgain again =
        FindEnzymesAgain(before, Data(), boxWas, [this](const QByteArray &bases, bool circular) { return CutsOf(bases, circular); });
    std::set<SiteKey> wanted;
    for (const SiteRecord &site : again.Sites)
        wanted.insert(KeyOf(site));
    std::set<SiteKey> kept;
    for (int i = Count(ObjectKind::Site) - 1; i >= 0; --i) {
        const SiteRecord &site = m_sites[static_cast<std::size_t>(i)];
        if (wanted.count(KeyOf(site)) == 0)
            Remove(ObjectKind::Site, i);
        else
            kept.insert(KeyOf(site));
    }
    for (const SiteRecord &site : again.Sites)
        if (kept.count(KeyOf(site)) == 0)
            Add(site);
    for (std::size_t i = 0; i < m_mcs.size() && i < again.Memos.size(); ++i) {
        McsRecord box = m_mcs[i];
        box.Memo = again.Memos[i];
        Set(static_cast<int>(i), box);
    }
}
