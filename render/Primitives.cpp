/*
 * Draws filled boxes, text labels and tiled backgrounds on the caller's canvas. Each function
 * makes the GDI objects it needs, selects them, draws, and selects the previous ones back before
 * it deletes its own. That order matters: an object must not be deleted while a canvas still has
 * it selected.
 */
#include "render/Primitives.h"

void FillBox(CDC& dc, COLORREF colour, CRect rect)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBrush* previous = dc.SelectObject(&brush);
    dc.Rectangle(rect);
    dc.SelectObject(previous);
    brush.DeleteObject();
}

void DrawLabel(CDC& dc, int x, int y, COLORREF textColour, COLORREF bkColour, int size, const CString& face,
               const CString& text, std::int8_t mode, CRect rect)
{
    CFont font;
    font.CreatePointFont(size, face, &dc);
    CFont* previous = dc.SelectObject(&font);
    dc.SetTextColor(textColour);
    dc.SetBkColor(bkColour);
    rect.top += 8;
    if (mode >= 1)
        dc.SetBkMode(TRANSPARENT);
    // A negative mode centres the text too, but leaves the background mode as the canvas has it.
    if (mode == 0)
        dc.TextOut(x, y, text);
    else
        dc.DrawText(text, rect, DT_CENTER);
    dc.SelectObject(previous);
    font.DeleteObject();
}

void TileBitmap(CDC& dc, UINT bitmapId, CSize tile, CRect area)
{
    // A tile of no size would never move the loop on.
    if (tile.cx <= 0 || tile.cy <= 0)
        return;
    CBitmap bitmap;
    bitmap.LoadBitmap(bitmapId & 0xFFFF);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* previous = memory.SelectObject(&bitmap);
    // Both bounds are inclusive: with a 110 × 85 tile and an area of 500 × 400 at the origin,
    // columns start at 0 to 440 and rows at 0 to 340, 25 copies, the last ones running past the
    // edge.
    for (int row = 0; row * tile.cy <= area.bottom; ++row)
        for (int column = 0; column * tile.cx <= area.right; ++column)
            dc.BitBlt(area.left + column * tile.cx, area.top + row * tile.cy, tile.cx, tile.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    bitmap.DeleteObject();
    memory.DeleteDC();
}
