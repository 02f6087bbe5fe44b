#include "platform/PaintDC.h"

#include "platform/win32/WndPeer.h"

struct CPaintDC::Cycle {
    HWND hwnd;
    PAINTSTRUCT paint;
};

// The paint context itself stays attached to nothing: the window's canvases do the drawing.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    HWND hwnd = PeerHwnd(m_pWnd);
    auto cycle = std::make_unique<Cycle>(Cycle{hwnd, {}});
    if (hwnd && BeginPaint(hwnd, &cycle->paint))
        m_cycle = std::move(cycle);
}

CPaintDC::~CPaintDC()
{
    if (m_cycle)
        EndPaint(m_cycle->hwnd, &m_cycle->paint);
}
