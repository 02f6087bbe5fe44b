#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

// The window property that holds a window's CWnd: the system drops it with the window, and
// windows the layer never attached (message boxes, the system's dialogs) have none.
constexpr wchar_t wndProperty[] = L"TovikWnd";

}  // namespace

void CWnd::SetWindowText(const CString& text)
{
    if (HWND hwnd = PeerHwnd(this))
        SetWindowTextW(hwnd, Widen(text.str()).c_str());
}

CString CWnd::GetWindowText() const
{
    HWND hwnd = PeerHwnd(this);
    return hwnd ? WindowTextOf(hwnd) : CString();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    HWND hwnd = PeerHwnd(this);
    return hwnd ? ::ShowWindow(hwnd, nCmdShow) : FALSE;
}

void CWnd::UpdateWindow()
{
    if (HWND hwnd = PeerHwnd(this))
        ::UpdateWindow(hwnd);
}

void CWnd::Invalidate()
{
    if (HWND hwnd = PeerHwnd(this))
        InvalidateRect(hwnd, nullptr, TRUE);
}

void CWnd::GetClientRect(CRect* rect) const
{
    RECT r{};
    if (HWND hwnd = PeerHwnd(this))
        ::GetClientRect(hwnd, &r);
    *rect = CRect(r.left, r.top, r.right, r.bottom);
}

void AttachPeer(CWnd& wnd, WndPeer* peer)
{
    if (wnd.m_peer == peer)
        return;
    if (wnd.m_peer) {
        if (HWND hwnd = wnd.m_peer->hwnd; hwnd && GetPropW(hwnd, wndProperty) == &wnd)
            RemovePropW(hwnd, wndProperty);
        delete wnd.m_peer;
    }
    wnd.m_peer = peer;
    if (peer && peer->hwnd)
        SetPropW(peer->hwnd, wndProperty, &wnd);
}

CString WindowTextOf(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return CString(Narrow(text));
}

HWND PeerHwnd(const CWnd* wnd) { return wnd && wnd->Peer() ? wnd->Peer()->hwnd : nullptr; }

CWnd* WndFromHwnd(HWND hwnd) { return hwnd ? static_cast<CWnd*>(GetPropW(hwnd, wndProperty)) : nullptr; }
