#pragma once

#include <memory>

#include <QImage>
#include <QPainter>

#include "platform/qt/QtCanvas.h"
#include "tests/render/reference/ReferenceScreens.h"

// A reference screen as Qt draws it now, its text areas masked.
inline QImage RenderReference(const ReferenceScreen& screen)
{
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
        screen.paint(*dc);
    }
    QPainter painter(&image);
    for (const CRect& r : screen.textAreas)
        painter.fillRect(r.left, r.top, r.Width(), r.Height(), QColor(QRgb(ReferenceMaskColour)));
    return image;
}
