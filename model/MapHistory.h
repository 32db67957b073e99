// The undo history of one map: every change to its document, grouped into one step per thing a
// person did, undone and redone through the document.
#pragma once

#include "model/MapDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <vector>

class MapHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int StepLimit = 1000;

    explicit MapHistory(MapDocument &document, QObject *parent = nullptr);
    ~MapHistory() override;

    QUndoStack &Stack() { return m_stack; }
    // The changes made since the last step become one step; it happens by itself when the event
    // loop next runs, so all a command changes is undone together.
    void EndStep();
    // Names the step being made ("Apply Operation"); without a name it is named from its changes.
    void NameStep(const QString &name);
    // Opening a map is no step: the history starts afresh.
    void Forget();
    // The document as it is now is what its file holds.
    void MarkClean();

signals:
    // An undo or redo has put the document back or on again; kind and index name the object the
    // step changed last that is there now (index -1: none, as after undoing an addition).
    void replayed(ObjectKind kind, int index);

private:
    void Heard(MapEdit &&edit);
    void QueueEnd();

    MapDocument &m_document;
    QPointer<MapDocument> m_watched; // the recorder is taken away from a document that is still there
    QUndoStack m_stack;
    std::vector<MapEdit> m_pending;
    QString m_name;
    bool m_replaying = false;
    bool m_endQueued = false;

    friend class MapStep;
};

// What a step is called, from its changes: "New Gene", "Delete Site", "Move label", "Apply MCS".
QString StepName(const std::vector<MapEdit> &edits);
