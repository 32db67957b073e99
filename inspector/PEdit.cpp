// The edit row's editor: arrow keys and Return go to the row, typing is told before it lands.
#include "inspector/PEdit.h"

#include "platform/Messages.h"

#include <QKeyEvent>
#include <QPointer>

PEdit::PEdit(QWidget *parent) : TElipsisEdit(parent)
{
    setShowButton(false);
}

bool PEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && !isModified()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool undoOrRedo = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                                key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
                                key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        if (undoOrRedo) {
            event->ignore();
            return true;
        }
    }
    return TElipsisEdit::event(event);
}

void PEdit::keyPressEvent(QKeyEvent *event)
{
    // Keys can come faster than the posted applies are read, and an apply reads the whole page
    // when it runs. What the keys before this one posted runs first, so it reads the page its
    // commit checked and not a mistake typed after it.
    QPointer<PEdit> self(this);
    platform::processPostedMessages();
    if (!self)
        return;
    if (isHidden()) {
        // An apply that ran just now closed this row; the key has no row to go to.
        event->accept();
        return;
    }

    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down;
    // One key, one commit: Up, Down and Return are the row's own, not live typing as well.
    if (moves) {
        emit moveRequested(key == Qt::Key_Up);
    } else if (isReturn) {
        emit returnPressed();
    } else if (!isReadOnly()) {
        // The row only posts its commit: the map window reads the text after this key has
        // reached the edit.
        emit keyTyped();
    }

    if (moves || isReturn) {
        event->accept();
        return;
    }
    TElipsisEdit::keyPressEvent(event);
}

void PEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    TElipsisEdit::mouseDoubleClickEvent(event);
}

void PEdit::focusInEvent(QFocusEvent *event)
{
    TElipsisEdit::focusInEvent(event);
    selectAll();
}
