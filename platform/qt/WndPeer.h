#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Wnd.h"

// What stands behind a CWnd on the Qt backend.
struct WndPeer {
    QPointer<QWidget> widget;
};

void AttachPeer(CWnd& wnd, WndPeer* peer);  // the CWnd owns the peer from then on
QWidget* PeerWidget(const CWnd* wnd);        // null for null or unattached windows
void AfxSetMainWnd(CWnd* wnd);
