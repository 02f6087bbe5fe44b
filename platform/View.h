#pragma once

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

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);

private:
    friend class CDocument;  // forgets itself here when it goes first
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pParentFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};
