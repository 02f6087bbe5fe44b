#include "platform/PaintDC.h"

#include <unordered_map>

#include "platform/win32/WndPeer.h"

namespace {

struct PaintCycle {
    HWND hwnd;
    PAINTSTRUCT paint;
};
std::unordered_map<const CPaintDC*, PaintCycle>& paintCycles()
{
    static std::unordered_map<const CPaintDC*, PaintCycle> map;
    return map;
}

}  // namespace

// The paint context itself stays attached to nothing: the window's canvases do the drawing.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    HWND hwnd = PeerHwnd(m_pWnd);
    PaintCycle cycle{hwnd, {}};
    if (hwnd && BeginPaint(hwnd, &cycle.paint))
        paintCycles()[this] = cycle;
}

CPaintDC::~CPaintDC()
{
    const auto found = paintCycles().find(this);
    if (found == paintCycles().end())
        return;
    EndPaint(found->second.hwnd, &found->second.paint);
    paintCycles().erase(found);
}
