// The ellipsis edit: the button's place, its cursor and the text margin that keeps text off it.
#include "widgets/Eliedit.h"

#include <QToolButton>

TElipsisEdit::TElipsisEdit(QWidget *parent)
    : QLineEdit(parent), m_button(new QToolButton(this))
{
    m_button->setText(QStringLiteral("..."));
    // The text cursor would suggest the button strip can be typed into.
    m_button->setCursor(Qt::ArrowCursor);
    // A click on the button must leave the keyboard with the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &TElipsisEdit::elipsisClicked);
    resize(150, 24);
    setShowButton(true);
}

void TElipsisEdit::setShowButton(bool show)
{
    m_showButton = show;
    m_button->setVisible(show);
    placeButton();
}

void TElipsisEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TElipsisEdit::placeButton()
{
    const int side = height();
    m_button->setGeometry(width() - side, 0, side, side);
    setTextMargins(0, 0, m_showButton ? side : 0, 0);
}
