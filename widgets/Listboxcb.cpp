// The list box whose entries carry the objects they name.
#include "widgets/Listboxcb.h"

#include "platform/DragDrop.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int ObjectRole = Qt::UserRole;
constexpr int DataRole = Qt::UserRole + 1;
constexpr int MinimumFontItemHeight = 15;

// Entries drawn by the framework's default drawing at the list's item height.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    explicit ItemHeightDelegate(TListBoxCB *list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list->ItemHeight());
    }

private:
    TListBoxCB *m_list;
};

} // namespace

TListBoxCB::TListBoxCB(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new ItemHeightDelegate(this));
    TakeFontHeight();
}

void TListBoxCB::SetItemHeight(int height)
{
    m_itemHeight = height;
    // The view measures its entries again only when told that their sizes changed.
    doItemsLayout();
}

void TListBoxCB::TakeFontHeight()
{
    SetItemHeight(std::max(fontMetrics().height(), MinimumFontItemHeight));
}

void TListBoxCB::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        TakeFontHeight();
}

int TListBoxCB::Add(const QString &text)
{
    addItem(text);
    return count() - 1;
}

// Entries are filled in before they join the list: an entry made inside the list looks
// itself up among all the others for each value it takes, so long lists filled slowly.
int TListBoxCB::AddCBObject(const QString &text, QObject *object)
{
    InsertCBObject(count(), text, object);
    return count() - 1;
}

void TListBoxCB::InsertCBObject(int index, const QString &text, QObject *object)
{
    auto *entry = new QListWidgetItem(text);
    entry->setData(ObjectRole, QVariant::fromValue(QPointer<QObject>(object)));
    insertItem(std::clamp(index, 0, count()), entry);
}

int TListBoxCB::AddCBData(const QString &text, quintptr data)
{
    auto *entry = new QListWidgetItem(text);
    entry->setData(DataRole, QVariant::fromValue(data));
    addItem(entry);
    return count() - 1;
}

QObject *TListBoxCB::GetObject(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(ObjectRole).value<QPointer<QObject>>().data() : nullptr;
}

int TListBoxCB::IndexOfObject(const QObject *object) const
{
    if (!object)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

quintptr TListBoxCB::GetData(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(DataRole).value<quintptr>() : 0;
}

void TListBoxCB::Delete(int index)
{
    if (index >= 0 && index < count())
        delete takeItem(index);
}

void TListBoxCB::Clear()
{
    for (int index = count() - 1; index >= 0; --index)
        Delete(index);
}

int TListBoxCB::ItemIndex() const
{
    for (int index = 0; index < count(); ++index) {
        if (item(index)->isSelected())
            return index;
    }
    return -1;
}

void TListBoxCB::SetItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

bool TListBoxCB::Selected(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry && entry->isSelected();
}

void TListBoxCB::SetSelected(int index, bool selected)
{
    if (QListWidgetItem *entry = item(index))
        entry->setSelected(selected);
}

QString TListBoxCB::Text(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

void TListBoxCB::SetText(int index, const QString &text)
{
    if (QListWidgetItem *entry = item(index))
        entry->setText(text);
}

void TListBoxCB::BeginDrag(bool immediately)
{
    platform::BeginDrag(this, immediately);
}

void TListBoxCB::SetOnDragOver(DragOverHandler handler)
{
    m_onDragOver = std::move(handler);
    if (!m_onDragOver) {
        platform::setDragOverHandler(this, {});
        return;
    }
    platform::setDragOverHandler(this, [this](QObject *source, const QPoint &pos) {
        return m_onDragOver(this, source, pos);
    });
}

void TListBoxCB::SetOnDragDrop(DragDropHandler handler)
{
    m_onDragDrop = std::move(handler);
    if (!m_onDragDrop) {
        platform::setDropHandler(this, {});
        return;
    }
    platform::setDropHandler(this, [this](QObject *source, const QPoint &pos) { m_onDragDrop(this, source, pos); });
}

void TListBoxCB::mousePressEvent(QMouseEvent *event)
{
    // Only the left button chooses an entry, as in the platform's list boxes.
    if (event->button() == Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        if (itemAt(event->position().toPoint()) && m_onClick)
            m_onClick(this);
    }
    if (m_onMouseDown)
        m_onMouseDown(this, event->button(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
}

void TListBoxCB::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void TListBoxCB::mouseMoveEvent(QMouseEvent *event)
{
    // While this list is being dragged the selection must not follow the mouse: the drop takes
    // the entries selected when the drag began.
    if (platform::isDragging() && platform::dragSource() == this)
        return;
    QListWidget::mouseMoveEvent(event);
}

void TListBoxCB::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && ItemIndex() >= 0 && m_onClick)
        m_onClick(this);
}
