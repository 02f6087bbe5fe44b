#include "platform/View.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

#include "platform/FrameWnd.h"
#include "platform/MessageDelivery.h"
#include "platform/qt/FrameWidget.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/WndPeer.h"

ViewWidget::ViewWidget(CView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_surface(1, 1, QImage::Format_RGB32)
{
    m_surface.fill(Qt::white);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers every pixel
    InstallViewAccessibility();
}

void ViewWidget::PresentNow()
{
    if (m_inPaintEvent || !isVisible())
        return;
    m_presenting = true;
    repaint();
    m_presenting = false;
}

bool ViewWidget::AskedToPaintDuring(const std::function<void()>& handle)
{
    m_asked = false;
    handle();
    return m_asked;
}

void ViewWidget::RunPaintRoutine()
{
    m_asked = true;
    AfxMessage msg;
    msg.message = WM_PAINT;
    DeliverMessage(*m_view, msg);
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
    const bool asked = !m_presenting;  // a request of the window system, not our own presentation
    FitSurface(size());  // the ratio changes when the window moves to another screen
    m_inPaintEvent = true;
    if (asked)
        RunPaintRoutine();
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_surface);
    }
    m_inPaintEvent = false;
    if (asked && event->region() != QRegion(rect())) {
        // The paint routine redrew everything, but only the asked-for part has reached the screen.
        MarkDrawn();
        QMetaObject::invokeMethod(
            this, [this] { Present(); }, Qt::QueuedConnection);
    } else {
        m_drawn = false;
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    FitSurface(event->size());
    QWidget::resizeEvent(event);
}

void ViewWidget::FitSurface(QSize size)
{
    // The surface has the screen's pixels, so that what is drawn on it is as sharp as the menu; it
    // is addressed in the view's own coordinates all the same.
    size = size.expandedTo(QSize(1, 1));
    const qreal ratio = devicePixelRatio();
    const QSize pixels(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    if (pixels == m_surface.size() && ratio == m_surface.devicePixelRatio())
        return;
    QImage surface(pixels, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    QPainter(&surface).drawImage(0, 0, m_surface);
    m_surface = surface;
}

void ViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (IsSystemKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    AfxMessage msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VirtualKeyFromQt(event->key(), event->modifiers());
    DeliverMessage(*m_view, msg, [this, event] { QWidget::keyPressEvent(event); });
}

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    DeliverPress(CPoint(p.x(), p.y()), [this, event] { QWidget::mousePressEvent(event); });
}

void ViewWidget::DeliverPress(CPoint point, const std::function<void()>& defaultProc)
{
    AfxMessage msg;
    msg.message = WM_LBUTTONDOWN;
    msg.point = point;
    DeliverMessage(*m_view, msg, defaultProc);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click comes as this event alone, and the view's window does not
    // handle double-clicks; QWidget's default would hand it on as a press.
    event->accept();
}

bool ViewWidget::focusNextPrevChild(bool)
{
    return false;  // Tab is a key for the view, not focus navigation
}

// QWidget's defaults repaint the widget to show the change, which here would run the paint
// routine; the view looks the same with and without the focus.
void ViewWidget::focusInEvent(QFocusEvent* event) { event->accept(); }
void ViewWidget::focusOutEvent(QFocusEvent* event) { event->accept(); }

CView::~CView()
{
    AttachDocument(nullptr);
    DestroyPeerWidget(this);
}

BOOL CView::Create(CFrameWnd* parent, CDocument* document)
{
    auto* frameWidget = dynamic_cast<QMainWindow*>(PeerWidget(parent));
    if (!frameWidget)
        return FALSE;
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs))
        return FALSE;
    m_pParentFrame = parent;
    AttachDocument(document);
    auto* widget = new ViewWidget(this, frameWidget);
    frameWidget->setCentralWidget(widget);
    widget->setFocus();
    AttachPeer(*this, MakeWndPeer(widget));
    return TRUE;
}
