/*
 * Turns window calls into calls on the page, chosen by the kind in the window's peer. Captions and
 * showing need a Frame peer; painting goes to a view, which for a frame is its active view. GetDC
 * makes a context on the heap and ReleaseDC deletes it, so the two have to be paired.
 */
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WndPeer.h"

const WndPeer* PeerOf(const CWnd* wnd) { return wnd ? wnd->Peer() : nullptr; }

// Only the frame has a caption: the page's title and the caption bar.
void CWnd::SetWindowText(const CString& text)
{
    WndPeer* peer = Peer();
    if (!peer || peer->kind != WndPeer::Kind::Frame)
        return;
    page::SetCaption(text.c_str());
}

BOOL CWnd::ShowWindow(int)
{
    WndPeer* peer = Peer();
    if (!peer || peer->kind != WndPeer::Kind::Frame)
        return FALSE;
    // Read before the flag is set: on a fresh peer the first call returns FALSE, the second TRUE.
    const BOOL wasVisible = peer->visible;
    page::ShowFrame(peer->clientWidth, peer->clientHeight);
    peer->visible = true;
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(this))
        PaintNowIfMarked(frame->GetActiveView());
    else if (auto* view = dynamic_cast<CView*>(this))
        PaintNowIfMarked(view);
}

void CWnd::Invalidate()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(this))
        MarkForPaint(frame->GetActiveView());
    else if (auto* view = dynamic_cast<CView*>(this))
        MarkForPaint(view);
}

CDC* CWnd::GetDC()
{
    const WndPeer* peer = PeerOf(this);
    // Other windows get a default-made CDC instead of null, so the result can go to ReleaseDC in
    // either case.
    if (!peer || peer->kind != WndPeer::Kind::View)
        return new CDC;
    return NewCanvasOnPage(peer->handle);
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    delete dc;
    return 1;
}

void WndPeerDelete::operator()(WndPeer* peer) const { delete peer; }

void AttachPeer(CWnd& wnd, WndPeerPtr peer) { wnd.m_peer = std::move(peer); }

// What is drawn on the page's canvases is shown whenever the program waits.
void GdiFlush() {}
