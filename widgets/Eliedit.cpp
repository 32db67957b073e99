// The ellipsis edit: the button's place, its cursor and the text margin that keeps text off it.
#include "widgets/Eliedit.h"

#include "widgets/ColorSwatch.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

// The colour the edit's text names, beside its button.
class Swatch : public QWidget {
public:
    explicit Swatch(TElipsisEdit *edit) : QWidget(edit), m_edit(edit)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor color = m_edit->swatchColor();
        if (!color.isValid())
            return;
        QPainter painter(this);
        PaintSwatch(painter, rect().adjusted(0, 0, -1, -1), color, palette().color(QPalette::Text));
    }

private:
    TElipsisEdit *m_edit;
};

} // namespace

TElipsisEdit::TElipsisEdit(QWidget *parent)
    : QLineEdit(parent), m_button(new QToolButton(this)), m_swatch(new Swatch(this))
{
    m_swatch->hide();
    connect(this, &QLineEdit::textChanged, this, &TElipsisEdit::showTextColor);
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

void TElipsisEdit::setShowSwatch(bool show, ColorUse use)
{
    m_showSwatch = show;
    m_swatchUse = use;
    m_swatch->setVisible(show);
    showTextColor();
    placeButton();
}

void TElipsisEdit::showTextColor()
{
    m_swatchColor = m_showSwatch ? ColorFromText(text(), m_swatchUse).value_or(QColor()) : QColor();
    m_swatch->update();
}

void TElipsisEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TElipsisEdit::placeButton()
{
    const int side = height();
    const int buttonWidth = m_showButton ? side : 0;
    m_button->setGeometry(width() - side, 0, side, side);
    // The swatch stands just left of the button, a little smaller than the edit is high.
    const int inset = 4;
    const int swatchSide = std::max(side - 2 * inset, 4);
    m_swatch->setGeometry(width() - buttonWidth - inset - swatchSide, inset, swatchSide, swatchSide);
    setTextMargins(0, 0, buttonWidth + (m_showSwatch ? swatchSide + 2 * inset : 0), 0);
}
