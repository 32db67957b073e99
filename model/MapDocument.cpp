// The map document: its records and the calls that change them.
#include "model/MapDocument.h"

#include "model/Operations.h"

#include <limits>

namespace {

// A label laid out in another map means nothing here; one a person placed keeps its place.
template <typename Record>
Record CopiedForAnotherMap(Record record)
{
    if (!record.Label.MovedByHand)
        record.Label = LabelPlace{};
    return record;
}

} // namespace

MapDocument::MapDocument(QObject *parent) : QObject(parent) {}

int MapDocument::Count(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Gene: return static_cast<int>(m_genes.size());
    case ObjectKind::Site: return static_cast<int>(m_sites.size());
    case ObjectKind::Mcs: return static_cast<int>(m_mcs.size());
    }
    return 0;
}

MapData MapDocument::Data() const
{
    return MapData{m_plasmid, m_genes, m_sites, m_mcs, m_windowSize, m_sequence, m_unknown};
}

bool MapDocument::Load(const MapData &map)
{
    if (map.Plasmid.Length < 1)
        return false;
    for (const ObjectKind kind : {ObjectKind::Mcs, ObjectKind::Site, ObjectKind::Gene})
        while (Count(kind) > 0)
            Remove(kind, Count(kind) - 1);
    SetPlasmid(map.Plasmid);
    m_windowSize = map.WindowSize;
    m_sequence = map.Sequence;
    m_unknown = map.Unknown;
    for (const GeneRecord &gene : map.Genes)
        Add(gene);
    for (const SiteRecord &site : map.Sites)
        Add(site);
    for (const McsRecord &mcs : map.Mcs)
        Add(mcs);
    return true;
}

bool MapDocument::SetPlasmid(const PlasmidRecord &plasmid)
{
    if (plasmid.Length < 1)
        return false;
    if (plasmid == m_plasmid)
        return true;
    // Bases of another length no longer describe the map.
    if (plasmid.Length != m_plasmid.Length)
        m_sequence.clear();
    m_plasmid = plasmid;
    emit plasmidChanged();
    return true;
}

template <typename Record>
int MapDocument::Append(std::vector<Record> &list, ObjectKind kind, const Record &record)
{
    list.push_back(record);
    const int index = static_cast<int>(list.size()) - 1;
    emit objectAdded(kind, index);
    return index;
}

template <typename Record>
void MapDocument::Replace(std::vector<Record> &list, ObjectKind kind, int index, const Record &record)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    Record &held = list[static_cast<std::size_t>(index)];
    if (held == record)
        return;
    held = record;
    emit objectChanged(kind, index);
}

int MapDocument::Add(const GeneRecord &gene) { return Append(m_genes, ObjectKind::Gene, gene); }
int MapDocument::Add(const SiteRecord &site) { return Append(m_sites, ObjectKind::Site, site); }
int MapDocument::Add(const McsRecord &mcs) { return Append(m_mcs, ObjectKind::Mcs, mcs); }

void MapDocument::Set(int index, const GeneRecord &gene) { Replace(m_genes, ObjectKind::Gene, index, gene); }
void MapDocument::Set(int index, const SiteRecord &site) { Replace(m_sites, ObjectKind::Site, index, site); }
void MapDocument::Set(int index, const McsRecord &mcs) { Replace(m_mcs, ObjectKind::Mcs, index, mcs); }

void MapDocument::Remove(ObjectKind kind, int index)
{
    if (index < 0 || index >= Count(kind))
        return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    switch (kind) {
    case ObjectKind::Gene: m_genes.erase(m_genes.begin() + at); break;
    case ObjectKind::Site: m_sites.erase(m_sites.begin() + at); break;
    case ObjectKind::Mcs: m_mcs.erase(m_mcs.begin() + at); break;
    }
    emit objectRemoved(kind, index);
}

LabelPlace *MapDocument::LabelOf(ObjectKind kind, int index)
{
    if (index < 0 || index >= Count(kind))
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    switch (kind) {
    case ObjectKind::Gene: return &m_genes[at].Label;
    case ObjectKind::Site: return &m_sites[at].Label;
    case ObjectKind::Mcs: return &m_mcs[at].Label;
    }
    return nullptr;
}

void MapDocument::MoveLabel(ObjectKind kind, int index, QPoint pos, bool byHand)
{
    LabelPlace *label = LabelOf(kind, index);
    if (!label)
        return;
    const LabelPlace moved{pos, label->MovedByHand || byHand};
    if (moved == *label)
        return;
    *label = moved;
    emit objectChanged(kind, index);
}

void MapDocument::InsertBases(std::int32_t P, std::int32_t L, InsertStyle style)
{
    const std::size_t before = m_genes.size();
    std::vector<bool> moved(before, false);
    if (style == InsertStyle::Append) {
        for (std::size_t i = before; i-- > 0;) {
            GeneRecord &gene = m_genes[i];
            const PStretchResult grown = UpdateStretch(gene.Start, gene.End, P, L, m_plasmid.Length, false);
            moved[i] = grown.Start != gene.Start || grown.End != gene.End;
            gene.Start = grown.Start;
            gene.End = grown.End;
        }
    } else {
        std::vector<StretchEnds> ends;
        ends.reserve(before);
        for (const GeneRecord &gene : m_genes)
            ends.push_back({gene.Start, gene.End});
        const std::vector<std::size_t> sources = ShiftStretches(ends, P, L, m_plasmid.Length);
        // Each piece is a copy of the gene it was cut from, as that gene was before the cut.
        for (const std::size_t source : sources) {
            GeneRecord piece = m_genes[source];
            piece.Label = LabelPlace{piece.Label.Pos, false};
            m_genes.push_back(piece);
        }
        for (std::size_t i = 0; i < m_genes.size(); ++i) {
            GeneRecord &gene = m_genes[i];
            if (i < before)
                moved[i] = gene.Start != ends[i].Start || gene.End != ends[i].End;
            gene.Start = ends[i].Start;
            gene.End = ends[i].End;
        }
    }
    for (std::size_t i = 0; i < before; ++i)
        if (moved[i])
            emit objectChanged(ObjectKind::Gene, static_cast<int>(i));
    for (std::size_t i = before; i < m_genes.size(); ++i)
        emit objectAdded(ObjectKind::Gene, static_cast<int>(i));
}

void MapDocument::CopyObjectsFrom(const MapDocument &source)
{
    // Copying a document into itself would walk the lists it appends to.
    if (&source == this)
        return;
    for (const GeneRecord &gene : source.Genes())
        Add(CopiedForAnotherMap(gene));
    for (const SiteRecord &site : source.Sites())
        Add(CopiedForAnotherMap(site));
    for (const McsRecord &mcs : source.Mcs())
        Add(CopiedForAnotherMap(mcs));
}
