/*
 * Delivers window messages to their handlers and lets a handler run the default processing through
 * Default. The record currentMessage holds the window and default procedure being served;
 * DeliverMessage saves and restores it so that deliveries can nest, and deliveryDepth holds back
 * the flush until the outermost one ends.
 */
#include "platform/Wnd.h"

#include <functional>

#include "platform/MessageDelivery.h"
#include "platform/WinApp.h"

namespace {
struct CurrentMessage {
    CWnd* wnd = nullptr;
    const std::function<void()>* defaultProc = nullptr;
};
CurrentMessage currentMessage;
int deliveryDepth = 0;
}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // From here on AfxGetMainWnd returns null instead of a pointer to a destroyed window.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (currentMessage.wnd == this)
        currentMessage = {};
    AttachPeer(*this, nullptr);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

LRESULT CWnd::Default()
{
    if (currentMessage.wnd == this && currentMessage.defaultProc && *currentMessage.defaultProc) {
        // The pointer is copied out first, so the record can be cleared before the call and a
        // Default reached from inside the procedure does nothing.
        const std::function<void()>* proc = currentMessage.defaultProc;
        currentMessage.defaultProc = nullptr;  // once per message
        (*proc)();
    }
    return 0;
}

CWnd* AfxGetMainWnd()
{
    const CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

BOOL DeliverMessage(CWnd& wnd, const AfxMessage& msg, const std::function<void()>& defaultProc)
{
    const CurrentMessage outer = currentMessage;
    currentMessage = {&wnd, &defaultProc};
    ++deliveryDepth;
    const BOOL handled = wnd.Dispatch(msg);
    if (!handled && defaultProc)
        defaultProc();
    --deliveryDepth;
    currentMessage = outer;
    if (deliveryDepth == 0)
        GdiFlush();
    return handled;
}
