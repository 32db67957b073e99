// ChoiceItemDelegate: draws the items of a choice row's list, with an optional bitmap before the text.
#pragma once

#include <QStyledItemDelegate>

class PComboBox;

class ChoiceItemDelegate : public QStyledItemDelegate {
public:
    explicit ChoiceItemDelegate(PComboBox *combo);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    PComboBox *m_combo;
};
