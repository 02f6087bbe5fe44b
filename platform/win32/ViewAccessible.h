#pragma once

#include <windows.h>

// The view's answer to WM_GETOBJECT for its client area: its accessible screen as an IAccessible.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam);
