#include "platform/qt/WndPeer.h"

namespace {
CWnd* mainWnd = nullptr;
}

const AFX_MSGMAP CWnd::messageMap{&CCmdTarget::messageMap, nullptr, 0};

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (mainWnd == this)
        mainWnd = nullptr;
    delete m_peer;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return &messageMap; }

void AttachPeer(CWnd& wnd, WndPeer* peer)
{
    if (wnd.m_peer != peer)
        delete wnd.m_peer;
    wnd.m_peer = peer;
}

QWidget* PeerWidget(const CWnd* wnd)
{
    return wnd && wnd->Peer() ? wnd->Peer()->widget.data() : nullptr;
}

CWnd* AfxGetMainWnd() { return mainWnd; }

void AfxSetMainWnd(CWnd* wnd) { mainWnd = wnd; }
