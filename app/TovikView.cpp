/*
 * Connects window messages to the game controller, passing the shared state, the host and a device
 * context borrowed for that one event. The view keeps no game data of its own.
 */
#include "app/TovikView.h"

#include "app/TovikGame.h"
#include "game/GameController.h"
#include "platform/PaintDC.h"
#include "res/ResourceIds.h"

IMPLEMENT_DYNCREATE(CTovikView, CView)

BEGIN_MESSAGE_MAP(CTovikView, CView)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(IDM_GO_TO_TITLE, &CTovikView::OnGoToTitle)
END_MESSAGE_MAP()

CTovikView::CTovikView() = default;

CTovikView::~CTovikView() = default;

BOOL CTovikView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

// Left empty because OnPaint handles painting itself and does not call it.
void CTovikView::OnDraw(CDC*) {}

void CTovikView::RepaintNow() { OnPaint(); }

void CTovikView::OnPaint()
{
    // Opening and closing this context marks the window as painted. Drawing uses GetDC instead,
    // which is not clipped to the invalid area, so RepaintNow works even when nothing is invalid.
    CPaintDC paintDc(this);
    CDC* dc = GetDC();
    PaintPhase(TheGameState(), TheGameHost(), *dc);
    ReleaseDC(dc);
}

void CTovikView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDC* dc = GetDC();
    HandleKeyDown(TheGameState(), TheGameHost(), *dc, nChar);
    ReleaseDC(dc);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTovikView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDC* dc = GetDC();
    HandleLeftButtonDown(TheGameState(), TheGameHost(), *dc, point.x, point.y);
    ReleaseDC(dc);
    CView::OnLButtonDown(nFlags, point);
}

void CTovikView::OnGoToTitle() { GoToTitle(TheGameState(), TheGameHost()); }
