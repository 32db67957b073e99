// Steps of a map's history as undo commands over the document's edits.
#include "model/MapHistory.h"

#include <QTimer>
#include <QUndoCommand>

#include <algorithm>

namespace {

QString KindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Gene: return QStringLiteral("Gene");
    case ObjectKind::Site: return QStringLiteral("Site");
    case ObjectKind::Mcs:
    case ObjectKind::Plasmid: break;
    }
    return QStringLiteral("MCS");
}

// Whether a change moved only the label (for a cloning site: its box) and nothing else.
bool OnlyPlaceChanged(const MapEdit &edit)
{
    if (edit.What != MapEdit::Type::Changed || !edit.Before || !edit.After)
        return false;
    return std::visit(
        [&](const auto &before) {
            using Record = std::decay_t<decltype(before)>;
            Record after = std::get<Record>(*edit.After);
            after.Label = before.Label;
            if constexpr (std::is_same_v<Record, McsRecord>)
                after.BoxSize = before.BoxSize;
            return after == before;
        },
        *edit.Before);
}

} // namespace

QString StepName(const std::vector<MapEdit> &edits)
{
    std::vector<const MapEdit *> own;
    for (const MapEdit &edit : edits)
        if (!edit.FollowUp)
            own.push_back(&edit);
    if (own.empty())
        return QStringLiteral("Change");
    const MapEdit &first = *own.front();
    const bool allSame = std::all_of(own.begin(), own.end(), [&](const MapEdit *edit) { return edit->What == first.What; });
    if (allSame) {
        switch (first.What) {
        case MapEdit::Type::Plasmid:
            return QStringLiteral("Apply Plasmid");
        case MapEdit::Type::Added:
            return own.size() == 1 ? QStringLiteral("New %1").arg(KindName(first.Kind))
                                   : QStringLiteral("Add %1 objects").arg(own.size());
        case MapEdit::Type::Removed:
            return own.size() == 1 ? QStringLiteral("Delete %1").arg(KindName(first.Kind))
                                   : QStringLiteral("Delete %1 objects").arg(own.size());
        case MapEdit::Type::Changed:
            if (std::all_of(own.begin(), own.end(), [](const MapEdit *edit) { return OnlyPlaceChanged(*edit); }))
                return first.Kind == ObjectKind::Mcs ? QStringLiteral("Move box") : QStringLiteral("Move label");
            return QStringLiteral("Apply %1").arg(KindName(first.Kind));
        }
    }
    return QStringLiteral("Change map");
}

// One step: its edits replayed backward to undo and forward to redo.
class MapStep : public QUndoCommand {
public:
    MapStep(MapHistory &history, std::vector<MapEdit> edits, const QString &name)
        : QUndoCommand(name), m_history(history), m_edits(std::move(edits))
    {
    }

    void undo() override { Replay(false); }
    void redo() override
    {
        // Pushed after it was done: the first redo has nothing to do.
        if (m_done) {
            m_done = false;
            return;
        }
        Replay(true);
    }

    // A run of steps that each change the same one object in the same way (keys typed live into
    // one row, letters into a memo) is one step.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const MapStep *>(other);
        if (next->text() != text() || !SingleChange() || !next->SingleChange())
            return false;
        const MapEdit &mine = Own();
        const MapEdit &theirs = next->Own();
        if (mine.Kind != theirs.Kind || mine.Index != theirs.Index || ChangedKeys(mine) != ChangedKeys(theirs))
            return false;
        // Keep the first before, take the last after, and any follow-ups of both.
        std::vector<MapEdit> merged = std::move(m_edits);
        for (const MapEdit &edit : next->m_edits) {
            if (edit.FollowUp) {
                merged.push_back(edit);
                continue;
            }
            for (MapEdit &kept : merged)
                if (!kept.FollowUp)
                    kept.After = edit.After;
        }
        m_edits = std::move(merged);
        return true;
    }

    bool m_done = true;

