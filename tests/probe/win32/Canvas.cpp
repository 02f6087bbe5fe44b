/*
 * Lets a test paint through a CDC into off-screen pixels and get the result back as a Picture, and
 * measures text with GDI. A Surface keeps one DibSection for its lifetime, so successive paints
 * add to the same pixels until a shot copies them. Bitmap resources are turned into pictures by
 * the same copying step.
 */
#include "tests/probe/Canvas.h"

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/WideText.h"
#include "tests/win32/support/DibSection.h"

namespace probe {
namespace {

Picture PictureOf(const DibSection& section)
{
    // GDI may batch drawing calls, so they must be finished before the pixel memory is read
    // directly.
    GdiFlush();
    const std::uint32_t* bits = section.Bits();
    Picture picture{section.Width(), section.Height(), {}};
    const std::size_t count = std::size_t(section.Width()) * std::size_t(section.Height());
    picture.pixels.reserve(count);
    // The top byte is dropped so that only the colour counts: 0xFF123456 becomes 0x123456.
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels.push_back(bits[i] & 0xFFFFFF);
    return picture;
}

TextBox Measure(HGDIOBJ font, const CString& text)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    const std::wstring wide = Widen(text.str());
    SIZE extent{};
    GetTextExtentPoint32W(screen, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {int(extent.cx), int(metrics.tmHeight)};
}

}  // namespace

struct Surface::Store {
    Store(int width, int height) : section(width, height) {}
    DibSection section;
};

Surface::Surface(const Picture& start) : m_store(std::make_unique<Store>(start.width, start.height))
{
    // The section is sized from width and height, so start.pixels must not hold more than their
    // product.
    std::copy(start.pixels.begin(), start.pixels.end(), m_store->section.Bits());
}
Surface::~Surface() = default;

std::unique_ptr<CDC> Surface::NewCanvas() { return std::unique_ptr<CDC>(NewCanvasOnHdc(m_store->section.Hdc())); }

void Surface::Paint(const std::function<void(CDC&)>& draw)
{
    draw(*NewCanvas());
    GdiFlush();
}

Picture Surface::Shot() const { return PictureOf(m_store->section); }

Picture ResourcePicture(unsigned id)
{
    const std::unique_ptr<DibSection> section = DibSectionOf(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return section ? PictureOf(*section) : Picture{};
}

TextBox MeasureText(int tenthsOfPoint, const CString& face, const CString& text)
{
    CFont font;
    font.CreatePointFont(tenthsOfPoint, face);
    return Measure(font.Handle() ? font.Handle()->object : GetStockObject(SYSTEM_FONT), text);
}

TextBox MeasureSystemText(const CString& text) { return Measure(GetStockObject(SYSTEM_FONT), text); }

}  // namespace probe
