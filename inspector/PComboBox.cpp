// The choice row's list: arrow keys go to the row, choices and drop-downs are told; its items
// drawn with their bitmaps.
#include "inspector/PComboBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace {

// Draws the list's items, with the bitmap before the text where the list shows bitmaps, each
// as tall as the list says.
class ChoiceItemDelegate : public QStyledItemDelegate {
public:
    explicit ChoiceItemDelegate(PComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));

        int textLeft = option.rect.left();
        const QPixmap bitmap = index.data(Qt::DecorationRole).value<QPixmap>();
        if (m_combo->showsBitmaps() && !bitmap.isNull()) {
            // The bitmap's pure red pixels were made transparent when it was loaded.
            painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 2, bitmap);
            textLeft += bitmap.width() + 8;
        }

        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect(textLeft, option.rect.top(), option.rect.right() - textLeft + 1, option.rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_combo->itemHeight()};
    }

private:
    PComboBox *m_combo;
};

} // namespace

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
