#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "platform/DeviceContext.h"
#include "platform/qt/QtCanvas.h"

// What the tests read back from the images the canvas draws into.
namespace probe {

inline constexpr QRgb Untouched = qRgb(255, 0, 255);  // no screen draws magenta, nor blends it
inline constexpr QRgb Green = qRgb(0, 255, 0);
inline const CString Mincho = "ＭＳ 明朝";

inline QImage Blank(int width = 500, int height = 400, QRgb fill = Untouched)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A width × height surface in coordinates with `ratio` device pixels per coordinate, as on a
// high-density screen.
inline QImage BlankAt(qreal ratio, int width = 500, int height = 400, QRgb fill = Untouched)
{
    QImage image = Blank(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), fill);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The device pixels of a rectangle in coordinates.
inline QRect DevicePixels(const QImage& image, QRect r)
{
    const qreal ratio = image.devicePixelRatio();
    return QRect(QPoint(int(std::lround(r.left() * ratio)), int(std::lround(r.top() * ratio))),
                 QPoint(int(std::lround((r.right() + 1) * ratio)) - 1, int(std::lround((r.bottom() + 1) * ratio)) - 1));
}

// Draws on a fresh canvas over image, as one window event would.
inline void Paint(QImage& image, const std::function<void(CDC&)>& draw)
{
    std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
    draw(*dc);
}

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// Bounding box of the pixels for which match holds; null when there is none.
inline QRect BoundsOf(const QImage& image, const std::function<bool(QRgb)>& match, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (match(At(image, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

inline std::function<bool(QRgb)> Is(QRgb colour)
{
    return [colour](QRgb p) { return (p | 0xFF000000u) == (colour | 0xFF000000u); };
}
inline bool IsInk(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
inline bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

inline int Count(const QImage& image, const std::function<bool(QRgb)>& match, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += match(At(image, x, y)) ? 1 : 0;
    return n;
}

// Success when shown and expected agree on every pixel within; else how many differ and the first.
inline ::testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected, QRect within)
{
    int differing = 0;
    QPoint first;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (At(shown, x, y) != At(expected, x, y) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    char colours[64];
    std::snprintf(colours, sizeof colours, "shown #%06x, expected #%06x", At(shown, first.x(), first.y()) & 0xFFFFFFu,
                  At(expected, first.x(), first.y()) & 0xFFFFFFu);
    return ::testing::AssertionFailure() << differing << " of " << within.width() * within.height()
                                         << " pixels differ, the first at (" << first.x() << ", " << first.y()
                                         << "): " << colours;
}

// Rectangles as the canvas takes them (right and bottom exclusive) to Qt's.
inline QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace probe
