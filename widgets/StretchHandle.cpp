// The stretch handle: attaching, the grab squares, dragging with the mouse and moving with the keys.
#include "widgets/StretchHandle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <stdexcept>

namespace {

// Lets the user move and resize sibling controls through a frame laid over them. Attach gathers
// controls under one parent and moves the handle there. A left press then fixes the zone and start
// point, moves shift just a rubber band, and the release passes the final bounds to SetBounds,
// which applies the same differences to each control. Arrow keys reach SetBounds directly. Presses
// outside the attached controls are forwarded to whatever lies beneath. Attached controls are held
// as guarded pointers, so a destroyed one simply drops out of attached().
constexpr int DetachedSize = 24;

StretchBounds boundsOf(const QWidget *widget)
{
    return {widget->x(), widget->y(), widget->width(), widget->height()};
}

QRect rectOf(const StretchBounds &b)
{
    return QRect(b.left, b.top, b.width, b.height);
}

Qt::CursorShape cursorOfZone(StretchZone zone)
{
    switch (zone) {
    case StretchZone::TopLeft:
    case StretchZone::BottomRight:
        return Qt::SizeFDiagCursor;
    case StretchZone::TopRight:
    case StretchZone::BottomLeft:
        return Qt::SizeBDiagCursor;
    case StretchZone::Top:
    case StretchZone::Bottom:
        return Qt::SizeVerCursor;
    case StretchZone::Left:
    case StretchZone::Right:
        return Qt::SizeHorCursor;
    case StretchZone::Move:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TStretchHandle::TStretchHandle(QWidget *owner) : QWidget(owner), m_owner(owner)
{
    // Nothing but the grab squares is painted: the attached controls show through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves would arrive with a button held only, and the zone and cursor could
    // not follow a hovering mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(DetachedSize, DetachedSize);
    setEnabled(false);
    hide();
}

int TStretchHandle::Attach(QWidget *control)
{
    if (!control)
        return 0;
    if (control->isWindow())
        throw std::runtime_error("Handles can not be attached to a Form!");
    // Controls destroyed since the last call have left null entries. Dropping them first keeps the
    // returned index in step with Children and makes the isEmpty test below mean that nothing
    // living is attached.
    m_attached.removeAll(nullptr);
    const int known = m_attached.indexOf(control);
    if (known >= 0)
        return known + 1;

    const bool otherParent = std::any_of(m_attached.cbegin(), m_attached.cend(), [control](const QWidget *c) {
        return c->parentWidget() != control->parentWidget();
    });
    if (otherParent)
        Detach();

    const StretchBounds around = handleBoundsFor(boundsOf(control));
    if (!m_attached.isEmpty()) {
        // Only the frame grows: the controls already attached stay where they are.
        setGeometryFrom(unitedBounds(bounds(), around));
    } else {
        // Changing the parent hides a widget, so show() has to come after this.
        if (parentWidget() != control->parentWidget())
            setParent(control->parentWidget());
        hideRubberBand();
        setEnabled(true);
        show();
        setGeometryFrom(around);
    }
    m_attached.append(control);
    m_zone = StretchZone::Move;
    raise();
    if (isVisible() && isEnabled()) {
        setFocus();
        // Attached from a press on the control, the handle takes the moves that follow, so the
        // user can drag at once. Without a button held, a grab would swallow every later click.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            grabMouse();
            m_grabbing = true;
        }
    }
    update();
    return 0;
}

void TStretchHandle::Detach()
{
    releaseGrab();
    m_attached.clear();
    // A lock does not outlive the attachment, and that includes the detaching Attach does when the
    // parent changes.
    Locked = false;
    m_dragging = false;
    m_passedTo = nullptr;
    m_zone = StretchZone::Move;
    hideRubberBand();
    // The guarded pointer turns null here, so showRubberBand builds a new band under the next
    // parent.
    delete m_rubberBand;
    // Hiding a focused widget hands the focus to the next one, which on a map is a cloning
    // site's memo: give it up first, so letting go of the handle focuses nothing.
    clearFocus();
    hide();
    setEnabled(false);
    resize(DetachedSize, DetachedSize);
    // Back to the owner rather than to no parent at all, so the handle is still freed with it.
    if (parentWidget() != m_owner)
        setParent(m_owner);
}

QWidget *TStretchHandle::Children(int index) const
{
    // The index counts living controls, so later ones move down when an earlier one is destroyed.
    const QList<QWidget *> controls = attached();
    if (index < 0 || index >= controls.size())
        return nullptr;
    return controls.at(index);
}

int TStretchHandle::ChildCount() const
{
    return int(attached().size());
}

void TStretchHandle::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // Arrow keys and finished drags both come through here, so this one test locks them too.
    if (Locked)
        return;
    const StretchBounds old = bounds();
    const StretchBounds next = clampedBounds(left, top, width, height);
    // The differences are taken after clamping and in 64 bits, since two 32-bit values can lie
    // further apart than 32 bits hold. Going from left 8, width 105 to left 18, width 115 gives 10
    // and 10, so a control at left 10, width 100 ends at left 20, width 110. With several controls
    // each gets the full difference, not a share of it.
    const std::int64_t dLeft = std::int64_t(next.left) - old.left;
    const std::int64_t dTop = std::int64_t(next.top) - old.top;
    const std::int64_t dWidth = std::int64_t(next.width) - old.width;
    const std::int64_t dHeight = std::int64_t(next.height) - old.height;
    for (QWidget *control : attached()) {
        const StretchBounds moved = shiftedBounds(boundsOf(control), dLeft, dTop, dWidth, dHeight);
        control->setGeometry(rectOf(moved));
    }
    setGeometryFrom(next);
}

bool TStretchHandle::SnapToGrid() const
{
    return GridX > 1 || GridY > 1;
}

void TStretchHandle::SetSnapToGrid(bool snap)
{
    GridX = snap ? 8 : 1;
    GridY = GridX;
}

void TStretchHandle::paintEvent(QPaintEvent *)
{
    const QList<QWidget *> controls = attached();
    if (controls.isEmpty())
        return;
    const bool single = controls.size() == 1;
    QPainter painter(this);
    const QColor colour = single ? Color : SecondaryColor;
    for (const QWidget *control : controls) {
        // Handle and controls share a parent, so subtracting the handle's position gives painting
        // coordinates: a control at 10 under a handle at 8 is drawn from 2.
        const StretchBounds inHandle = clampedBounds(std::int64_t(control->x()) - x(), std::int64_t(control->y()) - y(),
                                                     control->width(), control->height());
        for (const StretchBounds &square : grabSquares(inHandle, single))
            painter.fillRect(rectOf(square), colour);
    }
}

void TStretchHandle::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const bool inside = insideAttached(pos);
    if (inside && event->button() == Qt::LeftButton && !Locked) {
        updateZone(pos);
        // Kept in the parent's coordinates, the ones clampedToParent and draggedTo work in.
        m_start = mapToParent(pos);
        m_dragging = true;
        m_passedTo = nullptr;
        return;
    }
    // A press with another button, or on a locked control, ends here and does not reach the
    // control beneath.
    if (inside)
        return;
    m_passedTo = controlBeneath(mapToParent(pos));
    passOn(event, m_passedTo);
}

