#include "platform/DeviceContext.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WndPeer.h"

CDC* CWnd::GetDC() { return NewWindowCanvas(PeerHwnd(this)); }

// The canvas gives the window its context back as it goes, after putting the context's own
// objects back.
int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    delete dc;
    return 1;
}
