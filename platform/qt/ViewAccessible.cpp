// The view's accessible screen on Qt: the view's window is a panel named after the screen, with one
// child a screen item; Qt's bridge hands them to AT-SPI (Linux) or UI Automation.
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "platform/View.h"
#include "platform/qt/FrameWidget.h"
#include "platform/qt/WndPeer.h"

namespace {

QAccessible::Role QtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Button:
        return QAccessible::Button;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::Text:
        break;
    }
    return QAccessible::StaticText;
}

// A left press at point of the view, handled once the message being handled now is done, as one
// from the window system would be.
void PostPress(ViewWidget* widget, CPoint point)
{
    QMetaObject::invokeMethod(
        widget,
        [widget = QPointer<ViewWidget>(widget), point] {
            if (!widget || !widget->isEnabled())
                return;  // a modal dialog is open: the window takes no input
            widget->DeliverPress(point);
        },
        Qt::QueuedConnection);
}

class ViewItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ViewItemInterface(ViewWidget* widget, std::size_t index) : m_widget(widget), m_index(index) {}

    bool isValid() const override { return m_widget && m_index < Items().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(Item().name);
        case QAccessible::Description:
            return QString::fromStdString(Item().description);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const CRect& b = Item().bounds;
        return {m_widget->mapToGlobal(QPoint(b.left, b.top)), QSize(b.Width(), b.Height())};
    }
    QAccessible::Role role() const override { return isValid() ? QtRole(Item().role) : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !m_widget->isVisible();
        state.disabled = isValid() && !m_widget->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && isValid() && Item().pressable)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && Item().pressable ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && Item().pressable)
            PostPress(m_widget, PressPoint(Item().bounds));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const std::vector<AccessibleItem>& Items() const
    {
        static const std::vector<AccessibleItem> none;
        return m_widget ? m_widget->View()->AccessibleDescription().items : none;
    }
    const AccessibleItem& Item() const { return Items()[m_index]; }

    QPointer<ViewWidget> m_widget;
    std::size_t m_index;
};

class ViewInterface final : public QAccessibleWidget {
public:
    explicit ViewInterface(ViewWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane) {}

    const AccessibleScreen& Screen() const { return View()->View()->AccessibleDescription(); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(Screen().name);
        case QAccessible::Description:
            return QString::fromStdString(Screen().description);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return int(Screen().items.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || std::size_t(index) >= Screen().items.size())
            return nullptr;
        if (m_children.size() <= std::size_t(index))
            m_children.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = m_children[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new ViewItemInterface(View(), std::size_t(index)));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = View()->mapFromGlobal(QPoint(x, y));
        const auto& items = Screen().items;
        for (std::size_t i = items.size(); i > 0; --i)
            if (items[i - 1].bounds.PtInRect(CPoint(p.x(), p.y())))
                return child(int(i - 1));
        return nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Screen().pressable)
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && Screen().pressable)
            PostPress(View(), PressPoint(CRect(0, 0, View()->width(), View()->height())));
        else
            QAccessibleWidget::doAction(name);
    }

    // Tells that the item at index goes, and forgets it.
    void RemoveChild(std::size_t index)
    {
        if (index >= m_children.size() || !m_children[index])
            return;
        QAccessibleEvent gone(QAccessible::accessibleInterface(m_children[index]), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(m_children[index]);
        m_children[index] = 0;
    }

private:
    ViewWidget* View() const { return static_cast<ViewWidget*>(widget()); }

    mutable std::vector<QAccessible::Id> m_children;  // by place in the screen's items; 0 for none yet
};

QAccessibleInterface* ViewInterfaceFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<ViewWidget*>(object))
        return new ViewInterface(widget);
    return nullptr;
}

// The view's interface when assistive technology is listening, null otherwise.
ViewInterface* ListeningInterface(CView& view)
{
    if (!QAccessible::isActive())
        return nullptr;
    auto* widget = dynamic_cast<ViewWidget*>(PeerWidget(&view));
    return widget ? dynamic_cast<ViewInterface*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    if (!iface)
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ViewInterfaceFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceAccessibleRemovals(CView& view, const AccessibleChanges& changes)
{
    if (ViewInterface* iface = ListeningInterface(view))
        for (std::size_t index : changes.removed)
            iface->RemoveChild(index);
}

void AnnounceAccessibleChanges(CView& view, const AccessibleChanges& changes)
{
    ViewInterface* iface = ListeningInterface(view);
    if (!iface)
        return;
    if (changes.nameChanged)
        Send(iface, QAccessible::NameChanged);
    if (changes.descriptionChanged)
        Send(iface, QAccessible::DescriptionChanged);
    for (std::size_t index : changes.added) {
        Send(iface->child(int(index)), QAccessible::ObjectCreated);
        Send(iface->child(int(index)), QAccessible::ObjectShow);
    }
    for (std::size_t index : changes.renamed)
        Send(iface->child(int(index)), QAccessible::NameChanged);
    for (std::size_t index : changes.redescribed)
        Send(iface->child(int(index)), QAccessible::DescriptionChanged);
}
