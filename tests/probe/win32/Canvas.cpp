#include "tests/probe/Canvas.h"

#include <memory>

#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/WideText.h"
#include "tests/win32/support/DibSection.h"

namespace probe {
namespace {

Picture PictureOf(const DibSection& section)
{
    GdiFlush();
    const std::uint32_t* bits = section.Bits();
    Picture picture{section.Width(), section.Height(), {}};
    const std::size_t count = std::size_t(section.Width()) * std::size_t(section.Height());
    picture.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        picture.pixels.push_back(bits[i] & 0xFFFFFF);
    return picture;
}

}  // namespace

Picture PaintedOver(const Picture& start, const std::function<void(CDC&)>& draw)
{
    DibSection section(start.width, start.height);
    std::copy(start.pixels.begin(), start.pixels.end(), section.Bits());
    {
        std::unique_ptr<CDC> dc(NewCanvasOnHdc(section.Hdc()));
        draw(*dc);
    }
    return PictureOf(section);
}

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
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font.Handle() ? font.Handle()->object : GetStockObject(SYSTEM_FONT));
    const std::wstring wide = Widen(text.str());
    SIZE extent{};
    GetTextExtentPoint32W(screen, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {int(extent.cx), int(metrics.tmHeight)};
}

}  // namespace probe
