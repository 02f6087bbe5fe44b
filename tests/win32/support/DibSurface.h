#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DeviceContext.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/GdiHandle.h"
#include "platform/win32/WideText.h"
#include "tests/win32/support/DibSection.h"

// What the tests draw on and read back: 32-bit DIB sections in memory contexts, pixels as
// 0x00RRGGBB.
namespace dib {

using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) { return Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b); }
constexpr int Red(Pixel p) { return int(p >> 16 & 0xFF); }
constexpr int Green(Pixel p) { return int(p >> 8 & 0xFF); }
constexpr int Blue(Pixel p) { return int(p & 0xFF); }

inline constexpr Pixel Untouched = Rgb(255, 0, 255);  // no screen draws magenta, nor blends it
inline constexpr Pixel Black = Rgb(0, 0, 0);
inline constexpr Pixel White = Rgb(255, 255, 255);
inline constexpr Pixel GreenCell = Rgb(0, 255, 0);
inline const CString Mincho = "ＭＳ 明朝";

// A still copy of a surface's pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    bool operator==(const Picture&) const = default;
};

// A still copy of a section's pixels.
inline Picture PictureOf(const DibSection& section)
{
    GdiFlush();
    const std::uint32_t* bits = section.Bits();
    Picture picture{section.Width(), section.Height(), {}};
    picture.pixels.reserve(std::size_t(section.Width()) * section.Height());
    for (std::size_t i = 0; i < std::size_t(section.Width()) * section.Height(); ++i)
        picture.pixels.push_back(bits[i] & 0xFFFFFF);
    return picture;
}

class Surface : public DibSection {
public:
    explicit Surface(int width = 500, int height = 400, Pixel fill = Untouched) : DibSection(width, height)
    {
        std::fill(Bits(), Bits() + std::size_t(width) * height, fill);
    }
    explicit Surface(const Picture& picture) : Surface(picture.width, picture.height)
    {
        std::copy(picture.pixels.begin(), picture.pixels.end(), Bits());
    }

    // Draws on a fresh canvas over the surface, as one window event would.
    void Paint(const std::function<void(CDC&)>& draw)
    {
        std::unique_ptr<CDC> dc(NewCanvasOnHdc(Hdc()));
        draw(*dc);
        dc.reset();
        GdiFlush();
    }

    Pixel At(int x, int y) const { return Bits()[std::size_t(y) * Width() + x] & 0xFFFFFF; }

    Picture Shot() const { return PictureOf(*this); }
};

inline Picture Painted(const std::function<void(CDC&)>& draw, int width = 500, int height = 400, Pixel fill = Untouched)
{
    Surface surface(width, height, fill);
    surface.Paint(draw);
    return surface.Shot();
}

// A bitmap resource of this program as it is stored, read through a DIB section (not through the
// layer), null-sized when there is none.
inline Picture ResourcePicture(UINT id)
{
    const std::unique_ptr<DibSection> section = DibSectionOf(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return section ? PictureOf(*section) : Picture{};
}

// The part of a picture within r.
inline Picture Crop(const Picture& picture, CRect r)
{
    Picture part{r.Width(), r.Height(), {}};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            part.pixels.push_back(picture.At(x, y));
    return part;
}

inline CRect Whole(const Picture& picture) { return CRect(0, 0, picture.width, picture.height); }

// Bounding box (right and bottom exclusive) of the pixels for which match holds; empty when none.
inline CRect BoundsOf(const Picture& picture, const std::function<bool(Pixel)>& match, CRect within = {})
{
    if (within == CRect())
        within = Whole(picture);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (match(picture.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    return left == INT_MAX ? CRect() : CRect(left, top, right, bottom);
}

inline int Count(const Picture& picture, const std::function<bool(Pixel)>& match, CRect within = {})
{
    if (within == CRect())
        within = Whole(picture);
    int n = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            n += match(picture.At(x, y)) ? 1 : 0;
    return n;
}

inline std::function<bool(Pixel)> Is(Pixel colour)
{
    return [colour](Pixel p) { return p == colour; };
}
inline bool IsInk(Pixel p) { return Red(p) < 100 && Green(p) < 100 && Blue(p) < 100; }
inline bool IsRed(Pixel p) { return Red(p) > 200 && Green(p) < 60 && Blue(p) < 60; }

// Success when shown and expected agree on every pixel within (but those skip says to pass over);
// else how many differ and the first.
inline ::testing::AssertionResult SamePixels(const Picture& shown, const Picture& expected, CRect within,
                                             const std::function<bool(int x, int y)>& skip = {})
{
    int differing = 0;
    int firstX = 0, firstY = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if ((!skip || !skip(x, y)) && shown.At(x, y) != expected.At(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    char colours[64];
    std::snprintf(colours, sizeof colours, "shown #%06x, expected #%06x", unsigned(shown.At(firstX, firstY)),
                  unsigned(expected.At(firstX, firstY)));
    return ::testing::AssertionFailure() << differing << " of " << within.Width() * within.Height()
                                         << " pixels differ, the first at (" << firstX << ", " << firstY
                                         << "): " << colours;
}

inline ::testing::AssertionResult ExpectedRect(CRect shown, CRect expected)
{
    if (shown == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << shown.left << ", " << shown.top << ", " << shown.right << ", "
                                         << shown.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

// The cell metrics and the width of text in a point font, as the canvas's GDI lays it out.
struct TextBox {
    int width;
    int height;  // of the cell: ascent + descent
};
inline TextBox MeasureText(int size, const CString& face, const wchar_t* text)
{
    CFont font;
    font.CreatePointFont(size, face);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font.Handle() ? font.Handle()->object : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32W(screen, text, int(wcslen(text)), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {int(extent.cx), int(metrics.tmHeight)};
}

}  // namespace dib
