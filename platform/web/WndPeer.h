#pragma once

#include "platform/Wnd.h"

// What stands behind a CWnd on the web backend: the page's handle of its window.
struct WndPeer {
    enum class Kind { Frame, View, Dialog, DialogControl };
    WndPeer(Kind kind_, int handle_, int controlId_ = 0) : kind(kind_), handle(handle_), controlId(controlId_) {}

    Kind kind;
    int handle;  // Frame: its view's canvas; View: its canvas; Dialog and DialogControl: the dialog
    int controlId;  // DialogControl: its id in the dialog
    int clientWidth = 0, clientHeight = 0;  // Frame: the client area under the menu bar
    bool visible = false;
};

inline WndPeerPtr MakeWndPeer(WndPeer::Kind kind, int handle, int controlId = 0)
{
    return WndPeerPtr(new WndPeer(kind, handle, controlId));
}
const WndPeer* PeerOf(const CWnd* wnd);  // null for null or unattached windows
// The controls DDX_Control bound go with their dialog: their CWnds let go of it.
void UnbindControls(int dialog);