private:
    bool SingleChange() const
    {
        const auto own = std::count_if(m_edits.begin(), m_edits.end(), [](const MapEdit &edit) { return !edit.FollowUp; });
        return own == 1 && Own().What == MapEdit::Type::Changed;
    }
    const MapEdit &Own() const
    {
        return *std::find_if(m_edits.begin(), m_edits.end(), [](const MapEdit &edit) { return !edit.FollowUp; });
    }
    // Which values a change touched, as a mask over the record compared field by field.
    static unsigned ChangedKeys(const MapEdit &edit)
    {
        return std::visit(
            [&](const auto &before) -> unsigned {
                using Record = std::decay_t<decltype(before)>;
                const Record &after = std::get<Record>(*edit.After);
                unsigned mask = 0;
                int bit = 0;
                const auto differ = [&](bool different) { mask |= (different ? 1u : 0u) << bit++; };
                differ(before.Name != after.Name);
                differ(before.Label != after.Label);
                differ(before.Font != after.Font);
                if constexpr (std::is_same_v<Record, GeneRecord>) {
                    differ(before.Start != after.Start);
                    differ(before.End != after.End);
                    differ(before.Level != after.Level || before.Pattern != after.Pattern || before.Sharp != after.Sharp ||
                           before.Clockwise != after.Clockwise || before.Thick != after.Thick || before.ShowPos != after.ShowPos);
                } else if constexpr (std::is_same_v<Record, SiteRecord>) {
                    differ(before.Pos != after.Pos);
                    differ(before.ShowPos != after.ShowPos);
                } else {
                    differ(before.Start != after.Start);
                    differ(before.End != after.End);
                    differ(before.Memo != after.Memo);
                    differ(before.BoxSize != after.BoxSize);
                }
                return mask;
            },
            *edit.Before);
    }

    void Replay(bool forward)
    {
        m_history.m_replaying = true;
        if (forward) {
            for (const MapEdit &edit : m_edits)
                m_history.m_document.Replay(edit, true);
        } else {
            for (auto edit = m_edits.rbegin(); edit != m_edits.rend(); ++edit)
                m_history.m_document.Replay(*edit, false);
        }
        m_history.m_replaying = false;
        // The object to show selected: the one the step changed, where it is there now.
        const MapEdit &own = *std::find_if(m_edits.begin(), m_edits.end(), [](const MapEdit &edit) { return !edit.FollowUp; });
        const bool gone = (own.What == MapEdit::Type::Added && !forward) || (own.What == MapEdit::Type::Removed && forward) ||
                          own.What == MapEdit::Type::Plasmid;
        emit m_history.replayed(own.Kind, gone ? -1 : own.Index);
    }

    MapHistory &m_history;
    std::vector<MapEdit> m_edits;
};

MapHistory::MapHistory(MapDocument &document, QObject *parent)
    : QObject(parent), m_document(document), m_watched(&document)
{
    m_stack.setUndoLimit(StepLimit);
    document.SetEditRecorder([this](MapEdit &&edit) { Heard(std::move(edit)); });
}

MapHistory::~MapHistory()
{
    if (m_watched)
        m_watched->SetEditRecorder({});
}

void MapHistory::Heard(MapEdit &&edit)
{
    if (m_replaying)
        return;
    // A follow-up alone (a layout keeping a hand-placed label on a resize) is no step of its own.
    if (edit.FollowUp && m_pending.empty())
        return;
    m_pending.push_back(std::move(edit));
    QueueEnd();
}

void MapHistory::NameStep(const QString &name)
{
    m_name = name;
    // A command that changes nothing leaves no name behind for the next step.
    QueueEnd();
}

void MapHistory::QueueEnd()
{
    if (m_endQueued)
        return;
    m_endQueued = true;
    QTimer::singleShot(0, this, [this] { EndStep(); });
}

void MapHistory::EndStep()
{
    m_endQueued = false;
    if (m_pending.empty()) {
        m_name.clear();
        return;
    }
    std::vector<MapEdit> edits = std::move(m_pending);
    m_pending.clear();
    const QString name = m_name.isEmpty() ? StepName(edits) : m_name;
    m_name.clear();
    m_stack.push(new MapStep(*this, std::move(edits), name));
}

void MapHistory::Forget()
{
    m_pending.clear();
    m_name.clear();
    m_stack.clear();
}

void MapHistory::MarkClean()
{
    EndStep();
    m_stack.setClean();
}
