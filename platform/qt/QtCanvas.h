#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QFont>
#include <QImage>

#include "platform/DeviceContext.h"

struct GdiHandle {
    virtual ~GdiHandle() = default;
};
struct BrushHandle : GdiHandle {
    QColor colour;
};
struct FontHandle : GdiHandle {
    QFont font;
};
struct BitmapHandle : GdiHandle {
    QImage image;  // null for a memory context's initial bitmap
};

QColor ToQColor(COLORREF colour);

// A heap canvas with the fresh-canvas defaults (white brush, black one-pixel pen, OPAQUE, black
// text on a white background, the system font, top-left alignment) that draws straight into
// target, clipped to it; the caller keeps target alive as long as the canvas. Every
// operation has finished writing into target when it returns; onDraw, if given, runs after each
// operation that may have changed pixels.
std::unique_ptr<CDC> NewCanvasOnImage(QImage& target, std::function<void()> onDraw = {});
