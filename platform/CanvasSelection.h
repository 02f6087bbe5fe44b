#pragma once

#include <memory>
#include <utility>

#include "platform/DeviceContext.h"
#include "platform/GdiObject.h"

// What a canvas has selected of each kind: the layer object SelectObject hands back and the
// handle the canvas draws with, which keeps the object's drawing object alive until it is
// deselected. The backend's canvas (CDC::Impl, derived from this) fills in the fresh canvas's own
// objects and selects them.
struct CanvasSelection {
    CBrush stockBrush;
    CFont stockFont;
    CBitmap stockBitmap;

    CBrush* brushObject = nullptr;
    CFont* fontObject = nullptr;
    CBitmap* bitmapObject = nullptr;
    std::shared_ptr<GdiHandle> brush, font, bitmap;

    bool memory = false;  // made by CreateCompatibleDC: the one kind of canvas that takes a bitmap

    // The text and background state of a canvas that keeps it itself (on Windows the device context
    // keeps it), as the fresh canvas has it.
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = OPAQUE;

    // Records object, one the canvas has taken, as the selected one of its kind; the one before.
    CBrush* Record(CBrush* object) { return Record(brushObject, brush, object); }
    CFont* Record(CFont* object) { return Record(fontObject, font, object); }
    CBitmap* Record(CBitmap* object) { return Record(bitmapObject, bitmap, object); }

private:
    template <class Object>
    static Object* Record(Object*& selected, std::shared_ptr<GdiHandle>& handle, Object* object)
    {
        handle = object->Handle();
        return std::exchange(selected, object);
    }
};

#ifndef _WIN32
// The canvas state of m_impl, null for a context attached to nothing: the backend's, as only it
// knows its CDC::Impl. Over it CanvasSelection.cpp gives every backend but the Windows one (whose
// device context selects and keeps the state itself) CDC's SelectObject, SetTextColor,
// SetBkColor and SetBkMode.
CanvasSelection* SelectionOf(CDC::Impl* impl);
#endif
