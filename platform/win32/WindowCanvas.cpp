#include <unordered_map>

#include "platform/DeviceContext.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WndPeer.h"

namespace {

// A window canvas: the window's own device context for as long as the canvas lives.
struct WindowCanvas {
    HWND hwnd;
    HDC hdc;
};
std::unordered_map<CDC*, WindowCanvas>& windowCanvases()
{
    static std::unordered_map<CDC*, WindowCanvas> map;
    return map;
}

}  // namespace

CDC* CWnd::GetDC()
{
    HWND hwnd = PeerHwnd(this);
    HDC hdc = hwnd ? ::GetDC(hwnd) : nullptr;
    if (!hdc)
        return new CDC;
    CDC* dc = NewCanvasOnHdc(hdc);
    windowCanvases()[dc] = {hwnd, hdc};
    return dc;
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    const auto found = windowCanvases().find(dc);
    delete dc;  // puts the context's own objects back first
    if (found == windowCanvases().end())
        return 1;
    const WindowCanvas canvas = found->second;
    windowCanvases().erase(found);
    return ::ReleaseDC(canvas.hwnd, canvas.hdc);
}
