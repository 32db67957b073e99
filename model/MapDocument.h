// One plasmid map as a document: its records in drawing order, changed only through its calls,
// each of which tells by a signal what changed.
#pragma once

#include "model/Enzymes.h"
#include "model/MapRecords.h"
#include "model/Operations.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// One change to a document with its values before and after, enough to undo and redo it.
struct MapEdit {
    enum class Type : std::uint8_t { Plasmid, Added, Removed, Changed };
    using Record = std::variant<GeneRecord, SiteRecord, McsRecord>;

    Type What = Type::Plasmid;
    ObjectKind Kind = ObjectKind::Gene;
    int Index = 0;
    std::optional<Record> Before;   // Removed, Changed
    std::optional<Record> After;    // Added, Changed
    PlasmidRecord PlasmidBefore;    // Plasmid, with the sequence it had
    PlasmidRecord PlasmidAfter;
    // The whole sequence before and after; or, with BasesAt at 0 or more, the bases taken out
    // there (0-based) and the bases put in their place.
    QByteArray SequenceBefore;
    QByteArray SequenceAfter;
    bool FollowUp = false;          // a consequence of another change (a layout keeping a place)
    qsizetype BasesAt = -1;
    ObjectId Id = NoObject;         // Added, Removed, Changed: the object's, which an undo or redo gives it again
};

// The kind of object a record describes.
inline ObjectKind KindOf(const MapEdit::Record &record)
{
    return ObjectKinds[record.index()];
}

class MapDocument : public QObject {
    Q_OBJECT
public:
    explicit MapDocument(QObject *parent = nullptr);

    const PlasmidRecord &Plasmid() const { return m_plasmid; }
    const std::vector<GeneRecord> &Genes() const { return m_genes; }
    const std::vector<SiteRecord> &Sites() const { return m_sites; }
    const std::vector<McsRecord> &Mcs() const { return m_mcs; }
    int Count(ObjectKind kind) const;
    // The whole map as values, and the size its window had when it was last told.
    MapData Data() const;
    QSize WindowSize() const { return m_windowSize; }
    // The id of the object at an index of its kind; NoObject for an index out of range.
    ObjectId IdAt(ObjectKind kind, int index) const;
    // Where an object stands among its kind now; -1 for an object the document does not hold.
    int IndexOf(ObjectKind kind, ObjectId id) const;
    // Where the label of an object stands; none for an index out of range.
    const LabelPlace *LabelOf(ObjectKind kind, int index) const;
    const QByteArray &Sequence() const { return m_sequence; }
    // The window's size is kept for the file but is no change to the map: nothing is signalled.
    void SetWindowSize(QSize size) { m_windowSize = size; }
    std::optional<LaidOutRing> Ring() const { return m_ring; }
    // Like the window's size, the ring is no edit: it is written with the map for its labels.
    void SetRing(const LaidOutRing &ring) { m_ring = ring; }

    // Takes a whole map in place of what the document held: every object is removed (signalled,
    // last first), the plasmid taken and the new objects added in order. A map whose plasmid
    // length is below 1 is refused (answers false, changes nothing).
    bool Load(const MapData &map);

    // Takes the plasmid's values; a length below 1 is refused (answers false, changes nothing).
    // A new length drops the sequence, which no longer fits it.
    bool SetPlasmid(const PlasmidRecord &plasmid);

    // Appends an object after the others of its kind, with an id of its own, and answers its index.
    int Add(const GeneRecord &gene);
    int Add(const SiteRecord &site);
    int Add(const McsRecord &mcs);
    // Replaces the object at the index; an index that names no object changes nothing.
    void Set(int index, const GeneRecord &gene);
    void Set(int index, const SiteRecord &site);
    void Set(int index, const McsRecord &mcs);
    // Removes the object at the index; the ones after it move down by one.
    void Remove(ObjectKind kind, int index);
    // Puts the object's label (a cloning site's box) at pos, placed by the layout or by hand.
    void MoveLabel(ObjectKind kind, int index, QPoint pos, bool byHand);

    // L bases inserted in front of position P: everything from P on moves up by L. A gene that
    // holds P after its first position is cut there (its second piece appended to the genes,
    // a copy with the same values) or, appending, grows by L. L = 0 with Split only cuts.
    void InsertBases(std::int32_t P, std::int32_t L, InsertStyle style);

