#include "platform/GdiObject.h"

#include <cstdlib>
#include <string>

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/JapaneseFace.h"
#include "platform/win32/WideText.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour & 0x00FFFFFF);
    if (!brush)
        return FALSE;
    m_handle = std::make_shared<GdiHandle>(brush);
    return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const CString& faceName, CDC* dc)
{
    HDC hdc = dc ? CanvasHdc(*dc) : nullptr;
    HDC screen = hdc ? nullptr : ::GetDC(nullptr);
    const int dpi = GetDeviceCaps(hdc ? hdc : screen, LOGPIXELSY);
    if (screen)
        ::ReleaseDC(nullptr, screen);

    LOGFONTW font{};
    // Negative: the em height, as the size in points gives it, rather than the cell's.
    font.lfHeight = -std::abs(MulDiv(tenthsOfPoint, dpi, 720));
    font.lfWeight = FW_NORMAL;
    // The face is asked for by its name alone; the font mapper takes the face's own character set.
    // A face the system lacks would be mapped to one without Japanese glyphs: a Japanese face of
    // the same kind is asked for instead.
    font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = InstalledFaceFor(Widen(faceName.str())).substr(0, LF_FACESIZE - 1);
    face.copy(font.lfFaceName, face.size());
    HFONT created = CreateFontIndirectW(&font);
    if (!created)
        return FALSE;
    m_handle = std::make_shared<GdiHandle>(created);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    HBITMAP bitmap = ::LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId & 0xFFFF));
    if (!bitmap)
        return FALSE;
    m_handle = std::make_shared<GdiHandle>(bitmap);
    return TRUE;
}
