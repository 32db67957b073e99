// TStretchHandle: the frame with grab squares that moves and resizes the controls it is attached to.
#pragma once

#include "widgets/StretchGeometry.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QRubberBand;

// A transparent frame laid over one or more controls of the same parent. With one control it
// shows eight grab squares and the mouse moves the control or drags an edge or corner; with
// several it shows their corners and moves them together. Presses outside the attached controls
// go on to the control beneath.
class TStretchHandle : public QWidget {
    Q_OBJECT

public:
    using MouseUpHandler = std::function<void(TStretchHandle *sender, Qt::MouseButton button,
                                              Qt::KeyboardModifiers shift, const QPoint &pos)>;

    // The owner keeps the handle while it is attached to nothing.
    explicit TStretchHandle(QWidget *owner = nullptr);

    // Surrounds the control as well: returns its index + 1 when it was attached already (and does
    // nothing else), 0 otherwise. Controls of another parent are detached first. A window cannot
    // take a handle: attaching one throws std::runtime_error.
    int Attach(QWidget *control);
    // Lets go of every control; the handle is hidden, disabled, 24 x 24 and back with its owner.
    void Detach();
    // The attached control at index, or nullptr.
    QWidget *Children(int index) const;
    int ChildCount() const;

    // Moves and resizes the handle, and every attached control by the same differences, unless Locked.
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    QColor Color = QColor(0, 0, 0);
    QColor SecondaryColor = QColor(0x80, 0x80, 0x80);
    std::int32_t GridX = 1;
    std::int32_t GridY = 1;
    // True when either grid step exceeds 1; setting it makes both 8 (true) or 1 (false).
    bool SnapToGrid() const;
    void SetSnapToGrid(bool snap);

    // When set, the attached controls can be neither moved nor resized.
    bool Locked = false;

    // Runs after a drag with the left button has ended and its bounds are applied.
    void SetOnMouseUp(MouseUpHandler handler) { m_onMouseUp = std::move(handler); }

    // The zone last found under the mouse, and the rubber band shown while dragging (null when none),
    // in the parent's coordinates.
    StretchZone Zone() const { return m_zone; }
    QRect RubberBand() const { return m_rubberRect; }
    bool Dragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QWidget *> attached() const;
    StretchBounds bounds() const;
    bool insideAttached(const QPoint &pos) const;
    QPoint clampedToParent(const QPoint &parentPos) const;
    StretchBounds draggedTo(const QPoint &parentPos) const;
    void setGeometryFrom(const StretchBounds &b);
    void showRubberBand(const StretchBounds &handle);
    void hideRubberBand();
    void updateZone(const QPoint &pos);
    void releaseGrab();
    QWidget *controlBeneath(const QPoint &parentPos) const;
    void passOn(QMouseEvent *event, QWidget *receiver);

    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_attached;
    StretchZone m_zone = StretchZone::Move;
    QPoint m_start;
    bool m_dragging = false;
    QRect m_rubberRect;
    QPointer<QRubberBand> m_rubberBand;
    bool m_grabbing = false;
    // The control a press outside the attached ones went to: it gets the moves and the release too.
    QPointer<QWidget> m_passedTo;
    MouseUpHandler m_onMouseUp;
};