void TStretchHandle::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        showRubberBand(draggedTo(clampedToParent(mapToParent(pos))));
        if (m_zone == StretchZone::Move)
            setCursor(Qt::DragMoveCursor);
        return;
    }
    if (m_passedTo) {
        passOn(event, m_passedTo);
        return;
    }
    // This first move sets the start point and draws nothing yet. The zone is left alone, and
    // Attach has set it to Move, so a drag begun this way moves the control instead of resizing
    // it.
    if ((event->buttons() & Qt::LeftButton) && !Locked && !attached().isEmpty()) {
        // The button went down on the control before the handle came: dragging starts here.
        m_start = mapToParent(pos);
        m_dragging = true;
        return;
    }
    updateZone(pos);
}

void TStretchHandle::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging && event->button() == Qt::LeftButton) {
        const QPoint end = clampedToParent(mapToParent(pos));
        // A click without movement must not apply bounds: with a grid of 8, a control at left 10
        // could otherwise jump to 8.
        if (end != m_start) {
            const StretchBounds next = draggedTo(end);
            SetBounds(next.left, next.top, next.width, next.height);
        }
        hideRubberBand();
        setFocus();
        m_dragging = false;
        // Has to follow SetBounds, because draggedTo needs the old zone and the handle may have
        // moved since. That is why end is mapped again instead of reusing pos.
        updateZone(mapFromParent(end));
        releaseGrab();
        // Called last, so the handler finds Dragging() false and the new bounds in place. The
        // position it gets is relative to where the handle stood before the release.
        if (m_onMouseUp)
            m_onMouseUp(this, event->button(), event->modifiers(), pos);
        return;
    }
    QWidget *receiver = m_passedTo ? m_passedTo.data() : controlBeneath(mapToParent(pos));
    // The button just released is no longer in buttons(), so this means the last one is up. It
    // also ends a grab taken in Attach when no drag followed. The receiver was read above, before
    // m_passedTo is cleared.
    if (event->buttons() == Qt::NoButton) {
        m_passedTo = nullptr;
        releaseGrab();
    }
    passOn(event, receiver);
}

