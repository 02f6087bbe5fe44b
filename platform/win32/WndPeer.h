#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Wnd.h"

// What stands behind a CWnd on the Windows backend: its window handle, and for a frame its
// accelerator table, which the message loop translates the keys of. The CWnd is found again from
// the window itself through WndFromHwnd (a window property, set while attached).
struct WndPeer {
    HWND hwnd = nullptr;
    HACCEL accelerators = nullptr;  // owned: destroyed with the peer
    bool altGaveAccelerator = false;  // the Alt key held now gave a key to the accelerators
    // A view's last few announcements (what its screen said), by child id, oldest first.
    std::vector<std::pair<LONG, std::string>> announcements = {};
    ~WndPeer()
    {
        if (accelerators)
            DestroyAcceleratorTable(accelerators);
    }
};

WndPeerPtr MakeWndPeer(HWND hwnd);
HWND PeerHwnd(const CWnd* wnd);  // null for null or unattached windows
CWnd* WndFromHwnd(HWND hwnd);  // the CWnd attached to hwnd, null for none
CString WindowTextOf(HWND hwnd);

// A window procedure's CWnd for message: WM_NCCREATE attaches hwnd to the Wnd passed as the
// creation parameter; null for that message and for those before it or after the detach, which
// are the system's alone.
template <class Wnd>
Wnd* WndForMessage(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* wnd = static_cast<Wnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        AttachPeer(*wnd, MakeWndPeer(hwnd));
        return nullptr;
    }
    return dynamic_cast<Wnd*>(WndFromHwnd(hwnd));
}
