#include "platform/FrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include "platform/Resources.h"
#include "platform/View.h"
#include "platform/qt/FrameWidget.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/Resources.h"
#include "platform/qt/WndPeer.h"

namespace {
Qt::WindowFlags FlagsForStyle(UINT style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    if (!(style & (WS_CAPTION | WS_THICKFRAME)))
        flags |= Qt::FramelessWindowHint;
    return flags;
}

QKeySequence SequenceFor(const AcceleratorEntry& entry)
{
    int combination = QtKeyFromVirtualKey(entry.key);
    if (entry.flags & FSHIFT)
        combination |= Qt::SHIFT;
    if (entry.flags & FCONTROL)
        combination |= Qt::CTRL;
    if (entry.flags & FALT)
        combination |= Qt::ALT;
    return QKeySequence(combination);
}
}  // namespace

FrameWidget::FrameWidget(CFrameWnd* frame, const CREATESTRUCT& cs)
    : m_frame(frame), m_x(cs.x), m_y(cs.y), m_cx(cs.cx), m_cy(cs.cy), m_style(cs.style)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(FlagsForStyle(m_style));
    menuBar()->setNativeMenuBar(false);  // in the window, as the menu's height is part of the frame
    menuBar()->installEventFilter(this);
    ApplyGeometry();
}

void FrameWidget::BuildMenu(UINT id)
{
    for (const MenuPopupResource& popup : AfxFindMenu(id)) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        for (const MenuItemResource& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setData(item.id);
            const UINT command = item.id;
            connect(action, &QAction::triggered, this, [this, command] { m_frame->OnCmdMsg(command); });
        }
    }
}

void FrameWidget::BuildAccelerators(UINT id)
{
    // One action per command with every key list of the table for it, in table order; explicit
    // keys, since the platforms' standard bindings differ.
    for (const AcceleratorEntry& entry : AfxFindAcceleratorTable(id)) {
        QAction* action = nullptr;
        for (QAction* existing : m_accelerators)
            if (existing->data().toUInt() == entry.command)
                action = existing;
        if (!action) {
            action = new QAction(this);
            action->setData(UINT(entry.command));
            action->setShortcutContext(Qt::WindowShortcut);
            const UINT command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { m_frame->OnCmdMsg(command); });
            addAction(action);
            m_accelerators.push_back(action);
        }
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(SequenceFor(entry));
        action->setShortcuts(keys);
    }
}

void FrameWidget::ApplyGeometry()
{
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (m_geometryApplied && margins == m_margins)
        return;
    m_geometryApplied = true;
    m_margins = margins;
    // Qt sets the client size only: the outer size is what is left once the frame is taken off.
    if (m_cx != CW_USEDEFAULT && m_cy != CW_USEDEFAULT) {
        const QSize client(std::max(1, m_cx - margins.left() - margins.right()),
                           std::max(1, m_cy - margins.top() - margins.bottom()));
        if (m_style & WS_THICKFRAME)
            resize(client);
        else
            setFixedSize(client);
    }
    if (m_x != CW_USEDEFAULT && m_y != CW_USEDEFAULT)
        move(m_x, m_y);  // a window's position includes its frame
}

void FrameWidget::showEvent(QShowEvent* event)
{
    if (QWindow* window = windowHandle(); window && !m_watching) {
        window->installEventFilter(this);
        m_watching = true;
    }
    ApplyGeometry();
    QMainWindow::showEvent(event);
}

bool FrameWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar() && event->type() == QEvent::Shortcut && menuBar()->hasFocus()) {
        // A menu's Alt+letter while the menu bar already has the keyboard (after a lone Alt, or
        // Esc from a menu): Qt's menu bar would note itself as the widget to give the keyboard
        // back to when its menu closes, and keep it for good. The view has it back first, so
        // that the menu bar notes the view.
        if (QWidget* view = centralWidget())
            view->setFocus(Qt::MenuBarFocusReason);
        return false;
    }
    if (watched != windowHandle())
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Expose: {
        // Qt answers an expose by flushing its backing store where nothing is dirty, without a
        // paint; the view must paint all the same. But on X, Qt reports a mapping twice: its own
        // expose as the window maps, then the X server's of the same area, which finds the screen
        // just painted and asks for no paint of its own.
        auto* view = dynamic_cast<ViewWidget*>(PeerWidget(m_frame->GetActiveView()));
        const auto handle = [&] { static_cast<QObject*>(windowHandle())->event(event); };
        const bool wasExposed = m_exposed;
        const bool painted = view ? view->AskedToPaintDuring(handle) : (handle(), true);
        m_exposed = windowHandle() && windowHandle()->isExposed();
        if (view && m_exposed && !painted && !m_mappingEcho)
            view->repaint();
        m_mappingEcho = !wasExposed && m_exposed && QGuiApplication::platformName() == QLatin1String("xcb");
        ApplyGeometry();
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        ApplyGeometry();
        break;
    case QEvent::KeyPress:
        // An Alt that reaches the frame while one of its menus is open was pressed before the menu
        // opened (what comes after goes to the menu's own window, which holds the keyboard): it is
        // the Alt of the Alt+letter that opened it. It comes this late when Qt's bridge to a screen
        // reader holds each key until the reader lets it through, while the letter's shortcut acts
        // at once; handed on to the menu, it would close it.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt &&
            qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return true;
        break;
    case QEvent::WindowUnblocked:
        // A modal window over this one has closed: its owner becomes the active window again, also
        // with no window manager to hand the focus back.
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (isVisible() && !isMinimized() && !QApplication::activeModalWidget() &&
                (!active || !active->isVisible()))
                activateWindow();
        });
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !(m_style & WS_MAXIMIZEBOX) &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            m_geometryApplied = false;
            ApplyGeometry();
        });
    }
    QMainWindow::changeEvent(event);
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_frame->OnClose();
}

bool FrameWidget::focusNextPrevChild(bool)
{
    // A frame window does no Tab navigation: a Tab the view handed on to default processing ends
    // here. Qt's would find no other widget and repaint the view to show its focus.
    return false;
}

CFrameWnd::~CFrameWnd()
{
    m_pViewActive.reset();
    DestroyPeerWidget(this);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CDocument* document, const CRuntimeClass* viewClass)
{
    CREATESTRUCT cs;
    if (!PrepareCreation(document, cs))
        return FALSE;

    // The program ends when its main frame closes (OnClose), not when Qt sees no window left.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto* widget = new FrameWidget(this, cs);
    widget->setWindowTitle(QString::fromStdString(m_strTitle.str()));
    widget->BuildMenu(nIDResource);
    widget->BuildAccelerators(nIDResource);
    const QImage icon = LoadIconResource(nIDResource);
    if (!icon.isNull())
        widget->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    AttachPeer(*this, MakeWndPeer(widget));

    return CreateActiveView(document, viewClass);
}

void CFrameWnd::OnClose()
{
    // The document is never marked modified here, so there is nothing to ask.
    if (QWidget* widget = PeerWidget(this))
        widget->hide();
    if (AfxGetMainWnd() == this)
        QCoreApplication::exit(0);
}
