#include "app/MainFrame.h"

const CRuntimeClass CMainFrame::runtimeClass = DynamicRuntimeClass<CMainFrame>("CMainFrame", &CFrameWnd::runtimeClass);
const AFX_MSGMAP CMainFrame::messageMap{&CFrameWnd::messageMap, nullptr, 0};

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return &runtimeClass; }
const AFX_MSGMAP* CMainFrame::GetMessageMap() const { return &messageMap; }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = 500;
    cs.cy = 350;
    cs.x = 50;
    cs.y = 50;
    // Caption, window menu with its close box, minimize box, document name in the caption: no
    // sizing border and no maximize box.
    cs.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | FWS_ADDTOTITLE;
    return TRUE;
}
