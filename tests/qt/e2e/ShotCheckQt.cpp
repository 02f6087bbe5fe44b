/*
 * Supplies the Qt side of the picture check: a picture comes either from a bitmap file or from a
 * drawing callback run on an in-memory canvas. Both paths end in FromImage, so they yield the same
 * pixel form.
 */
#include "tests/e2e/ShotCheck.h"

#include <cstdio>
#include <memory>

#include <QGuiApplication>
#include <QImage>

#include "platform/qt/QtCanvas.h"
#include "tools/Offscreen.h"

namespace {

Picture FromImage(const QImage& image)
{
    // One common format first, whatever the file held. Pixels are then appended row by row from
    // the top, so (x, y) is at index y * width + x.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Picture picture{rgb.width(), rgb.height(), {}};
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            picture.pixels.push_back({qRed(c), qGreen(c), qBlue(c)});
        }
    return picture;
}

}  // namespace

std::vector<std::string> CommandArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

bool LoadBitmapFile(const std::string& path, Picture& picture)
{
    QImage image;
    // On failure `picture` keeps its previous contents.
    if (!image.load(QString::fromStdString(path))) {
        std::fprintf(stderr, "%s: cannot load the bitmap\n", path.c_str());
        return false;
    }
    picture = FromImage(image);
    return true;
}

Picture DrawnPicture(int width, int height, Rgb fill, const std::function<void(CDC&)>& draw)
{
    // One application for every drawing (the result check draws a text for each rate): offscreen,
    // unscaled, at the DPI the program's fonts are sized for.
    static int argc = 1;
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static
    // like the application itself.
    static char name[] = "tovik-e2e-shot";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> app = [] {
        // The platform has to be chosen before the application is constructed.
        UseUnscaledOffscreenPlatform();
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(fill.r, fill.g, fill.b));
    std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
    draw(*dc);
    // The canvas is destroyed before the image is read, so no painting is still open on it.
    dc.reset();
    return FromImage(image);
}

int BackendCommand(const std::vector<std::string>&) { return -1; }
const char* const kBackendUsage = "";
