#pragma once

#include <cstdint>
#include <memory>

#include <windows.h>

// A 32-bit top-down DIB section selected into a memory context of its own: the pixel (x, y), as
// 0x00RRGGBB, at Bits()[y × width + x].
class DibSection {
public:
    DibSection(int width, int height) : m_width(width), m_height(height), m_hdc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_previous = SelectObject(m_hdc, m_bitmap);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    ~DibSection()
    {
        SelectObject(m_hdc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_hdc);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    HDC Hdc() const { return m_hdc; }
    std::uint32_t* Bits() const { return m_bits; }

private:
    int m_width, m_height;
    HDC m_hdc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// A bitmap LoadImageW gave (null: none), copied into a section of its size and then deleted.
inline std::unique_ptr<DibSection> DibSectionOf(HANDLE loadedBitmap)
{
    if (!loadedBitmap)
        return nullptr;
    auto* bitmap = static_cast<HBITMAP>(loadedBitmap);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    auto section = std::make_unique<DibSection>(size.bmWidth, size.bmHeight);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(section->Hdc(), 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    GdiFlush();
    return section;
}
