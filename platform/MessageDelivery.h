#pragma once

#include <functional>

#include "platform/CmdTarget.h"

class CWnd;

// Delivers one window message to wnd's handlers: CWnd::Default inside them runs defaultProc;
// with no handler defaultProc runs by itself. TRUE when a handler took it. When the outermost
// delivery ends, what the handlers drew is on the screen (GdiFlush).
BOOL DeliverMessage(CWnd& wnd, const AfxMessage& msg, const std::function<void()>& defaultProc = {});