void TStretchHandle::keyPressEvent(QKeyEvent *event)
{
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Keys move by one pixel whatever the grid is.
    const StretchBounds next = shiftedBounds(bounds(), dx, dy, 0, 0);
    SetBounds(next.left, next.top, next.width, next.height);
}

QList<QWidget *> TStretchHandle::attached() const
{
    QList<QWidget *> controls;
    for (const QPointer<QWidget> &control : m_attached) {
        if (control)
            controls.append(control);
    }
    return controls;
}

StretchBounds TStretchHandle::bounds() const
{
    return boundsOf(this);
}

bool TStretchHandle::insideAttached(const QPoint &pos) const
{
    const QList<QWidget *> controls = attached();
    return std::any_of(controls.cbegin(), controls.cend(), [this, pos](const QWidget *control) {
        // Two pixels more on each side let the outer parts of the grab squares be pressed. A
        // control at 2 in the handle, 100 wide, accepts x from 0 to 103. Gaps between several
        // controls stay outside.
        const QRect widened = QRect(control->pos() - this->pos(), control->size()).adjusted(-2, -2, 2, 2);
        return widened.contains(pos);
    });
}

QPoint TStretchHandle::clampedToParent(const QPoint &parentPos) const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return parentPos;
    // A parent 200 wide allows 0 to 199. The inner max keeps the upper limit at 0 for an empty
    // parent, since std::clamp needs its limits in order.
    return QPoint(std::clamp(parentPos.x(), 0, std::max(parent->width() - 1, 0)),
                  std::clamp(parentPos.y(), 0, std::max(parent->height() - 1, 0)));
}

StretchBounds TStretchHandle::draggedTo(const QPoint &parentPos) const
{
    // Measures the whole way from the press, not from the last move. This works because the handle
    // itself stays put until the release.
    return draggedBounds(bounds(), m_zone, std::int64_t(parentPos.x()) - m_start.x(),
                         std::int64_t(parentPos.y()) - m_start.y(), GridX, GridY);
}

void TStretchHandle::setGeometryFrom(const StretchBounds &b)
{
    setGeometry(rectOf(b));
}

void TStretchHandle::showRubberBand(const StretchBounds &handle)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (!m_rubberBand || m_rubberBand->parentWidget() != parent) {
        delete m_rubberBand;
        m_rubberBand = new QRubberBand(QRubberBand::Rectangle, parent);
        // This also makes controlBeneath skip the band, which is raised above the controls.
        m_rubberBand->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The band shows where the controls will be, the handle's margins taken off.
    m_rubberRect = rectOf(controlBoundsFor(handle));
    m_rubberBand->setGeometry(m_rubberRect);
    m_rubberBand->show();
    m_rubberBand->raise();
}

void TStretchHandle::hideRubberBand()
{
    m_rubberRect = QRect();
    if (m_rubberBand)
        m_rubberBand->hide();
}

void TStretchHandle::updateZone(const QPoint &pos)
{
    // Edges and corners count for a single control; several can just be moved together.
    m_zone = attached().size() == 1 ? zoneAt(pos.x(), pos.y(), width(), height()) : StretchZone::Move;
    setCursor(Locked ? Qt::ForbiddenCursor : cursorOfZone(m_zone));
}

void TStretchHandle::releaseGrab()
{
    // Does nothing unless Attach took a grab, so callers need not check first.
    if (m_grabbing) {
        releaseMouse();
        m_grabbing = false;
    }
}

QWidget *TStretchHandle::controlBeneath(const QPoint &parentPos) const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    const QObjectList &siblings = parent->children();
    // Children are kept in stacking order, the topmost last.
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto *sibling = qobject_cast<QWidget *>(*it);
        // A window's geometry is in screen coordinates and cannot be compared with parentPos,
        // hence its exclusion along with hidden widgets and other handles.
        if (!sibling || sibling == this || sibling->isWindow() || !sibling->isVisible() ||
            qobject_cast<TStretchHandle *>(sibling) || sibling->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (sibling->geometry().contains(parentPos)) {
            QWidget *inner = sibling->childAt(sibling->mapFromParent(parentPos));
            return inner ? inner : sibling;
        }
    }
    // With no sibling at that point, the parent itself takes the event.
    return parent;
}

void TStretchHandle::passOn(QMouseEvent *event, QWidget *receiver)
{
    if (!receiver)
        return;
    // The local position is worked out anew from the global one, as the event's own is relative to
    // the handle.
    QMouseEvent passed(event->type(), receiver->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(receiver, &passed);
}
