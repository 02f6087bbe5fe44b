#pragma once

#include "platform/DeviceContext.h"

// A canvas on a device context that the caller owns: hdc stays valid until the canvas is deleted,
// and the canvas puts the context's own objects back when it is. Fresh defaults on hdc: white
// brush, black one-pixel pen, OPAQUE, black text on white, the system font.
CDC* NewCanvasOnHdc(HDC hdc);

// A canvas on the device context of hwnd's client area (GetDC) with the same defaults, which
// gives the context back to the window (ReleaseDC) when it is deleted. Attached to nothing when
// the window gives no context.
CDC* NewWindowCanvas(HWND hwnd);

// The device context a canvas draws on; null for one attached to nothing.
HDC CanvasHdc(const CDC& dc);
