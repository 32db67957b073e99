// The map document: its records and the calls that change them.
#include "model/MapDocument.h"

#include "model/Operations.h"

#include <algorithm>
#include <limits>

namespace {

// A label laid out in another map means nothing here; one a person placed keeps its place.
template <typename Record>
Record CopiedForAnotherMap(Record record)
{
    // Asks only how the label came to its place, the flag MoveLabel keeps. A label the layout
    // placed goes back to the default LabelPlace, so the receiving map can lay it out itself. The
    // record came in by value, so the source document's own label is untouched.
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
    case ObjectKind::Plasmid: break;
    }
    return 0;
}

std::vector<ObjectId> &MapDocument::IdsOf(ObjectKind kind)
{
    return const_cast<std::vector<ObjectId> &>(std::as_const(*this).IdsOf(kind));
}

const std::vector<ObjectId> &MapDocument::IdsOf(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Gene: return m_geneIds;
    case ObjectKind::Site: return m_siteIds;
    case ObjectKind::Mcs:
    case ObjectKind::Plasmid: break;
    }
    return m_mcsIds;
}

ObjectId MapDocument::IdAt(ObjectKind kind, int index) const
{
    if (kind == ObjectKind::Plasmid || index < 0 || index >= Count(kind))
        return NoObject;
    return IdsOf(kind)[static_cast<std::size_t>(index)];
}

