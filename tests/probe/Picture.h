/*
 * Holds the picture type that tests compare and the helpers that build, cut, search and compare
 * it. A Picture is a plain value whose width decides how its pixel vector is read, and the helpers
 * that read pixels do so through At. Searches take a predicate such as Is(Black) or IsInk, while
 * comparisons return a gtest result carrying the failure text. Rectangles passed in must lie
 * inside the picture, as At indexes the vector directly.
 */
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Types.h"

// What the behaviour tests read back from any backend: still pictures, pixels as 0x00RRGGBB.
namespace probe {

using Pixel = std::uint32_t;

// Each part must be 0 to 255, since a larger one would spill into its neighbour's bits. Rgb(255,
// 0, 255) gives 0xFF00FF, from which Red gets 255 back by shifting 16 bits.
constexpr Pixel Rgb(int r, int g, int b) { return Pixel(r) << 16 | Pixel(g) << 8 | Pixel(b); }
constexpr int Red(Pixel p) { return int(p >> 16 & 0xFF); }
constexpr int Green(Pixel p) { return int(p >> 8 & 0xFF); }
constexpr int Blue(Pixel p) { return int(p & 0xFF); }

inline constexpr Pixel Untouched = Rgb(255, 0, 255);  // no screen draws magenta, nor blends it
inline constexpr Pixel Black = Rgb(0, 0, 0);
inline constexpr Pixel White = Rgb(255, 255, 255);
inline constexpr Pixel GreenCell = Rgb(0, 255, 0);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row by row, top first

    // In a picture 500 wide, (3, 2) is index 2 * 500 + 3 = 1003.
    Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // Compares the size too, so a 2x3 and a 3x2 picture differ even with the same six pixels.
    bool operator==(const Picture&) const = default;
};

inline void PrintTo(const Picture& p, std::ostream* os) { *os << p.width << "x" << p.height << " pixels"; }

inline Picture Filled(int width, int height, Pixel fill)
{
    return {width, height, std::vector<Pixel>(std::size_t(width) * std::size_t(height), fill)};
}

inline CRect Whole(const Picture& picture) { return CRect(0, 0, picture.width, picture.height); }

// The part of a picture within r.
inline Picture Crop(const Picture& picture, CRect r)
{
    // Pixels are appended row by row, the order At expects. Cropping (10, 20, 13, 22) gives a 3x2
    // picture whose (0, 0) is the source's (10, 20).
    Picture part{r.Width(), r.Height(), {}};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            part.pixels.push_back(picture.At(x, y));
    return part;
}

// Bounding box (right and bottom exclusive) of the pixels for which match holds; empty when none.
inline CRect BoundsOf(const Picture& picture, const std::function<bool(Pixel)>& match, CRect within = {})
{
    // The all-zero rectangle stands for the whole picture, so it cannot be used to search nowhere.
    if (within == CRect())
        within = Whole(picture);
    // The edges start reversed, so the first match sets all four; a left still at INT_MAX
    // afterwards means nothing matched.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (match(picture.At(x, y))) {
                left = std::min(left, x);
                // One past the match keeps the edge exclusive: a single match at (3, 5) gives (3,
                // 5, 4, 6).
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
// Dark greys count as well as black: 99 in all three parts is ink, 100 is not.
inline bool IsInk(Pixel p) { return Red(p) < 100 && Green(p) < 100 && Blue(p) < 100; }
inline bool IsRed(Pixel p) { return Red(p) > 200 && Green(p) < 60 && Blue(p) < 60; }

// Success when shown and expected agree on every pixel within (but those skip says to pass over);
// else how many differ and the first.
inline ::testing::AssertionResult SamePixels(const Picture& shown, const Picture& expected, CRect within,
                                             const std::function<bool(int x, int y)>& skip = {})
{
    // The count rises only for a pixel that is not skipped and differs, so the position is stored
    // once, for the topmost difference and the leftmost in its row.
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
    // The total is the full area of within, skipped pixels included.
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

}  // namespace probe
