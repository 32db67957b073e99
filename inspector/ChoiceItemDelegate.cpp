// Drawing and measuring the items of a choice row's list.
#include "inspector/ChoiceItemDelegate.h"

#include "inspector/PComboBox.h"

#include <QPainter>
#include <QPixmap>

// Paints an item in three layers, background, optional bitmap and text, and gives the list its row
// height. The combo box is both parent and source of settings: paint and sizeHint ask it for
// bitmaps and height on each call.
ChoiceItemDelegate::ChoiceItemDelegate(PComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

void ChoiceItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));

    int textLeft = option.rect.left();
    const QPixmap bitmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (m_combo->showsBitmaps() && !bitmap.isNull()) {
        // The bitmap's pure red pixels were made transparent when it was loaded.
        painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 2, bitmap);
        // Bitmap and gaps take width plus 8: with the item's left at 0, a 16-pixel bitmap covers x
        // 2 to 17 and the text starts at 24.
        textLeft += bitmap.width() + 8;
    }

    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // QRect::right() is left + width - 1, so the 1 is added back to reach the last pixel column.
    const QRect textRect(textLeft, option.rect.top(), option.rect.right() - textLeft + 1, option.rect.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ChoiceItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_combo->itemHeight()};
}
