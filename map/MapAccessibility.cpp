// The map for screen readers: its picture's accessible children are the labels drawn on it.
#include "map/MapAccessibility.h"

#include "model/Classes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// One function shared by all labels, made on the first call and empty until
// InstallMapAccessibility fills it. That emptiness is also how the installer tells whether it has
// run.
std::function<void(MapLabel &)> &SelectLabel()
{
    static std::function<void(MapLabel &)> select;
    return select;
}

// The labels drawn on a map's picture that are shown, in drawing order.
std::vector<MapLabel *> ShownLabels(const QWidget &picture)
{
    std::vector<MapLabel *> labels;
    for (QObject *child : picture.children())
        if (auto *label = qobject_cast<MapLabel *>(child); label && !label->isHidden())
            labels.push_back(label);
    return labels;
}

// One label: static text named by what it shows (a box by its caption, its memo as its value).
class LabelAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The label is watched, not owned: a reader may hold this interface after the label is gone,
    // so the methods below check m_label before using it.
    explicit LabelAccessible(MapLabel *label) : m_label(label) {}

    bool isValid() const override { return m_label && Picture(); }
    QObject *object() const override { return m_label; }
    QWindow *window() const override
    {
        QAccessibleInterface *parent = this->parent();
        return parent ? parent->window() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        QWidget *picture = Picture();
        return picture ? QAccessible::queryAccessibleInterface(picture) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // A box is recognised by its cast to PMcs and answers from its fields; genes and sites answer
    // with their label text. Only a box has a value. Once the label is gone, every kind of text is
    // empty.
    QString text(QAccessible::Text kind) const override
    {
        if (!m_label)
            return {};
        const auto *box = qobject_cast<const PMcs *>(m_label.data());
        switch (kind) {
        case QAccessible::Name:
            return box ? box->Caption() : m_label->text();
        case QAccessible::Value:
            return box ? box->Memo() : QString();
        case QAccessible::Description:
            return box ? QStringLiteral("Cloning site") : qobject_cast<const PGene *>(m_label.data()) ? QStringLiteral("Gene")
                                                                                                     : QStringLiteral("Site");
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QWidget *picture = Picture();
        if (!m_label || !picture)
            return {};
        // The label's geometry is in the picture's coordinates, while readers expect screen
        // coordinates. With the picture's corner at (200, 100) on the screen, a label at (30, 40)
        // sized 50 x 12 is reported at (230, 140), still 50 x 12.
        return QRect(picture->mapToGlobal(m_label->geometry().topLeft()), m_label->size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // ShownLabels drops a hidden label from the children, but a reader that fetched it earlier
        // can still ask, and is told here that it is invisible.
        state.invisible = !m_label || m_label->isHidden();
        state.readOnly = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result travels as a void pointer: the action interface is
        // the second base and lies at another address than this object. Other interface types get
        // null, which means not supported.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Calling an empty std::function throws, so the press does nothing until a select function
        // is installed.
        if (m_label && name == pressAction() && SelectLabel())
            SelectLabel()(*m_label);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Labels are direct children of the picture. The result is null when the label is gone or its
    // parent is no widget, and isValid, parent and rect all depend on that.
    QWidget *Picture() const { return m_label ? qobject_cast<QWidget *>(m_label->parent()) : nullptr; }

    QPointer<MapLabel> m_label;
};

// The child widgets of the picture a reader meets: the shown ones, as on the screen.
std::vector<QWidget *> ShownChildren(const QWidget &picture)
{
    std::vector<QWidget *> shown;
    for (QObject *child : picture.children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow() && !widget->isHidden())
            shown.push_back(widget);
    return shown;
}

// The map's picture: its shown child widgets, then one child for each label it shows.
class MapPictureAccessible : public QAccessibleWidget {
public:
    explicit MapPictureAccessible(QWidget *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    int childCount() const override { return int(ShownChildren(*widget()).size() + ShownLabels(*widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QWidget *> children = ShownChildren(*widget());
        const int widgets = int(children.size());
        if (index < 0)
            return nullptr;
        if (index < widgets)
            return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
        const std::vector<MapLabel *> labels = ShownLabels(*widget());
        const auto at = std::size_t(index - widgets);
        return at < labels.size() ? QAccessible::queryAccessibleInterface(labels[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (auto *label = child ? qobject_cast<MapLabel *>(child->object()) : nullptr) {
            const std::vector<MapLabel *> labels = ShownLabels(*widget());
            for (std::size_t i = 0; i < labels.size(); ++i)
                if (labels[i] == label)
                    return int(ShownChildren(*widget()).size() + i);
            return -1;
        }
        const std::vector<QWidget *> children = ShownChildren(*widget());
        const QObject *object = child ? child->object() : nullptr;
        const auto found = std::find_if(children.begin(), children.end(), [object](const QWidget *widget) { return widget == object; });
        return found == children.end() ? -1 : int(found - children.begin());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QAccessibleInterface *inner = QAccessibleWidget::childAt(x, y))
            return inner;
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        const std::vector<MapLabel *> labels = ShownLabels(*widget());
        // The label drawn last lies on top.
        for (auto label = labels.rbegin(); label != labels.rend(); ++label)
            if ((*label)->geometry().contains(point))
                return QAccessible::queryAccessibleInterface(*label);
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->window()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks its factories about each object it needs an interface for, and null passes the question
// on. The picture is matched by class name, with isWidgetType guarding the static_cast; labels are
// matched by cast, which takes in genes, sites and boxes alike. Qt keeps and deletes the
// interfaces returned.
QAccessibleInterface *MapFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TMapImage") && object && object->isWidgetType())
        return new MapPictureAccessible(static_cast<QWidget *>(object));
    if (auto *label = qobject_cast<MapLabel *>(object))
        return new LabelAccessible(label);
    return nullptr;
}

void Announce(MapLabel &label, QAccessible::Event kind)
{
    // With no assistive technology listening, label changes cost no more than this test.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&label, kind);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void InstallMapAccessibility(std::function<void(MapLabel &)> select)
{
    // Later calls drop their select function, so the first one serves the labels of every map
    // window and must not depend on the window that passed it.
    if (SelectLabel())
        return;
    SelectLabel() = std::move(select);
    QAccessible::installFactory(MapFactory);
}

void AnnounceLabelAdded(MapLabel &label)
{
    Announce(label, QAccessible::ObjectCreated);
}

void AnnounceLabelChanged(MapLabel &label)
{
    // Both events go out without a check of which changed, since a new caption often changes the
    // label's size as well.
    Announce(label, QAccessible::NameChanged);
    Announce(label, QAccessible::LocationChanged);
}

// Call it while the label still exists, as the event refers to it.
void AnnounceLabelRemoved(MapLabel &label)
{
    Announce(label, QAccessible::ObjectDestroyed);
}
