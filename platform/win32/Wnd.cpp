/*
 * Carries CWnd calls to the Win32 window behind them and keeps the link between the two in both
 * directions. The CWnd holds a peer with the HWND, and the window holds a property that points
 * back to the CWnd; AttachPeer sets both. With no window attached, the calls here that act on one
 * do nothing.
 */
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

void WndPeerDelete::operator()(WndPeer* peer) const { delete peer; }

WndPeerPtr MakeWndPeer(HWND hwnd) { return WndPeerPtr(new WndPeer{hwnd}); }

void AttachPeer(CWnd& wnd, WndPeerPtr peer)
{
    // The old window's property goes only if it still names this CWnd, so a window since attached
    // to another CWnd keeps its link.
    if (wnd.m_peer) {
        if (HWND hwnd = wnd.m_peer->hwnd; hwnd && GetPropW(hwnd, wndProperty) == &wnd)
            RemovePropW(hwnd, wndProperty);
    }
    wnd.m_peer = std::move(peer);
    if (wnd.m_peer && wnd.m_peer->hwnd)
        SetPropW(wnd.m_peer->hwnd, wndProperty, &wnd);
}

CString WindowTextOf(HWND hwnd)
{
    // The length leaves out the terminator, hence the one more; the count that GetWindowTextW
    // returns then trims it off: "abc" takes a buffer of 4 and ends as 3.
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return CString(Narrow(text));
}

HWND PeerHwnd(const CWnd* wnd) { return wnd && wnd->Peer() ? wnd->Peer()->hwnd : nullptr; }

CWnd* WndFromHwnd(HWND hwnd) { return hwnd ? static_cast<CWnd*>(GetPropW(hwnd, wndProperty)) : nullptr; }
