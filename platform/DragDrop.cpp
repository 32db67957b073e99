// The in-process drag manager: it watches the application's mouse and key events while a drag runs.
#include "platform/DragDrop.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {
namespace {

struct TargetHandlers {
    DragOverHandler dragOver;
    DropHandler drop;
};

class DragManager : public QObject {
public:
    static DragManager &instance()
    {
        // Owned by the application, so it goes before the widgets it points at are torn down.
        static QPointer<DragManager> manager;
        // The QPointer turns null when the application deletes the manager, so a later application
        // object gets a manager of its own.
        if (!manager)
            manager = new DragManager(qApp);
        return *manager;
    }

    void setDragOver(QWidget *target, DragOverHandler handler)
    {
        handlersOf(target).dragOver = std::move(handler);
        forgetIfEmpty(target);
    }

    void setDrop(QWidget *target, DropHandler handler)
    {
        handlersOf(target).drop = std::move(handler);
        forgetIfEmpty(target);
    }

    void begin(QObject *source, bool immediately, const QPoint &globalStart)
    {
        // Gives back the cursor and the mouse grab of a running drag before its fields are
        // overwritten.
        cancel();
        if (!source)
            return;
        m_source = source;
        m_start = globalStart;
        m_pending = true;
        // A held button already sends every mouse move to the widget it was pressed on; without
        // one, a source that is a control takes the mouse so the drag still follows it.
        auto *control = qobject_cast<QWidget *>(source);
        if (control && control->isVisible() && QApplication::mouseButtons() == Qt::NoButton) {
            control->grabMouse();
            m_grabbed = true;
        }
        if (immediately)
            start(globalStart);
    }

    void move(const QPoint &globalPos)
    {
        if (!m_pending)
            return;
        // The source was destroyed during the drag, which nulls its QPointer; an override cursor
        // already pushed still has to be popped.
        if (!m_source) {
            cancel();
            return;
        }
        if (!m_started) {
            // The Manhattan length adds both distances: with a threshold of 10, a move of 6 across
            // and 3 down makes 9 and keeps waiting, while 6 and 4 makes 10 and starts.
            if ((globalPos - m_start).manhattanLength() < QApplication::startDragDistance())
                return;
            start(globalPos);
            return;
        }
        updateTarget(globalPos);
    }

    bool finish(const QPoint &globalPos)
    {
        if (!m_pending)
            return false;
        if (!m_started || !m_source) {
            cancel();
            return false;
        }
        updateTarget(globalPos);
        std::any carried = std::move(m_payload);
        QPointer<QObject> source = m_source;
        QPointer<QWidget> target = m_accepted ? m_target : nullptr;
        // Ended before the drop runs, so a drop handler that fails, or starts a drag of its own,
        // finds no drag left over.
        cancel();
        if (!target || !source)
            return false;
        const DropHandler drop = m_targets.value(target).drop;
        if (!drop)
            return false;
        // What the drag carried stays readable while its drop runs.
        m_dropping = std::move(carried);
        m_droppingFrom = source;
        const std::unique_ptr<void, std::function<void(void *)>> dropped(this, [this](void *) {
            m_dropping.reset();
            m_droppingFrom = nullptr;
        });
        drop(source, target->mapFromGlobal(globalPos));
        return true;
    }

    void cancel()
    {
        if (m_started)
            QApplication::restoreOverrideCursor();
        if (auto *control = qobject_cast<QWidget *>(m_source.data()); m_grabbed && control)
            control->releaseMouse();
        m_source = nullptr;
        m_payload.reset();
        m_target = nullptr;
        m_pending = false;
        m_started = false;
        m_accepted = false;
        m_grabbed = false;
    }

