#include "platform/GdiObject.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MulDiv.h"
#include "platform/web/Bitmap.h"
#include "platform/web/EmbeddedFiles.h"
#include "platform/web/Page.h"
#include "platform/web/WebCanvas.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    auto handle = std::make_shared<BrushHandle>();
    handle->colour = colour & 0x00FFFFFF;
    m_handle = std::move(handle);
    return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const CString& faceName, CDC* /*dc*/)
{
    auto handle = std::make_shared<FontHandle>();
    handle->face = faceName.str();
    // The page's pixels are the CSS pixels: 96 to the inch. A zero height asks for a default size.
    const int px = std::abs(MulDiv(tenthsOfPoint, 96, 720));
    handle->px = px > 0 ? px : 12;
    m_handle = std::move(handle);
    return TRUE;
}

// The bitmap resources are compiled in (res/CMakeLists.txt).
BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    const std::span<const unsigned char> file =
        web::FindEmbeddedFile("/res/bitmap/" + std::to_string(resourceId & 0xFFFF));
    if (file.empty())
        return FALSE;
    const DecodedBitmap decoded = DecodeBitmapFile(file);
    if (decoded.width == 0)
        return FALSE;
    auto handle = std::make_shared<BitmapHandle>();
    handle->canvas = page::CreateBitmap(decoded.width, decoded.height, decoded.rgba.data());
    m_handle = std::move(handle);
    return TRUE;
}
