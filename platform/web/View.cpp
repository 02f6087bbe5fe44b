#include "platform/View.h"

#include "platform/FrameWnd.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/WndPeer.h"

CView::~CView()
{
    AttachDocument(nullptr);
    ForgetWindow(this);
    AttachPeer(*this, nullptr);
}

// The page's frame has the view's canvas already: the view takes it over.
BOOL CView::Create(CFrameWnd* parent, CDocument* document)
{
    const WndPeer* frame = PeerOf(parent);
    if (!frame || frame->kind != WndPeer::Kind::Frame)
        return FALSE;
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs))
        return FALSE;
    m_pParentFrame = parent;
    AttachDocument(document);
    AttachPeer(*this, MakeWndPeer(WndPeer::Kind::View, frame->handle));
    return TRUE;
}
