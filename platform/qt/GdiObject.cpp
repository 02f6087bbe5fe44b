/*
 * Gives brushes, fonts and bitmaps their Qt-backed contents. Each method fills a new handle and
 * assigns it to m_handle as its last step, so a bitmap that can't be loaded returns FALSE and
 * leaves the object with the handle it had.
 */
#include "platform/GdiObject.h"

#include "platform/qt/FontMapping.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/Resources.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    auto handle = std::make_shared<BrushHandle>();
    handle->colour = ToQColor(colour);
    m_handle = std::move(handle);
    return TRUE;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const CString& faceName, CDC* /*dc*/)
{
    auto handle = std::make_shared<FontHandle>();
    handle->font = PointFont(tenthsOfPoint, QString::fromUtf8(faceName.c_str()));
    m_handle = std::move(handle);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    QImage image = LoadBitmapResource(resourceId);
    if (image.isNull())
        return FALSE;
    auto handle = std::make_shared<BitmapHandle>();
    // One conversion here saves one on every copy out of it.
    handle->image = image.convertToFormat(QImage::Format_RGB32);
    m_handle = std::move(handle);
    return TRUE;
}
