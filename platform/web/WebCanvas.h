#pragma once

#include <string>

#include "platform/CanvasSelection.h"
#include "platform/DeviceContext.h"

// The drawing objects as the page draws with them: a colour, a face with its em height in
// pixels, a canvas of the page's holding a bitmap's pixels.
struct GdiHandle {
    virtual ~GdiHandle() = default;
};
struct BrushHandle : GdiHandle {
    COLORREF colour = 0xFFFFFF;
};
struct FontHandle : GdiHandle {
    std::string face;
    int px = 12;
};
struct BitmapHandle : GdiHandle {
    int canvas = 0;  // 0: a memory context's initial bitmap, which holds no picture
    BitmapHandle() = default;
    BitmapHandle(const BitmapHandle&) = delete;
    BitmapHandle& operator=(const BitmapHandle&) = delete;
    ~BitmapHandle() override;
};

// A heap canvas with the fresh-canvas defaults on the page's canvas of that handle (a window's);
// the caller deletes it.
CDC* NewCanvasOnPage(int canvas);
