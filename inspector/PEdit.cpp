// The edit row's editor: arrow keys move between rows, Return, typing and clicks commit.
#include "inspector/PEdit.h"

#include "inspector/PComponent.h"
#include "inspector/PInspector.h"
#include "platform/Messages.h"

#include <QKeyEvent>

PEdit::PEdit(PComponent *row, QWidget *parent) : TElipsisEdit(parent), m_row(row)
{
    setShowButton(false);
    connect(this, &TElipsisEdit::elipsisClicked, this,
            [this] { m_row->Page->Commit(m_row->Index, CommitCause::Ellipsis); });
}

void PEdit::keyPressEvent(QKeyEvent *event)
{
    // Keys can come faster than the posted applies are read, and an apply reads the whole page
    // when it runs. What the keys before this one posted runs first, so it reads the page its
    // commit checked and not a mistake typed after it.
    platform::processPostedMessages();
    if (isHidden()) {
        // An apply that ran just now closed this row; the key has no row to go to.
        event->accept();
        return;
    }

    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down;
    // One key, one commit: Up, Down and Return commit by their own rule, not again as live typing.
    if (moves)
        m_row->Page->MoveSelection(m_row->Index, key == Qt::Key_Up);
    else if (isReturn)
        m_row->Page->Commit(m_row->Index, CommitCause::Return);
    // The live commit only posts: the map window reads the text after this key has reached the edit.
    else if (m_row->LiveApply && !isReadOnly())
        m_row->Page->Commit(m_row->Index, CommitCause::Leave);

    if (moves || isReturn) {
        event->accept();
        return;
    }
    TElipsisEdit::keyPressEvent(event);
}

void PEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_row->DblClickPosts && m_row->Message != 0)
        m_row->Page->Commit(m_row->Index, CommitCause::DoubleClick);
    TElipsisEdit::mouseDoubleClickEvent(event);
}

void PEdit::focusInEvent(QFocusEvent *event)
{
    TElipsisEdit::focusInEvent(event);
    selectAll();
}
