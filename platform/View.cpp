#include "platform/View.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::CView() = default;

void CView::OnInitialUpdate() { Invalidate(); }

void CView::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CView::OnLButtonDown(UINT, CPoint) { Default(); }