int MapDocument::IndexOf(ObjectKind kind, ObjectId id) const
{
    if (kind == ObjectKind::Plasmid || id == NoObject)
        return -1;
    const std::vector<ObjectId> &ids = IdsOf(kind);
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

MapData MapDocument::Data() const
{
    return MapData{m_plasmid, m_genes, m_sites, m_mcs, m_windowSize, m_ring, m_sequence, m_unknown};
}

bool MapDocument::Load(const MapData &map)
{
    if (map.Plasmid.Length < 1)
        return false;
    const bool wasLoading = m_loading;
    m_loading = true;
    for (const ObjectKind kind : {ObjectKind::Mcs, ObjectKind::Site, ObjectKind::Gene})
        while (Count(kind) > 0)
            Remove(kind, Count(kind) - 1);
    // The views learn of the bases with the plasmid they belong to.
    const bool onlyBasesDiffer = map.Plasmid == m_plasmid && map.Sequence != m_sequence;
    m_sequence = map.Sequence;
    SetPlasmid(map.Plasmid);
    if (onlyBasesDiffer)
        emit plasmidChanged();
    m_windowSize = map.WindowSize;
    m_ring = map.Ring;
    m_unknown = map.Unknown;
    for (const GeneRecord &gene : map.Genes)
        Add(gene);
    for (const SiteRecord &site : map.Sites)
        Add(site);
    for (const McsRecord &mcs : map.Mcs)
        Add(mcs);
    m_loading = wasLoading;
    return true;
}

bool MapDocument::SetPlasmid(const PlasmidRecord &plasmid)
{
    if (plasmid.Length < 1)
        return false;
    if (plasmid == m_plasmid)
        return true;
    MapEdit edit;
    edit.What = MapEdit::Type::Plasmid;
    edit.PlasmidBefore = m_plasmid;
    edit.SequenceBefore = m_sequence;
    // Bases of another length no longer describe the map.
    if (plasmid.Length != m_plasmid.Length && !m_loading)
        m_sequence.clear();
    m_plasmid = plasmid;
    edit.PlasmidAfter = m_plasmid;
    edit.SequenceAfter = m_sequence;
    emit plasmidChanged();
    Tell(std::move(edit));
    return true;
}

template <typename Record>
int MapDocument::Append(std::vector<Record> &list, ObjectKind kind, const Record &record)
{
    list.push_back(record);
    IdsOf(kind).push_back(++m_lastId);
    const int index = static_cast<int>(list.size()) - 1;
    emit objectAdded(kind, index);
    MapEdit edit{MapEdit::Type::Added, kind, index, std::nullopt, MapEdit::Record(record), {}, {}, {}, {}, false};
    edit.Id = m_lastId;
    Tell(std::move(edit));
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
    MapEdit edit{MapEdit::Type::Changed, kind, index, MapEdit::Record(held), MapEdit::Record(record), {}, {}, {}, {}, false};
    edit.Id = IdAt(kind, index);
    held = record;
    emit objectChanged(kind, index);
    Tell(std::move(edit));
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
    MapEdit edit{MapEdit::Type::Removed, kind, index, RecordAt(kind, index), std::nullopt, {}, {}, {}, {}, false};
    edit.Id = IdAt(kind, index);
    EraseRecord(kind, index);
    Tell(std::move(edit));
}

const LabelPlace *MapDocument::LabelOf(ObjectKind kind, int index) const
{
    if (index < 0 || index >= Count(kind))
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    switch (kind) {
    case ObjectKind::Gene: return &m_genes[at].Label;
    case ObjectKind::Site: return &m_sites[at].Label;
    case ObjectKind::Mcs: return &m_mcs[at].Label;
    case ObjectKind::Plasmid: break;
    }
    return nullptr;
}

LabelPlace *MapDocument::LabelOf(ObjectKind kind, int index)
{
    return const_cast<LabelPlace *>(std::as_const(*this).LabelOf(kind, index));
}

void MapDocument::MoveLabel(ObjectKind kind, int index, QPoint pos, bool byHand)
{
    LabelPlace *label = LabelOf(kind, index);
    if (!label)
        return;
    const LabelPlace moved{pos, label->MovedByHand || byHand};
    if (moved == *label)
        return;
    MapEdit edit{MapEdit::Type::Changed, kind, index, RecordAt(kind, index), std::nullopt, {}, {}, {}, {}, false};
    edit.Id = IdAt(kind, index);
    *label = moved;
    edit.After = RecordAt(kind, index);
    emit objectChanged(kind, index);
    Tell(std::move(edit));
}

void MapDocument::InsertBases(std::int32_t P, std::int32_t L, InsertStyle style)
{
    const std::vector<GeneRecord> was = m_genes;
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
            m_geneIds.push_back(++m_lastId);
        }
        for (std::size_t i = 0; i < m_genes.size(); ++i) {
            GeneRecord &gene = m_genes[i];
            if (i < before)
                moved[i] = gene.Start != ends[i].Start || gene.End != ends[i].End;
            gene.Start = ends[i].Start;
            gene.End = ends[i].End;
        }
    }
    for (std::size_t i = 0; i < before; ++i) {
        if (!moved[i])
            continue;
        emit objectChanged(ObjectKind::Gene, static_cast<int>(i));
        MapEdit edit{MapEdit::Type::Changed, ObjectKind::Gene, static_cast<int>(i), MapEdit::Record(was[i]),
                     MapEdit::Record(m_genes[i]), {}, {}, {}, {}, false};
        edit.Id = m_geneIds[i];
        Tell(std::move(edit));
    }
    for (std::size_t i = before; i < m_genes.size(); ++i) {
        emit objectAdded(ObjectKind::Gene, static_cast<int>(i));
        MapEdit edit{MapEdit::Type::Added, ObjectKind::Gene, static_cast<int>(i), std::nullopt,
                     MapEdit::Record(m_genes[i]), {}, {}, {}, {}, false};
        edit.Id = m_geneIds[i];
        Tell(std::move(edit));
    }
}

MapEdit::Record MapDocument::RecordAt(ObjectKind kind, int index) const
{
    const auto at = static_cast<std::size_t>(index);
    switch (kind) {
    case ObjectKind::Gene: return m_genes.at(at);
    case ObjectKind::Site: return m_sites.at(at);
    case ObjectKind::Mcs:
    case ObjectKind::Plasmid: break;
    }
    return m_mcs.at(at);
}

void MapDocument::Tell(MapEdit edit)
{
    if (m_loading)
        return;
    // Overwrites the false the edits are built with; whether a FollowUps object is alive at this
    // moment decides.
    edit.FollowUp = m_followUps;
    if (m_recorder)
        m_recorder(std::move(edit));
}

