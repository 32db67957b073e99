// The list box whose entries carry the objects they name (TListBoxCB).
#pragma once

#include <QListWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;

// A list box whose entries each carry an object (not owned, forgotten when it is destroyed) or a
// number such as a window handle. It can be dragged; drop targets recognise it by its class name
// "TListBoxCB" and read its Tag.
class TListBoxCB : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Tag READ Tag WRITE SetTag)

public:
    // The framework's list box events; the sender is the list box itself.
    using ClickHandler = std::function<void(TListBoxCB *sender)>;
    using MouseDownHandler = std::function<void(TListBoxCB *sender, Qt::MouseButton button,
                                                Qt::KeyboardModifiers shift, const QPoint &pos)>;
    // Drag-over: whether the source may be dropped on this list. pos is in the list's coordinates.
    using DragOverHandler = std::function<bool(TListBoxCB *sender, QObject *source, const QPoint &pos)>;
    using DragDropHandler = std::function<void(TListBoxCB *sender, QObject *source, const QPoint &pos)>;

    explicit TListBoxCB(QWidget *parent = nullptr);

    // Each appends an entry and returns its index.
    int Add(const QString &text);
    int AddCBObject(const QString &text, QObject *object);
    // Puts an entry carrying the object at the index (held to the list), the later ones after it.
    void InsertCBObject(int index, const QString &text, QObject *object);
    int AddCBData(const QString &text, quintptr data);
    // Appends an entry carrying the object and selects it, as a new object on a map is.
    void AddCBObjectSelected(const QString &text, QObject *object) { SetItemIndex(AddCBObject(text, object)); }

    // The index of the entry that carries the object, or -1.
    int IndexOfObject(const QObject *object) const;
    // What an entry carries: nullptr or 0 for an index that names no entry.
    QObject *GetObject(int index) const;
    quintptr GetData(int index) const;

    int GetCount() const { return count(); }
    // Removes the entry, not its object; an index that names no entry changes nothing.
    void Delete(int index);
    // Deletes every entry, the last first.
    void Clear();

    // The selected entry, or -1. Setting an index that names no entry leaves none selected.
    int ItemIndex() const;
    // The selected entry whose object is still there, or -1.
    int SelectedObjectIndex() const { return GetObject(ItemIndex()) ? ItemIndex() : -1; }
    void SetItemIndex(int index);
    // Whether the entry is selected; false for an index that names no entry.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);

    // The entry's text; replacing it keeps what the entry carries.
    QString Text(int index) const;
    void SetText(int index, const QString &text);

    // The height of every entry in pixels. A new list and a list whose font changes take the
    // font's text height, at least 15; the owner may set another.
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);

    // Free for the owner's use; the list windows mark the kind of a drag in it.
    std::int32_t Tag() const { return m_tag; }
    void SetTag(std::int32_t tag) { m_tag = tag; }

    // Starts dragging this list: at once, or once the mouse has moved past the drag threshold.
    void BeginDrag(bool immediately);

    // Click: the user chose an entry, by a left press on it or with the keys; setting the selection
    // from the program does not click. Mouse down: any button, after the click it causes.
    void SetOnClick(ClickHandler handler) { m_onClick = std::move(handler); }
    void SetOnMouseDown(MouseDownHandler handler) { m_onMouseDown = std::move(handler); }
    // Without a drag-over handler the list refuses every drag.
    void SetOnDragOver(DragOverHandler handler);
    void SetOnDragDrop(DragDropHandler handler);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void TakeFontHeight();

    std::int32_t m_tag = 0;
    int m_itemHeight = 0;
    ClickHandler m_onClick;
    MouseDownHandler m_onMouseDown;
    DragOverHandler m_onDragOver;
    DragDropHandler m_onDragDrop;
};
