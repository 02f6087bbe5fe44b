#pragma once

#include "platform/CmdTarget.h"
#include "platform/Types.h"

struct WndPeer;  // the window-system object behind a CWnd (platform/qt/WndPeer.h)

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP messageMap;

    WndPeer* Peer() const { return m_peer; }

protected:
    friend void AttachPeer(CWnd& wnd, WndPeer* peer);
    WndPeer* m_peer = nullptr;
};

// The application's main window, or null before one exists.
CWnd* AfxGetMainWnd();
