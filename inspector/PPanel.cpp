// The row panel: its bevel, its text colour and the mouse input it hands to its row.
#include "inspector/PPanel.h"

#include "widgets/ColorSwatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

PPanel::PPanel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hover needs moves without a button held.
    setMouseTracking(true);
    setBevel(Bevel::None);
    setGreyText(false);
}

void PPanel::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    setFrameShape(bevel == Bevel::None ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(bevel == Bevel::Lowered ? QFrame::Sunken : QFrame::Raised);
    setLineWidth(1);
}

void PPanel::setGreyText(bool grey)
{
    QPalette colours = palette();
    // Set for every colour group, so that the text keeps its colour whatever the panel's state.
    colours.setColor(QPalette::WindowText,
                     grey ? QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)
                          : QColor(Qt::black));
    setPalette(colours);
    update();
}

void PPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!isActiveWindow())
        return;
    // While a button is held Qt keeps sending the moves to the panel it went down on. The row
    // reacts to the panel really under the mouse instead, so that dragging across the rows
    // opens each in turn.
    PPanel *under = this;
    if (event->buttons() != Qt::NoButton) {
        QWidget *top = window();
        under = qobject_cast<PPanel *>(top->childAt(top->mapFromGlobal(event->globalPosition().toPoint())));
    }
    if (under && under->m_takesMouse)
        emit under->mouseMoved(under, event->buttons(), event->modifiers());
}

void PPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isActiveWindow() && m_takesMouse)
        emit pressed();
}

void PPanel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (isActiveWindow())
        emit mouseLeft();
}

void PPanel::setSwatch(const QColor &color)
{
    if (color == m_swatch)
        return;
    m_swatch = color;
    // The text keeps clear of the swatch, and of the button the row's edit shows beside it.
    setContentsMargins(0, 0, m_swatch.isValid() ? 2 * height() : 0, 0);
    update();
}

void PPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_swatch.isValid())
        return;
    // Where the edit shows it while the row is open: left of its square button.
    const int side = std::max(height() - 8, 4);
    const QRect square(width() - height() - 4 - side, (height() - side) / 2, side - 1, side - 1);
    QPainter painter(this);
    PaintSwatch(painter, square, m_swatch, palette().color(QPalette::WindowText));
}
