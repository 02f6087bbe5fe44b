// The view's accessible screen on Qt: the view's window is a panel named after the screen, with one
// child a screen item, and what each screen says shown as a notification; Qt's bridge hands them to
// AT-SPI (Linux) or UI Automation.
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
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
    // Text leaves the switch and shares the final return with any value outside the enumerators.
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

void Send(QAccessibleInterface* iface, QAccessible::Event type)
{
    // child() gives null for an index beyond the current items, and such an event is dropped.
    if (!iface)
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// A leaf of the view's accessible tree: an object of its own, under the view's window.
class ViewLeaf : public QAccessibleInterface {
public:
    explicit ViewLeaf(ViewWidget* widget) : m_widget(widget) {}

    bool isValid() const override { return m_widget; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<ViewWidget> m_widget;
};

class ViewItemInterface final : public ViewLeaf, public QAccessibleActionInterface {
public:
    ViewItemInterface(ViewWidget* widget, std::size_t index) : ViewLeaf(widget), m_index(index) {}

    bool isValid() const override { return m_widget && m_index < Items().size(); }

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
        // The conditions are checked again because the screen may have changed since the client
        // read the action names.
        if (name == pressAction() && isValid() && Item().pressable)
            PostPress(m_widget, PressPoint(Item().bounds));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const std::vector<AccessibleItem>& Items() const
    {
        // Gives the reference something to refer to when the widget is gone.
        static const std::vector<AccessibleItem> none;
        return m_widget ? m_widget->View()->AccessibleDescription().items : none;
    }
    // Does no range check; callers must have seen isValid() return true.
    const AccessibleItem& Item() const { return Items()[m_index]; }

    std::size_t m_index;
};

// One thing the screen says as it comes or changes, as a notification: Orca speaks a notification
// when it is shown, wherever the focus is. Orca asks for the text only when it handles the event,
// which may be after the program has moved on (the verdict's pause blocks the program, and the next
// question is there before Orca's question is answered), so each holds the text it was made with.
// None is among the view's items, so that a client walking the tree meets only what is drawn.
class ViewAnnouncement final : public ViewLeaf {
public:
    ViewAnnouncement(ViewWidget* widget, QString text) : ViewLeaf(widget), m_text(std::move(text)) {}

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_widget || !m_widget->isVisible();
        return state;
    }

private:
    QString m_text;
};

class ViewInterface;

// Holds back what a screen says while the view has no focus (the game's first question is drawn as
// the settings dialog closes): Orca would speak it before the window and view it comes back to, and
// the player would hear the question, then where the focus is, then the verdict.
class HeldAnnouncement final : public QObject {
public:
    HeldAnnouncement(ViewWidget* widget, ViewInterface* iface) : QObject(widget), m_iface(iface)
    {
        widget->installEventFilter(this);
    }
    bool held = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    ViewInterface* m_iface;
};

class ViewInterface final : public QAccessibleWidget {
public:
    explicit ViewInterface(ViewWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Pane), m_held(new HeldAnnouncement(widget, this))
    {
    }
    ~ViewInterface() override
    {
        for (QAccessible::Id id : m_announcements)
            QAccessible::deleteAccessibleInterface(id);
        delete m_held;
    }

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
        // Grows just far enough: asking for index 4 first gives five entries, four of them still
        // 0.
        if (m_children.size() <= std::size_t(index))
            m_children.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = m_children[std::size_t(index)];
        // Registering hands the new interface to Qt. Later calls find the id and return the same
        // interface, so a client sees one lasting object for each place.
        if (!id)
            id = QAccessible::registerAccessibleInterface(new ViewItemInterface(View(), std::size_t(index)));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only children already made are compared; an item nobody asked for has no interface that
        // could match.
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = View()->mapFromGlobal(QPoint(x, y));
        const auto& items = Screen().items;
        // Searched from the end, so that where bounds overlap the later item wins: if items 1 and
        // 4 both contain the point, 4 is returned. The counter runs one above the index because an
        // unsigned index cannot go below 0.
        for (std::size_t i = items.size(); i > 0; --i)
            if (items[i - 1].bounds.PtInRect(CPoint(p.x(), p.y())))
                return child(int(i - 1));
        return nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Put ahead of the actions QAccessibleWidget offers by itself, which doAction() passes on
        // to the base class.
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
        // A child that was never made is unknown to clients, so there is nothing to announce.
        if (index >= m_children.size() || !m_children[index])
            return;
        // The event has to go out while the interface still exists; deleting it first would leave
        // the event without a subject.
        QAccessibleEvent gone(QAccessible::accessibleInterface(m_children[index]), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(m_children[index]);
        // Cleared, not erased: the position in the vector is the item's index, and erasing would
        // shift every later child. The next child() call for this place makes a new interface.
        m_children[index] = 0;
    }

    // Shows a new announcement of the screen's spoken text, once the view has the focus. The last
    // few stay for a screen reader that is behind; older ones are forgotten.
    void Announce()
    {
        if (!m_held)
            return;
        m_held->held = !View()->hasFocus();
        if (m_held->held || Screen().spoken.empty())
            return;
        if (m_announcements.size() == 8) {
            QAccessible::deleteAccessibleInterface(m_announcements.front());
            m_announcements.erase(m_announcements.begin());
        }
        auto* announcement = new ViewAnnouncement(View(), QString::fromStdString(Screen().spoken));
        m_announcements.push_back(QAccessible::registerAccessibleInterface(announcement));
        Send(announcement, QAccessible::ObjectShow);
    }

private:
    ViewWidget* View() const { return static_cast<ViewWidget*>(widget()); }

    QPointer<HeldAnnouncement> m_held;
    std::vector<QAccessible::Id> m_announcements;  // oldest first
    mutable std::vector<QAccessible::Id> m_children;  // by place in the screen's items; 0 for none yet
};

bool HeldAnnouncement::eventFilter(QObject*, QEvent* event)
{
    // After the focus event of the view itself, which Qt sends once the focus-in is handled.
    if (event->type() == QEvent::FocusIn && held)
        QMetaObject::invokeMethod(
            this, [this] { m_iface->Announce(); }, Qt::QueuedConnection);
    return false;
}

// Tells assistive technology that comes after the window what it missed. Qt's bridge to it starts
// with the event loop, and on a busy machine the window system's expose and activation are handled
// first: the window is activated, the view takes the focus and the title is described while
// nobody listens, and Qt tells of none of it again. A screen reader would hear nothing of the
// program until the player found a key that moves the focus.
class LateListener final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        // Once the bridge has set itself up: it is made active before it can send anything.
        if (active)
            QTimer::singleShot(0, qApp, &LateListener::TellWhatIsThere);
    }

