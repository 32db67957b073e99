// Moving a control with the mouse: an application-wide watcher of the mouse while a move runs.
#include "platform/MoveByMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

// Drags a control along with the mouse until a button is released. MoveByMouse creates a mover
// that filters the whole application's events: mouse moves reposition the control, and a release
// ends the move and hands the global end point to the callback. The shared running pointer marks
// the current move, and a new request finishes that one first.
class MouseMover : public QObject {
public:
    MouseMover(QWidget *control, const QPoint &globalStart, MoveFinished finished)
        : QObject(qApp)
        , m_control(control)
        , m_start(clampToParent(globalStart))
        , m_origin(control->pos())
        , m_finished(std::move(finished))
    {
        qApp->installEventFilter(this);
    }
    ~MouseMover() override
    {
        // Deletion is deferred, so by now a newer move may be the running one and must keep its
        // mark.
        if (running == this)
            running = nullptr;
    }

    static MouseMover *running;

    // Ends the move; the finished call comes last, so it may start another move.
    void finish(const QPoint &globalEnd)
    {
        qApp->removeEventFilter(this);
        if (running == this)
            running = nullptr;
        MoveFinished finished = std::move(m_finished);
        // The event filter may still be on the stack here, so the object must outlive this call.
        deleteLater();
        // If the control died during the move, the callback is dropped.
        if (finished && m_control)
            finished(globalEnd);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            follow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            finish(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint clampToParent(const QPoint &global) const
    {
        const QWidget *parent = m_control ? m_control->parentWidget() : nullptr;
        if (!parent)
            return global;
        const QPoint local = parent->mapFromGlobal(global);
        // With a parent 200 wide, a local x of 250 is held at 199; an empty parent gives 0.
        const QPoint held(std::clamp(local.x(), 0, std::max(parent->width() - 1, 0)),
                          std::clamp(local.y(), 0, std::max(parent->height() - 1, 0)));
        return parent->mapToGlobal(held);
    }

    void follow(const QPoint &global)
    {
        if (!m_control) {
            finish(global);
            return;
        }
        // The same event reaches the filter once per widget it propagates through; moving to
        // an absolute place makes repeats harmless.
        m_control->move(m_origin + (clampToParent(global) - m_start));
    }

    // Must stay declared before m_start, whose initialiser reads it through clampToParent.
    QPointer<QWidget> m_control;
    QPoint m_start;
    QPoint m_origin;
    MoveFinished m_finished;
};

MouseMover *MouseMover::running = nullptr;

} // namespace

void MoveByMouse(QWidget *control, const QPoint &globalStart, MoveFinished finished)
{
    // The earlier move's callback runs here, before the new mover exists, even when control is
    // null.
    if (MouseMover::running)
        MouseMover::running->finish(globalStart);
    if (!control)
        return;
    MouseMover::running = new MouseMover(control, globalStart, std::move(finished));
}

bool isMovingByMouse()
{
    return MouseMover::running != nullptr;
}

} // namespace platform
