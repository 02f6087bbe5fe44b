#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/DeviceContext.h"
#include "platform/Types.h"

// A rectangle in the colour with the canvas's pen around it; the canvas's brush is current again
// afterwards.
void FillBox(CDC& dc, COLORREF colour, CRect rect);

// Mode 0 draws the text at (x, y); any other mode centres it in rect moved 8 pixels down, and a
// mode of 1 or more makes the background transparent. Only the font is put back: the colours
// and the background mode stay set on the canvas.
void DrawLabel(CDC& dc, int x, int y, COLORREF textColour, COLORREF bkColour, int size, const CString& face,
               const CString& text, std::int8_t mode, CRect rect);

// Copies the bitmap's top-left tile-sized block to every tile origin whose offset from the area's
// top-left is at most area.right across and area.bottom down.
void TileBitmap(CDC& dc, UINT bitmapId, CSize tile, CRect area);
