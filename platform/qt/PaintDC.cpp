#include "platform/PaintDC.h"

#include "platform/qt/WndPeer.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    if (WindowSurface* surface = SurfaceOf(m_pWnd))
        surface->BeginPaintCycle();
}

CPaintDC::~CPaintDC()
{
    if (WindowSurface* surface = SurfaceOf(m_pWnd))
        surface->EndPaintCycle();
}
