#pragma once

#include "platform/View.h"

// How many paints the window system asked of the view's window (WM_PAINT), each running the
// view's paint routine; RepaintNow's are not among them.
int PaintRoutineCount(const CView* view);

// The view's answer to WM_GETOBJECT for its client area: its accessible screen as an IAccessible.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam);
