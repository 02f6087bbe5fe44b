/*
 * Converts between Qt images and the probe's pictures, which hold their rows from top to bottom.
 */
#pragma once

#include <QImage>

#include "tests/probe/Picture.h"

namespace probe {

inline Picture ToPicture(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Picture p{rgb.width(), rgb.height(), {}};
    p.pixels.reserve(std::size_t(p.width) * std::size_t(p.height));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Format_RGB32 has 0xFF in the top byte; it is masked off, so 0xFF102030 becomes 0x102030.
        for (int x = 0; x < rgb.width(); ++x)
            p.pixels.push_back(line[x] & 0xFFFFFFu);
    }
    return p;
}

inline QImage ToImage(const Picture& p)
{
    QImage image(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Puts back the top byte of 0xFF that Format_RGB32 expects.
        for (int x = 0; x < p.width; ++x)
            line[x] = p.At(x, y) | 0xFF000000u;
    }
    return image;
}

}  // namespace probe
