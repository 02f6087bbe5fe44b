#include <unordered_map>

#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

std::unordered_map<HWND, CWnd*>& windows()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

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

void WndPeerDelete::operator()(WndPeer* peer) const { delete peer; }

WndPeerPtr MakeWndPeer(HWND hwnd) { return WndPeerPtr(new WndPeer{hwnd}); }

void AttachPeer(CWnd& wnd, WndPeerPtr peer)
{
    if (wnd.m_peer) {
        if (const auto found = windows().find(wnd.m_peer->hwnd); found != windows().end() && found->second == &wnd)
            windows().erase(found);
    }
    wnd.m_peer = std::move(peer);
    if (wnd.m_peer && wnd.m_peer->hwnd)
        windows()[wnd.m_peer->hwnd] = &wnd;
}

CString WindowTextOf(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return CString(Narrow(text));
}

HWND PeerHwnd(const CWnd* wnd) { return wnd && wnd->Peer() ? wnd->Peer()->hwnd : nullptr; }

CWnd* WndFromHwnd(HWND hwnd)
{
    const auto found = windows().find(hwnd);
    return found == windows().end() ? nullptr : found->second;
}