    QPoint lastMousePos() const { return m_seenMouse ? m_lastMouse : QCursor::pos(); }
    bool pending() const { return m_pending; }
    bool started() const { return m_started; }
    bool accepted() const { return m_accepted; }
    QObject *source() const { return m_source; }
    void setPayload(std::any payload)
    {
        if (m_pending)
            m_payload = std::move(payload);
    }
    const std::any *payloadOf(const QObject *source) const
    {
        if (source && source == m_droppingFrom && m_dropping.has_value())
            return &m_dropping;
        if (source && source == m_source && m_payload.has_value())
            return &m_payload;
        return nullptr;
    }

protected:
    // Installed on the application, so it sees events before their receivers do. Qt can deliver
    // one mouse action to the window and then to the widget inside it; the repeated release finds
    // no pending drag and does nothing. Mouse events are passed on, so the widgets still get them.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            m_lastMouse = global;
            m_seenMouse = true;
            if (event->type() == QEvent::MouseMove)
                move(global);
            break;
        }
        case QEvent::MouseButtonRelease:
            finish(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::KeyPress:
            if (m_pending && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                cancel();
                // Consumed, so that the Escape which ends a drag does not also close a dialog.
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit DragManager(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    TargetHandlers &handlersOf(QWidget *target)
    {
        // Connects just when the entry is first made; forgetIfEmpty disconnects as it removes the
        // entry, so setting handlers again does not pile up connections.
        if (!m_targets.contains(target)) {
            connect(target, &QObject::destroyed, this, [this, target] { m_targets.remove(target); });
        }
        return m_targets[target];
    }

    void forgetIfEmpty(QWidget *target)
    {
        const TargetHandlers &handlers = m_targets[target];
        if (!handlers.dragOver && !handlers.drop) {
            m_targets.remove(target);
            disconnect(target, &QObject::destroyed, this, nullptr);
        }
    }

    void start(const QPoint &globalPos)
    {
        // Set before updateTarget, which discards its answer while m_started is false. The
        // override cursor must also be pushed first, since updateTarget changes the top one in
        // place.
        m_started = true;
        QApplication::setOverrideCursor(Qt::ForbiddenCursor);
        updateTarget(globalPos);
    }

    QWidget *targetAt(const QPoint &globalPos) const
    {
        for (QWidget *widget = QApplication::widgetAt(globalPos); widget; widget = widget->parentWidget()) {
            if (m_targets.contains(widget))
                return widget;
            // Stops at the window: a dialog's parent widget lies in another window and need not be
            // under the mouse.
            if (widget->isWindow())
                break;
        }
        return nullptr;
    }

    void updateTarget(const QPoint &globalPos)
    {
        m_target = targetAt(globalPos);
        bool accepted = false;
        if (m_target && m_source) {
            const DragOverHandler dragOver = m_targets.value(m_target).dragOver;
            accepted = dragOver && dragOver(m_source, m_target->mapFromGlobal(globalPos));
        }
        // The handler may have ended the drag.
        if (!m_started)
            return;
        m_accepted = accepted;
        QApplication::changeOverrideCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }

    QHash<QObject *, TargetHandlers> m_targets;
    QPointer<QObject> m_source;
    std::any m_payload;
    std::any m_dropping;
    QPointer<QObject> m_droppingFrom;
    QPointer<QWidget> m_target;
    QPoint m_start;
    QPoint m_lastMouse;
    bool m_seenMouse = false;
    bool m_pending = false;
    bool m_started = false;
    bool m_accepted = false;
    bool m_grabbed = false;
};

} // namespace

void setDragOverHandler(QWidget *target, DragOverHandler handler)
{
    if (target)
        DragManager::instance().setDragOver(target, std::move(handler));
}

void setDropHandler(QWidget *target, DropHandler handler)
{
    if (target)
        DragManager::instance().setDrop(target, std::move(handler));
}

void BeginDrag(QObject *source, bool immediately)
{
    DragManager &manager = DragManager::instance();
    manager.begin(source, immediately, manager.lastMousePos());
}

void BeginDrag(QObject *source, bool immediately, const QPoint &globalStart)
{
    DragManager::instance().begin(source, immediately, globalStart);
}

void moveDrag(const QPoint &globalPos)
{
    DragManager::instance().move(globalPos);
}

bool finishDrag(const QPoint &globalPos)
{
    return DragManager::instance().finish(globalPos);
}

void cancelDrag()
{
    DragManager::instance().cancel();
}

bool isDragging()
{
    return DragManager::instance().pending();
}

bool dragStarted()
{
    return DragManager::instance().started();
}

QObject *dragSource()
{
    return DragManager::instance().source();
}

bool dragAccepted()
{
    return DragManager::instance().accepted();
}

void setDragPayload(std::any payload)
{
    DragManager::instance().setPayload(std::move(payload));
}

const std::any *dragPayloadOf(const QObject *source)
{
    return DragManager::instance().payloadOf(source);
}

// A null source also gives 0, as does a Tag that does not convert to an integer.
std::int32_t dragTag(const QObject *source)
{
    return source ? source->property("Tag").toInt() : 0;
}

} // namespace platform
