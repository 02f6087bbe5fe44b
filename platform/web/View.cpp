#include "platform/View.h"

#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/WndPeer.h"

CView::~CView()
{
    if (m_pDocument && m_pDocument->m_pView == this)
        m_pDocument->m_pView = nullptr;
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
    m_pDocument = document;
    if (document)
        document->m_pView = this;
    AttachPeer(*this, MakeWndPeer(WndPeer::Kind::View, frame->handle));
    return TRUE;
}
