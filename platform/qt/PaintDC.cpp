#include "platform/PaintDC.h"

#include "platform/qt/WndPeer.h"

// The widget whose surface's cycle began: the cycle ends on the same one.
struct CPaintDC::Cycle {
    QPointer<QWidget> widget;
};

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    if (WindowSurface* surface = SurfaceOf(m_pWnd)) {
        surface->BeginPaintCycle();
        m_cycle = std::make_unique<Cycle>(Cycle{PeerWidget(m_pWnd)});
    }
}

CPaintDC::~CPaintDC()
{
    if (WindowSurface* surface = m_cycle ? dynamic_cast<WindowSurface*>(m_cycle->widget.data()) : nullptr)
        surface->EndPaintCycle();
}
