// The choice row's list: arrow keys go to the row, choices and drop-downs are told.
#include "inspector/PComboBox.h"

#include "inspector/ChoiceItemDelegate.h"

#include <QKeyEvent>

PComboBox::PComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new ChoiceItemDelegate(this));
    connect(this, &QComboBox::activated, this, &PComboBox::chosen);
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
    // A row that cycles steps to its next item here, before the list shows.
    emit aboutToDropDown();
    QComboBox::showPopup();
}

void PComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The list's own selection stays put: the keys move between rows.
        emit moveRequested(event->key() == Qt::Key_Up);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}
