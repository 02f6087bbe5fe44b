#pragma once

#include <functional>

#include "platform/CmdTarget.h"

class CWnd;

// How a backend hands the program a message: one way for each purpose, the same on every backend.
//
// - A window message of the system's (a paint, a key, a press) and a dialog's command (a button,
//   Enter, Esc, the close box) go to DeliverMessage on the window they are for, from the backend's
//   window procedure or event handler, the system's own processing as defaultProc.
// - A press of assistive technology is posted behind the message being handled, then delivered as
//   the system's press: DeliverMessage on the view (on Windows, real button messages through the
//   view's window procedure).
// - A command of the frame's menu or accelerators goes to CFrameWnd::OnCmdMsg, which routes it
//   through the view, the document, the frame and the application, and flushes at the end.
// - CCmdTarget::Dispatch is the message-map lookup alone, for objects without a window (the
//   document, the application): DeliverMessage and OnCmdMsg call it; a backend never does.

// Delivers one window message to wnd's handlers: CWnd::Default inside them runs defaultProc;
// with no handler defaultProc runs by itself. TRUE when a handler took it. When the outermost
// delivery ends, what the handlers drew is on the screen (GdiFlush).
BOOL DeliverMessage(CWnd& wnd, const AfxMessage& msg, const std::function<void()>& defaultProc = {});
