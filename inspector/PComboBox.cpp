// The choice row's list: arrow keys move between rows, opening it may step it, choosing commits.
#include "inspector/PComboBox.h"

#include "inspector/ChoiceItemDelegate.h"
#include "inspector/PComponent.h"
#include "inspector/PInspector.h"

#include <QKeyEvent>
#include <QtMath>

PComboBox::PComboBox(PComponent *row, QWidget *parent) : QComboBox(parent), m_row(row)
{
    setItemDelegate(new ChoiceItemDelegate(this));
    // Only a choice made by the user reports a selection change; setting the item in code does not.
    connect(this, &QComboBox::activated, this, [this] {
        if (m_row->AutoApply)
            m_row->Page->Commit(m_row->Index, CommitCause::Choice);
    });
}

int PComboBox::itemHeight() const
{
    const QFont &shown = font();
    // A font asked for by pixel height has no point size of its own.
    const int points = shown.pointSize() > 0 ? shown.pointSize()
                                              : qRound(shown.pixelSize() * 72.0 / logicalDpiY());
    return points + 5;
}

void PComboBox::showPopup()
{
    if (m_row->CycleOnDrop && count() > 0) {
        setCurrentIndex(currentIndex() + 1 < count() ? currentIndex() + 1 : 0);
        if (m_row->AutoApply)
            m_row->Page->Commit(m_row->Index, CommitCause::Choice);
    }
    QComboBox::showPopup();
}

void PComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list's own selection stays put: the keys move between rows.
        m_row->Page->MoveSelection(m_row->Index, event->key() == Qt::Key_Up);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_row->Page->Commit(m_row->Index, CommitCause::Return);
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}