private:
    static void TellWhatIsThere()
    {
        QWidget* window = QApplication::activeWindow();
        if (!window || !QAccessible::isActive())
            return;
        QAccessible::State activeState;
        activeState.active = true;
        QAccessibleStateChangeEvent activated(window, activeState);
        QAccessible::updateAccessibility(&activated);
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
        if (dynamic_cast<ViewWidget*>(focus))
            if (auto* iface = dynamic_cast<ViewInterface*>(QAccessible::queryAccessibleInterface(focus)))
                iface->Announce();
    }
};

// Qt offers objects to its installed factories in turn; null leaves any other object to the next
// one. The type is tested by cast, so the class name is not needed.
QAccessibleInterface* ViewInterfaceFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<ViewWidget*>(object))
        return new ViewInterface(widget);
    return nullptr;
}

// The view's interface when assistive technology is listening, null otherwise.
ViewInterface* ListeningInterface(CView& view)
{
    // With no listener the announcements stop here, before an interface is looked up or made.
    if (!QAccessible::isActive())
        return nullptr;
    auto* widget = dynamic_cast<ViewWidget*>(PeerWidget(&view));
    return widget ? dynamic_cast<ViewInterface*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

}  // namespace

void InstallViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ViewInterfaceFactory);
        static LateListener lateListener;
        QAccessible::installActivationObserver(&lateListener);
        return true;
    }();
    (void)installed;
}

// Uses the indexes only to look up children already made, never the current item list, so it works
// even if that list is now shorter. When an index is both removed and added, this must run before
// AnnounceAccessibleChanges; otherwise child() would announce the old interface as the new item,
// and the removal would then delete it.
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
    if (changes.spokenChanged)
        iface->Announce();
}
