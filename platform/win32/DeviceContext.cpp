/*
 * Draws for CDC through a GDI device context, held together with the record of what is selected in
 * it in CDC::Impl. An Impl starts from the same defaults whatever the HDC came with, and puts the
 * HDC's first objects back when it goes. The context comes from CreateCompatibleDC, from a window,
 * or from a caller's HDC, and that origin decides how it is given up. A canvas without an Impl is
 * valid: its drawing calls do nothing and return FALSE, 0 or null.
 */
#include "platform/DeviceContext.h"

#include <string>

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/WideText.h"

// The four objects are read in the initialiser list because the body then selects others in their
// place; the destructor needs them to put the HDC back as it was found.
CDC::Impl::Impl(HDC hdc_, bool memory_)
    : hdc(hdc_),
      ownBrush(GetCurrentObject(hdc_, OBJ_BRUSH)),
      ownPen(GetCurrentObject(hdc_, OBJ_PEN)),
      ownFont(GetCurrentObject(hdc_, OBJ_FONT)),
      ownBitmap(GetCurrentObject(hdc_, OBJ_BITMAP))
{
    memory = memory_;
    stockBrush.Attach(std::make_shared<GdiHandle>(GetStockObject(WHITE_BRUSH), false));
    stockFont.Attach(std::make_shared<GdiHandle>(GetStockObject(SYSTEM_FONT), false));
    if (memory)  // the initial bitmap, which holds no picture to copy
        stockBitmap.Attach(std::make_shared<GdiHandle>(ownBitmap, false));
    ::SelectObject(hdc, stockBrush.Handle()->object);
    ::SelectObject(hdc, GetStockObject(BLACK_PEN));
    ::SelectObject(hdc, stockFont.Handle()->object);
    ::SetBkMode(hdc, OPAQUE);
    ::SetTextColor(hdc, RGB(0, 0, 0));
    ::SetBkColor(hdc, RGB(255, 255, 255));
    ::SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // The stock objects are recorded like any later selection. For a memory context, BitBlt's test
    // for the initial bitmap compares the recorded bitmap with this one.
    Record(&stockBrush);
    Record(&stockFont);
    if (memory)
        Record(&stockBitmap);
}

// The objects selected last are deselected here, before the handles that hold them let go.
CDC::Impl::~Impl()
{
    ::SelectObject(hdc, ownBrush);
    ::SelectObject(hdc, ownPen);
    ::SelectObject(hdc, ownFont);
    // A memory context was created and is deleted, a window's was borrowed with GetDC and is
    // released, and one handed to NewCanvasOnHdc stays its giver's. Only memory contexts accept
    // another bitmap, so only they need theirs put back.
    if (memory) {
        ::SelectObject(hdc, ownBitmap);
        ::DeleteDC(hdc);
    } else if (window) {
        ::ReleaseDC(window, hdc);
    }
}

struct CanvasBackend {
    static void Attach(CDC& dc, std::unique_ptr<CDC::Impl> impl) { dc.m_impl = std::move(impl); }
    static CDC::Impl* ImplOf(const CDC& dc) { return dc.m_impl.get(); }
};

namespace {

// Selects handle's object into the context when it is a live object of the kind wanted.
bool Select(HDC hdc, const std::shared_ptr<GdiHandle>& handle, DWORD kind)
{
    // GetObjectType gives 0 for a handle that is no longer an object, so a deleted one is refused
    // before GDI is asked to select it.
    return handle && handle->object && GetObjectType(handle->object) == kind && ::SelectObject(hdc, handle->object);
}

}  // namespace

// Defaulted here, where Impl is a complete type, as destroying m_impl requires.
CDC::CDC() = default;

CDC::~CDC() = default;

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!m_impl || !brush || !Select(m_impl->hdc, brush->Handle(), OBJ_BRUSH))
        return nullptr;
    // Recorded only after GDI has accepted the object, so a refused selection leaves the record
    // and the context in step.
    return m_impl->Record(brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!m_impl || !font || !Select(m_impl->hdc, font->Handle(), OBJ_FONT))
        return nullptr;
    return m_impl->Record(font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_impl || !m_impl->memory || !bitmap || !Select(m_impl->hdc, bitmap->Handle(), OBJ_BITMAP))
        return nullptr;
    return m_impl->Record(bitmap);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return m_impl ? ::Rectangle(m_impl->hdc, left, top, right, bottom) : FALSE;
}

// The mask keeps plain RGB: a high byte would make GDI read the value as a palette reference.
// 0x020000FF becomes 0x000000FF, red.
COLORREF CDC::SetTextColor(COLORREF colour) { return m_impl ? ::SetTextColor(m_impl->hdc, colour & 0x00FFFFFF) : 0; }

COLORREF CDC::SetBkColor(COLORREF colour) { return m_impl ? ::SetBkColor(m_impl->hdc, colour & 0x00FFFFFF) : 0; }

int CDC::SetBkMode(int mode)
{
    if (!m_impl || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return ::SetBkMode(m_impl->hdc, mode);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!m_impl)
        return FALSE;
    const std::wstring wide = Widen(text.str());
    return ::TextOutW(m_impl->hdc, x, y, wide.c_str(), int(wide.size()));
}

int CDC::DrawText(const CString& text, CRect rect, UINT format)
{
    if (!m_impl)
        return 0;
    std::wstring wide = Widen(text.str());
    // A copy, so a format that calculates the rectangle (DT_CALCRECT) changes nothing of the
    // caller's; only the returned height comes back.
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    return ::DrawTextW(m_impl->hdc, wide.data(), int(wide.size()), &r, format);
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // The old context goes first, so after a failure the canvas has none. A canvas given as its
    // own model has lost its context by the next line, and the new one is then compatible with the
    // screen.
    m_impl.reset();
    const CDC::Impl* model = dc ? dc->m_impl.get() : nullptr;
    HDC memory = ::CreateCompatibleDC(model ? model->hdc : nullptr);
    if (!memory)
        return FALSE;
    m_impl = std::make_unique<Impl>(memory, true);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    if (!m_impl)
        return FALSE;
    const Impl* from = source ? source->m_impl.get() : nullptr;
    // A memory context still on its initial bitmap holds no picture: nothing is copied.
    if (!from || (from->memory && from->bitmap == from->stockBitmap.Handle()))
        return TRUE;
    return ::BitBlt(m_impl->hdc, x, y, width, height, from->hdc, sourceX, sourceY, rop);
}

BOOL CDC::DeleteDC()
{
    if (!m_impl)
        return FALSE;
    m_impl.reset();
    return TRUE;
}

CDC* NewCanvasOnHdc(HDC hdc)
{
    auto* dc = new CDC;
    if (hdc)
        CanvasBackend::Attach(*dc, std::make_unique<CDC::Impl>(hdc, false));
    return dc;
}

CDC* NewWindowCanvas(HWND hwnd)
{
    auto* dc = new CDC;
    if (HDC hdc = hwnd ? ::GetDC(hwnd) : nullptr) {
        auto impl = std::make_unique<CDC::Impl>(hdc, false);
        // Marks the HDC as the window's, so that the destructor releases it.
        impl->window = hwnd;
        CanvasBackend::Attach(*dc, std::move(impl));
    }
    return dc;
}

HDC CanvasHdc(const CDC& dc)
{
    const CDC::Impl* impl = CanvasBackend::ImplOf(dc);
    return impl ? impl->hdc : nullptr;
}
