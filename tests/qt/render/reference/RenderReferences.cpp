// Writes the reference screens (ReferenceScreens.h) into OUTDIR: render-references OUTDIR.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include "platform/qt/FontMapping.h"
#include "tests/qt/render/reference/QtReference.h"
#include "tools/Offscreen.h"

// Returns 2 for a wrong argument count, 1 if at least one screen could not be written, and 0
// otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // Has to precede the application, which picks its platform when constructed.
    UseUnscaledOffscreenPlatform();
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    for (const ReferenceScreen& screen : ReferenceScreens()) {
        const QImage image = RenderReference(screen);
        // With the glyphs masked a screen has few colours: 8 bits a pixel hold it exactly.
        QList<QRgb> colours;
        // The set only answers whether a colour was met before; the list keeps the order of first
        // appearance and becomes the palette, so the palette does not depend on hash order.
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb p = image.pixel(x, y); !seen.contains(p)) {
                    seen.insert(p);
                    colours.append(p);
                }
        const QString path = out.filePath(QString::fromLatin1(screen.file));
        // The count is tested first, so a screen with over 256 colours is reported instead of
        // being reduced. ThresholdDither maps each pixel to its closest palette colour without
        // spreading errors.
        if (colours.size() > 256 ||
            !image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither).save(path, "BMP")) {
            std::fprintf(stderr, "%s: cannot write %s (%lld colours)\n", argv[0], qPrintable(path),
                         static_cast<long long>(colours.size()));
            // The loop goes on, so the remaining screens are still written.
            status = 1;
        }
    }
    return status;
}
