/*
 * Sets up a frame's title and active view, and routes its commands. Outside Windows,
 * PrepareCreation stores the style and base title that OnUpdateFrameTitle reads later.
 * CreateActiveView stores the view through which GetActiveDocument finds the document; until then,
 * titles and commands reach no document.
 */
#include "platform/FrameWnd.h"

#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageDelivery.h"
#include "platform/View.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a style still zero gets the default, so one chosen earlier survives.
    if (cs.style == 0)
        cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    return TRUE;
}

CString CFrameWnd::FrameTitle(CDocument* document)
{
    CString title;
    if (CWinApp* app = AfxGetApp())
        title = app->GetAppTitle();
    if (document && document->GetDocTemplate()) {
        CString windowTitle;
        // An empty template field returns FALSE and leaves the application's title in place.
        if (document->GetDocTemplate()->GetDocString(windowTitle, CSingleDocTemplate::windowTitle))
            title = windowTitle;
    }
    return title;
}

#ifndef _WIN32
BOOL CFrameWnd::PrepareCreation(CDocument* document, CREATESTRUCT& cs)
{
    cs.lpszName = FrameTitle(document);
    if (!PreCreateWindow(cs))
        return FALSE;
    m_dwStyle = cs.style;
    m_strTitle = cs.lpszName;
    return TRUE;
}
#endif

BOOL CFrameWnd::CreateActiveView(CDocument* document, const CRuntimeClass* viewClass)
{
    if (!viewClass)
        return TRUE;
    std::unique_ptr<CView> view = CreateObjectAs<CView>(viewClass);
    if (!view || !view->Create(this, document))
        return FALSE;
    // Kept only once Create succeeds; otherwise the local pointer frees the new view and
    // m_pViewActive is unchanged.
    m_pViewActive = std::move(view);
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::OnUpdateFrameTitle()
{
    if (!(m_dwStyle & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    if (!document || document->GetTitle().IsEmpty()) {
        SetWindowText(m_strTitle);
        return;
    }
    // A base title "App" and a document "a.txt" give "App - a.txt".
    SetWindowText(CString(m_strTitle.str() + " - " + document->GetTitle().str()));
}

BOOL CFrameWnd::OnCmdMsg(UINT nID)
{
    AfxMessage msg;
    msg.message = WM_COMMAND;
    msg.id = nID;
    BOOL handled = FALSE;
    if (m_pViewActive)
        handled = DeliverMessage(*m_pViewActive, msg);
    if (!handled)
        if (CDocument* document = GetActiveDocument())
            handled = document->Dispatch(msg);
    if (!handled)
        handled = DeliverMessage(*this, msg);
    if (!handled)
        if (CWinApp* app = AfxGetApp())
            handled = app->Dispatch(msg);
    // Dispatch is a bare handler lookup, so what document or application handlers drew reaches the
    // screen here.
    GdiFlush();
    return handled;
}
