#include "app/TovikView.h"

#include "app/TovikGame.h"
#include "game/GameController.h"
#include "platform/PaintDC.h"
#include "res/ResourceIds.h"

const CRuntimeClass CTovikView::runtimeClass = DynamicRuntimeClass<CTovikView>("CTovikView", &CView::runtimeClass);

const AFX_MSGMAP_ENTRY CTovikView::messageEntries[] = {
    AfxMsgEntry::Paint<&CTovikView::OnPaint>(),
    AfxMsgEntry::KeyDown<&CTovikView::OnKeyDown>(),
    AfxMsgEntry::LButtonDown<&CTovikView::OnLButtonDown>(),
    AfxMsgEntry::Command<&CTovikView::OnGoToTitle>(IDM_GO_TO_TITLE),
};
const AFX_MSGMAP CTovikView::messageMap{&CView::messageMap, messageEntries, std::size(messageEntries)};

CTovikView::CTovikView() = default;

CTovikView::~CTovikView() = default;

const CRuntimeClass* CTovikView::GetRuntimeClass() const { return &runtimeClass; }
const AFX_MSGMAP* CTovikView::GetMessageMap() const { return &messageMap; }

BOOL CTovikView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

void CTovikView::OnDraw(CDC*) {}

void CTovikView::RepaintNow() { OnPaint(); }

void CTovikView::OnPaint()
{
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
