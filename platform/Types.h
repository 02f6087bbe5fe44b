/*
 * Supplies Windows-style scalar types and colour packing where the system has none, and small
 * integer geometry types everywhere. The geometry types start at zero, compare member by member
 * and can be used in constant expressions.
 */
#pragma once

#include <cstdint>

#include "platform/WindowsNames.h"

#ifndef _WIN32
using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using UINT = std::uint32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

// Red takes the lowest byte: RGB(0x12, 0x34, 0x56) gives 0x00563412, and GetRValue of that gives
// back 0x12.
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(COLORREF c) { return std::uint8_t((c >> 16) & 0xFF); }
#endif

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const CPoint&) const = default;
};

struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    constexpr CSize() = default;
    constexpr CSize(std::int32_t cx_, std::int32_t cy_) : cx(cx_), cy(cy_) {}
    constexpr bool operator==(const CSize&) const = default;
};

// Right and bottom are exclusive.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b)
    {
    }
    // With left 10 and right 15 the width is 5, covering 10 to 14. Nothing orders the edges, so a
    // right below left gives a negative width.
    constexpr std::int32_t Width() const { return right - left; }
    constexpr std::int32_t Height() const { return bottom - top; }
    constexpr bool operator==(const CRect&) const = default;
};
