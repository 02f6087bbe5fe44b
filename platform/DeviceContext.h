#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/GdiObject.h"
#include "platform/Types.h"
#include "platform/WindowsNames.h"

#ifndef _WIN32
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT DT_CENTER = 1;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
using DWORD = std::uint32_t;
#endif

// A device context: draws into the surface it is attached to (a window's, an image, or the bitmap
// selected into a memory context) with a one-pixel black pen and the selected brush and font.
// Default-constructed, it is attached to nothing and every operation does nothing.
class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Each returns the object of that kind that was selected before, or null (and changes
    // nothing) for a null or empty object, or a bitmap on a context that is not a memory one.
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);

    // Outline on the outermost ring of columns left..right−1 and rows top..bottom−1, inside filled
    // with the brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }

    // Each returns the previous value.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);

    // The top-left of the first character cell at (x, y); in OPAQUE mode the cells are filled with
    // the background colour first.
    BOOL TextOut(int x, int y, const CString& text);
    // Lines broken at line feeds only, laid out from the top, each centred with DT_CENTER (left
    // aligned without it), clipped to the rectangle. Returns the height of the text.
    int DrawText(const CString& text, CRect rect, UINT format);

    // Makes this a memory context with the fresh defaults and no bitmap of its own.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    BOOL DeleteDC();  // detaches; FALSE when attached to nothing

    struct Impl;

private:
    friend struct CanvasBackend;  // each backend's: attaches contexts to its surfaces
    std::unique_ptr<Impl> m_impl;
};
