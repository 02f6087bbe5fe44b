#pragma once

#include <memory>

#include "platform/CanvasSelection.h"
#include "platform/DeviceContext.h"
#include "platform/GdiObject.h"

// A GDI object held by layer objects and canvases alike: deleted with DeleteObject when the last
// holder lets go, so never while a canvas still has it selected. Objects the backend did not
// create (stock objects, a context's own) are never deleted.
struct GdiHandle {
    HGDIOBJ object;
    bool owned;

    explicit GdiHandle(HGDIOBJ object_, bool owned_ = true) : object(object_), owned(owned_) {}
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;
    ~GdiHandle()
    {
        if (owned && object)
            ::DeleteObject(object);
    }
};

struct CDC::Impl : CanvasSelection {
    HDC hdc;  // a memory context's (memory) is deleted with the canvas
    HWND window = nullptr;  // a window canvas's window, which gets hdc back with the canvas

    // What the context held before the canvas took it over, put back when the canvas goes.
    HGDIOBJ ownBrush, ownPen, ownFont, ownBitmap;

    Impl(HDC hdc_, bool memory_);
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();
};
