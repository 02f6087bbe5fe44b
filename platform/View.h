#pragma once

#include "platform/Accessible.h"
#include "platform/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

// A child window over a document that fills its frame's client area. Its window canvas
// (GetDC) draws on a persistent surface of the client area's size.
class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CView();
    ~CView() override;

    BOOL Create(CFrameWnd* parent, CDocument* document);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    void OnInitialUpdate();  // after a new or opened document: repaint the view
    virtual void OnDraw(CDC* pDC) = 0;

    // What the view shows, for assistive technology: each change is announced by the backend.
    void SetAccessibleScreen(AccessibleScreen screen);
    const AccessibleScreen& AccessibleDescription() const { return m_accessible; }

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);

private:
    friend class CDocument;  // forgets itself here when it goes first
    // The view and this document know each other from here on, and the document before it no
    // longer knows the view (none: the view's end).
    void AttachDocument(CDocument* document);
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pParentFrame = nullptr;
    AccessibleScreen m_accessible;

    DECLARE_MESSAGE_MAP()
};

// Each backend's: announces the changes of view's accessible screen to the platform, the items
// about to go while they are still there, then the rest once the new screen is in place.
void AnnounceAccessibleRemovals(CView& view, const AccessibleChanges& changes);
void AnnounceAccessibleChanges(CView& view, const AccessibleChanges& changes);