void MapDocument::EraseRecord(ObjectKind kind, int index)
{
    const auto at = static_cast<std::ptrdiff_t>(index);
    switch (kind) {
    case ObjectKind::Gene: m_genes.erase(m_genes.begin() + at); break;
    case ObjectKind::Site: m_sites.erase(m_sites.begin() + at); break;
    case ObjectKind::Mcs: m_mcs.erase(m_mcs.begin() + at); break;
    case ObjectKind::Plasmid: return;
    }
    IdsOf(kind).erase(IdsOf(kind).begin() + at);
    emit objectRemoved(kind, index);
}

void MapDocument::InsertRecord(int index, const MapEdit::Record &record, ObjectId id)
{
    const ObjectKind kind = KindOf(record);
    index = std::clamp(index, 0, Count(kind));
    const auto at = static_cast<std::ptrdiff_t>(index);
    std::visit(
        [&](const auto &value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, GeneRecord>)
                m_genes.insert(m_genes.begin() + at, value);
            else if constexpr (std::is_same_v<Value, SiteRecord>)
                m_sites.insert(m_sites.begin() + at, value);
            else
                m_mcs.insert(m_mcs.begin() + at, value);
        },
        record);
    IdsOf(kind).insert(IdsOf(kind).begin() + at, id);
    emit objectAdded(kind, index);
}

void MapDocument::PutRecord(int index, const MapEdit::Record &record)
{
    const ObjectKind kind = KindOf(record);
    const auto at = static_cast<std::size_t>(index);
    std::visit(
        [&](const auto &value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, GeneRecord>)
                m_genes.at(at) = value;
            else if constexpr (std::is_same_v<Value, SiteRecord>)
                m_sites.at(at) = value;
            else
                m_mcs.at(at) = value;
        },
        record);
    emit objectChanged(kind, index);
}

void MapDocument::Replay(const MapEdit &edit, bool forward)
{
    switch (edit.What) {
    case MapEdit::Type::Plasmid:
        m_plasmid = forward ? edit.PlasmidAfter : edit.PlasmidBefore;
        if (edit.BasesAt < 0)
            m_sequence = forward ? edit.SequenceAfter : edit.SequenceBefore;
        else if (forward)
            m_sequence.replace(edit.BasesAt, edit.SequenceBefore.size(), edit.SequenceAfter);
        else
            m_sequence.replace(edit.BasesAt, edit.SequenceAfter.size(), edit.SequenceBefore);
        emit plasmidChanged();
        break;
    case MapEdit::Type::Added:
        if (forward)
            InsertRecord(edit.Index, *edit.After, edit.Id);
        else
            EraseRecord(edit.Kind, edit.Index);
        break;
    case MapEdit::Type::Removed:
        if (forward)
            EraseRecord(edit.Kind, edit.Index);
        else
            InsertRecord(edit.Index, *edit.Before, edit.Id);
        break;
    case MapEdit::Type::Changed: {
        MapEdit::Record record = forward ? *edit.After : *edit.Before;
        // A layout may have moved a hand-placed label since (a resize scales it with the ring),
        // which no step holds: a change that left the label alone leaves it where it is now.
        const auto labelOf = [](const MapEdit::Record &value) { return std::visit([](const auto &r) { return r.Label; }, value); };
        if (const LabelPlace *now = LabelOf(edit.Kind, edit.Index); now && labelOf(*edit.Before) == labelOf(*edit.After))
            std::visit([now](auto &r) { r.Label = *now; }, record);
        PutRecord(edit.Index, record);
        break;
    }
    }
}

void MapDocument::CopyObjectsFrom(const MapDocument &source)
{
    // Copying a document into itself would walk the lists it appends to.
    if (&source == this)
        return;
    // Goes through Add, so each copy is signalled and recorded like a new object. The plasmid, its
    // sequence and the window size stay as they are here.
    for (const GeneRecord &gene : source.Genes())
        Add(CopiedForAnotherMap(gene));
    for (const SiteRecord &site : source.Sites())
        Add(CopiedForAnotherMap(site));
    for (const McsRecord &mcs : source.Mcs())
        Add(CopiedForAnotherMap(mcs));
}
