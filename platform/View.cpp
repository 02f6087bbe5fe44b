/*
 * Keeps a view and its document pointing at each other, and replaces the view's accessible
 * description in step with the announcements about it.
 */
#include "platform/View.h"

#include <utility>

#include "platform/Document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::CView() = default;

void CView::AttachDocument(CDocument* document)
{
    // A document that already points at another view keeps that link. Attaching the same document
    // again clears the link and then restores it.
    if (m_pDocument && m_pDocument->m_pView == this)
        m_pDocument->m_pView = nullptr;
    m_pDocument = document;
    if (document)
        document->m_pView = this;
}

void CView::OnInitialUpdate() { Invalidate(); }

void CView::SetAccessibleScreen(AccessibleScreen screen)
{
    if (screen == m_accessible)
        return;
    const AccessibleChanges changes = CompareAccessibleScreens(m_accessible, screen);
    AnnounceAccessibleRemovals(*this, changes);
    m_accessible = std::move(screen);
    AnnounceAccessibleChanges(*this, changes);
}

void CView::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CView::OnLButtonDown(UINT, CPoint) { Default(); }