    // The bases put in front of base P (1-based; held to 1 up to Length + 1) of a map that holds
    // a sequence: the plasmid grows by their number and every gene, site and box from P on moves
    // up with its bases; a gene holding P is cut there or grows as the style says, a box holding
    // it grows; the enzymes' sites are found again. A map without a sequence, no bases, or a
    // sequence past the limit: false, nothing changed.
    bool InsertSequence(std::int32_t P, const QByteArray &bases, InsertStyle style);
    // The run of bases taken out of a map that holds a sequence: the plasmid shrinks by it, the
    // objects after it move down, an object the run holds whole goes, one it overlaps keeps the
    // rest of its bases; the enzymes' sites are found again. A run off the sequence, all of it,
    // none of it or one through the end of a line: false, nothing changed.
    bool DeleteSequence(BaseRun run);
    // Puts an edit's values back (forward false) or on again (forward true), signalling as the
    // change itself did; the edit is not told again.
    void Replay(const MapEdit &edit, bool forward);
    // Edits made while one lives are told as follow-ups of another change.
    class FollowUps {
    public:
        explicit FollowUps(MapDocument &document) : m_document(document), m_was(document.m_followUps) { document.m_followUps = true; }
        ~FollowUps() { m_document.m_followUps = m_was; }
        FollowUps(const FollowUps &) = delete;
        FollowUps &operator=(const FollowUps &) = delete;

    private:
        MapDocument &m_document;
        bool m_was;
    };

    // Hands every change, with what it was, to its recorder (the history), which takes it over:
    // an edit is moved there, never copied. Load hands none (opening a map is no edit of it). An
    // empty recorder takes the recorder away.
    using EditRecorder = std::function<void(MapEdit &&edit)>;
    void SetEditRecorder(EditRecorder recorder) { m_recorder = std::move(recorder); }

    // Appends copies of every gene, then every site, then every cloning site of the source.
    // Their labels are laid out afresh here, but for those a person placed by hand.
    void CopyObjectsFrom(const MapDocument &source);

signals:
    void plasmidChanged();
    // An object came at the index (an undo of a removal puts it back where it stood, before others).
    void objectAdded(ObjectKind kind, int index);
    void objectChanged(ObjectKind kind, int index);
    void objectRemoved(ObjectKind kind, int index);

private:
    template <typename Record>
    int Append(std::vector<Record> &list, ObjectKind kind, const Record &record);
    template <typename Record>
    void Replace(std::vector<Record> &list, ObjectKind kind, int index, const Record &record);
    LabelPlace *LabelOf(ObjectKind kind, int index);
    MapEdit::Record RecordAt(ObjectKind kind, int index) const;
    void Tell(MapEdit edit);
    void InsertRecord(int index, const MapEdit::Record &record, ObjectId id);
    void EraseRecord(ObjectKind kind, int index);
    void PutRecord(int index, const MapEdit::Record &record);
    // The bases from at (0-based) taken out and inserted put there, the length following.
    void SpliceBases(qsizetype at, qsizetype removed, const QByteArray &inserted);
    // The sites and box memos made again from the sequence after an edit of its bases.
    void FindEnzymesAfterEdit(const MapData &before, const std::vector<std::size_t> &boxWas);

    std::vector<ObjectId> &IdsOf(ObjectKind kind);
    const std::vector<ObjectId> &IdsOf(ObjectKind kind) const;

    EditRecorder m_recorder;
    PlasmidRecord m_plasmid;
    std::vector<GeneRecord> m_genes;
    std::vector<SiteRecord> m_sites;
    std::vector<McsRecord> m_mcs;
    // Beside each list, its objects' ids in the same order.
    std::vector<ObjectId> m_geneIds;
    std::vector<ObjectId> m_siteIds;
    std::vector<ObjectId> m_mcsIds;
    ObjectId m_lastId = NoObject;
    QSize m_windowSize;
    std::optional<LaidOutRing> m_ring;
    QByteArray m_sequence;
    // The last searches of the enzymes' cuts, by the bases searched: an edit searches the bases
    // before it, which the edit before searched after it (and an undo gives back bases searched).
    struct FoundCuts {
        QByteArray Bases;
        bool Circular = true;
        std::vector<Cut> Cuts;
    };
    std::vector<Cut> CutsOf(const QByteArray &bases, bool circular);
    void KeepCuts(const QByteArray &bases, bool circular, std::vector<Cut> cuts);
    // Sites or a box's list of enzymes: what a search of the enzymes shows on this map.
    bool ShowsEnzymes() const;
    std::vector<FoundCuts> m_foundCuts;
    bool m_followUps = false;
    bool m_loading = false;
    QJsonObject m_unknown;
};
