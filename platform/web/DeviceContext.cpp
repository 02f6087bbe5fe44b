/*
 * Draws for CDC on the page's canvases. A context keeps its selected objects and colours in an
 * Impl; each drawing call resolves them to a canvas number, a font and colours, and hands those to
 * the page. NewCanvasOnPage makes a context for a window's canvas, CreateCompatibleDC one that
 * draws on the selected bitmap, and BitBlt copies from one context's canvas to another's. Before
 * either has run, and after DeleteDC, there is no Impl and the drawing calls fail.
 */
#include "platform/DeviceContext.h"

#include <utility>

#include "platform/web/Page.h"
#include "platform/web/WebCanvas.h"

struct CDC::Impl : CanvasSelection {
    int target = 0;  // a window's canvas; 0 for a memory context, which draws on its bitmap

    Impl()
    {
        auto white = std::make_shared<BrushHandle>();
        stockBrush.Attach(white);
        auto system = std::make_shared<FontHandle>();
        system->face = "System";
        system->px = 16;
        stockFont.Attach(system);
        stockBitmap.Attach(std::make_shared<BitmapHandle>());
        Record(&stockBrush);
        Record(&stockFont);
        Record(&stockBitmap);
    }

    // Looked up at each call, so a memory context follows the bitmap selected at that moment. The
    // casts here and below are unchecked: each slot must hold a handle of its own kind.
    int Surface() const { return memory ? static_cast<const BitmapHandle&>(*bitmap).canvas : target; }
    const FontHandle& Font() const { return static_cast<const FontHandle&>(*font); }
    COLORREF BrushColour() const { return static_cast<const BrushHandle&>(*brush).colour; }
};

// Handles are shared, so the canvas goes with the last owner, which need not be the CBitmap that
// loaded it.
BitmapHandle::~BitmapHandle()
{
    if (canvas)
        page::DeleteCanvas(canvas);
}

struct CanvasBackend {
    static void Attach(CDC& dc, std::unique_ptr<CDC::Impl> impl) { dc.m_impl = std::move(impl); }
};

CanvasSelection* SelectionOf(CDC::Impl* impl) { return impl; }

CDC::CDC() = default;

CDC::~CDC() = default;

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    const int surface = m_impl ? m_impl->Surface() : 0;
    if (!surface)
        return FALSE;
    // Corners may come in either order: left 10 and right 4 become 4 and 10. An empty rectangle
    // draws nothing and still returns TRUE.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left > 0 && bottom - top > 0)
        page::Rectangle(surface, left, top, right, bottom, m_impl->BrushColour());
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    const int surface = m_impl ? m_impl->Surface() : 0;
    if (!surface)
        return FALSE;
    const FontHandle& font = m_impl->Font();
    page::TextOut(surface, x, y, text.c_str(), font.face.c_str(), font.px, m_impl->textColour, m_impl->bkMode == OPAQUE,
                  m_impl->bkColour);
    return TRUE;
}

int CDC::DrawText(const CString& text, CRect rect, UINT format)
{
    if (!m_impl)
        return 0;
    const FontHandle& font = m_impl->Font();
    // Of the format bits only DT_CENTER gets through, as a bool.
    return page::DrawText(m_impl->Surface(), text.c_str(), rect.left, rect.top, rect.right, rect.bottom,
                          format & DT_CENTER, font.face.c_str(), font.px, m_impl->textColour, m_impl->bkMode == OPAQUE,
                          m_impl->bkColour);
}

BOOL CDC::CreateCompatibleDC(CDC* /*dc*/)
{
    // A second call replaces the old Impl, and its selections and colours with it.
    m_impl = std::make_unique<Impl>();
    m_impl->memory = true;
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    const int surface = m_impl ? m_impl->Surface() : 0;
    if (!surface || rop != SRCCOPY)
        return FALSE;
    const int from = source && source->m_impl ? source->m_impl->Surface() : 0;
    if (from)  // else nothing to copy: the destination keeps what it had
        page::BitBlt(surface, x, y, width, height, from, sourceX, sourceY);
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_impl)
        return FALSE;
    m_impl.reset();
    return TRUE;
}

CDC* NewCanvasOnPage(int canvas)
{
    // The caller owns the returned context.
    auto* dc = new CDC;
    auto impl = std::make_unique<CDC::Impl>();
    impl->target = canvas;
    CanvasBackend::Attach(*dc, std::move(impl));
    return dc;
}
