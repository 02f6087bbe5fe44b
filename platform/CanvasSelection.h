#pragma once

#include <memory>
#include <utility>

#include "platform/GdiObject.h"

// What a canvas has selected of each kind: the layer object SelectObject hands back and the
// handle the canvas draws with, which keeps the object's drawing object alive until it is
// deselected. The backend's canvas fills in the fresh canvas's own objects and selects them.
struct CanvasSelection {
    CBrush stockBrush;
    CFont stockFont;
    CBitmap stockBitmap;

    CBrush* brushObject = nullptr;
    CFont* fontObject = nullptr;
    CBitmap* bitmapObject = nullptr;
    std::shared_ptr<GdiHandle> brush, font, bitmap;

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
