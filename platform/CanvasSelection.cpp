#include "platform/CanvasSelection.h"

#ifndef _WIN32

namespace {

// A layer object holds handles of its own kind only (its Create or Load call, or a canvas's stock
// object, made them): one with a handle is one the canvas can take.
template <class Object>
Object* Select(CanvasSelection* selection, Object* object)
{
    if (!selection || !object || !object->Handle())
        return nullptr;
    return selection->Record(object);
}

}  // namespace

CBrush* CDC::SelectObject(CBrush* brush) { return Select(SelectionOf(m_impl.get()), brush); }

CFont* CDC::SelectObject(CFont* font) { return Select(SelectionOf(m_impl.get()), font); }

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CanvasSelection* selection = SelectionOf(m_impl.get());
    return selection && selection->memory ? Select(selection, bitmap) : nullptr;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    CanvasSelection* selection = SelectionOf(m_impl.get());
    return selection ? std::exchange(selection->textColour, colour & 0x00FFFFFF) : 0;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    CanvasSelection* selection = SelectionOf(m_impl.get());
    return selection ? std::exchange(selection->bkColour, colour & 0x00FFFFFF) : 0;
}

int CDC::SetBkMode(int mode)
{
    CanvasSelection* selection = SelectionOf(m_impl.get());
    if (!selection || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(selection->bkMode, mode);
}

#endif
