#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/WindowsNames.h"

class CDC;
struct GdiHandle;  // what a backend keeps for a created object, each backend's own (qt/QtCanvas.h, win32/GdiHandle.h)

// A drawing object: nothing until one of the Create/Load calls succeeds, freed by DeleteObject
// or the destructor. A canvas that has the object selected keeps using it until it is
// deselected, even if the object is deleted meanwhile.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject();

    BOOL DeleteObject();  // FALSE when there was nothing to free

    const std::shared_ptr<GdiHandle>& Handle() const { return m_handle; }
    void Attach(std::shared_ptr<GdiHandle> handle) { m_handle = std::move(handle); }

protected:
    std::shared_ptr<GdiHandle> m_handle;
};

class CBrush : public CGdiObject {
public:
    BOOL CreateSolidBrush(COLORREF colour);
};

class CFont : public CGdiObject {
public:
    // Height of the character (em) in pixels: tenths × the screen's logical DPI ÷ 720.
    BOOL CreatePointFont(int tenthsOfPoint, const CString& faceName, CDC* dc = nullptr);
};

class CBitmap : public CGdiObject {
public:
    // A bitmap resource of the program; FALSE, and the bitmap stays empty, when there is none.
    BOOL LoadBitmap(UINT resourceId);
};
