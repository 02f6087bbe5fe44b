#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "platform/Types.h"
#include "platform/WindowsNames.h"

class CDC;
struct WndPeer;  // the window-system object behind a CWnd, each backend's own (its WndPeer.h)
struct WndPeerDelete {
    void operator()(WndPeer* peer) const;  // the backend's, where a WndPeer is complete
};
using WndPeerPtr = std::unique_ptr<WndPeer, WndPeerDelete>;

#ifndef _WIN32
using LRESULT = long;

inline constexpr UINT WS_OVERLAPPED = 0x00000000;
inline constexpr UINT WS_MAXIMIZEBOX = 0x00010000;
inline constexpr UINT WS_MINIMIZEBOX = 0x00020000;
inline constexpr UINT WS_THICKFRAME = 0x00040000;
inline constexpr UINT WS_SYSMENU = 0x00080000;
inline constexpr UINT WS_CAPTION = 0x00C00000;
inline constexpr UINT WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
#endif
inline constexpr UINT FWS_ADDTOTITLE = 0x00008000;

#ifndef _WIN32
inline constexpr int CW_USEDEFAULT = int(0x80000000u);

inline constexpr int SW_SHOW = 5;

// The window-creation parameters PreCreateWindow may change. x, y, cx and cy are the outer
// geometry of a top-level window.
struct CREATESTRUCT {
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    UINT style = 0;
    CString lpszName;
};
#endif

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd();
    ~CWnd() override;

    WndPeer* Peer() const { return m_peer.get(); }

    // Fills in or changes the creation parameters; FALSE refuses the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    void SetWindowText(const CString& text);
    BOOL ShowWindow(int nCmdShow);  // SW_SHOW, the one the program uses; TRUE if it was visible before
    void UpdateWindow();  // paints whatever is pending, at once
    void Invalidate();  // the whole client area will be painted

    // A canvas for the whole client area; every window hands out one; give it back with ReleaseDC,
    // which puts what was drawn on the screen.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Default processing of the message being handled now.
    LRESULT Default();

protected:
    friend void AttachPeer(CWnd& wnd, WndPeerPtr peer);
    WndPeerPtr m_peer;

    DECLARE_MESSAGE_MAP()
};

// The backend's: wnd owns peer from then on, and frees the one it had; null detaches.
void AttachPeer(CWnd& wnd, WndPeerPtr peer);

// The application's main window (CWinApp::m_pMainWnd), or null before one exists.
CWnd* AfxGetMainWnd();

#ifndef _WIN32
// Puts everything drawn through window canvases so far on the screen, at once, without painting
// (on Windows, the system's GdiFlush: drawing goes to the window itself).
void GdiFlush();

#endif

// A modal warning box with an OK button over the main window, captioned with the application title.
int AfxMessageBox(const CString& text);
