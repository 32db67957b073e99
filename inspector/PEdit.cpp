// The edit row's editor: arrow keys move between rows, Return, typing and clicks commit.
#include "inspector/PEdit.h"

#include "inspector/PComponent.h"
#include "inspector/PInspector.h"

#include <QKeyEvent>

PEdit::PEdit(PComponent *row, QWidget *parent) : TElipsisEdit(parent), m_row(row)
{
    setShowButton(false);
    connect(this, &TElipsisEdit::elipsisClicked, this,
            [this] { m_row->Page->Commit(m_row->Index, CommitCause::Ellipsis); });
}

void PEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        m_row->Page->MoveSelection(m_row->Index, key == Qt::Key_Up);
    else if (isReturn)
        m_row->Page->Commit(m_row->Index, CommitCause::Return);

    // The commit only posts: the map window reads the text after this key has reached the edit.
    if (m_row->LiveApply && !isReadOnly())
        m_row->Page->Commit(m_row->Index, CommitCause::Leave);

    if (key == Qt::Key_Up || key == Qt::Key_Down || isReturn) {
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
