#include "platform/FrameWnd.h"

#include <algorithm>
#include <string>

#include "platform/Resources.h"
#include "platform/View.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"
#include "platform/web/WndPeer.h"

namespace {

// The frame the page draws has the classic system's measures: a fixed frame of 3 pixels (a sizing
// border of 4), a caption bar of 18 and its line, a menu bar of 18 and its line.
constexpr int FixedFrame = 3, SizingFrame = 4, CaptionBar = 19, MenuBar = 19;

}  // namespace

CFrameWnd::~CFrameWnd()
{
    m_pViewActive.reset();
    if (PeerOf(this))
        page::DestroyFrame();
    AttachPeer(*this, nullptr);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CDocument* document, const CRuntimeClass* viewClass)
{
    CREATESTRUCT cs;
    if (!PrepareCreation(document, cs))
        return FALSE;

    // A default place is the page's top-left corner, inside its margin.
    const int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    const int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    const int cx = cs.cx == CW_USEDEFAULT ? 640 : cs.cx;
    const int cy = cs.cy == CW_USEDEFAULT ? 480 : cs.cy;
    const std::string icon = "/res/icon/" + std::to_string(nIDResource);
    const int viewCanvas = page::CreateFrame(m_strTitle.c_str(), x, y, cx, cy, m_dwStyle, icon.c_str());
    const std::span<const MenuPopupResource> menu = AfxFindMenu(nIDResource);
    for (const MenuPopupResource& popup : menu) {
        const int index = page::AddMenuPopup(popup.text);
        for (const MenuItemResource& item : popup.items)
            page::AddMenuItem(index, item.text, item.id);
    }
    for (const AcceleratorEntry& entry : AfxFindAcceleratorTable(nIDResource))
        page::AddAccelerator(entry.flags, entry.key, entry.command);

    const int border = (m_dwStyle & WS_THICKFRAME) ? SizingFrame : FixedFrame;
    WndPeerPtr peer = MakeWndPeer(WndPeer::Kind::Frame, viewCanvas);
    peer->clientWidth = std::max(1, cx - 2 * border);
    peer->clientHeight = std::max(
        1, cy - 2 * border - ((m_dwStyle & WS_CAPTION) == WS_CAPTION ? CaptionBar : 0) - (menu.empty() ? 0 : MenuBar));
    AttachPeer(*this, std::move(peer));
    return CreateActiveView(document, viewClass);
}

void CFrameWnd::OnClose()
{
    // The document is never marked modified here, so there is nothing to ask.
    if (AfxGetMainWnd() == this)
        RequestQuit(0);
}
