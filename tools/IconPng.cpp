// Writes the largest image of a Windows icon file as a PNG, with its transparency:
//   tovik-icon-png ICON.ico OUT.png
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

#include "platform/qt/Resources.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tovik-icon-png ICON.ico OUT.png\n");
        return 2;
    }
    QCoreApplication app(argc, argv);  // finds the image format plugins
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    const QImage best = LargestImage(reader);
    if (best.isNull()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (!best.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "png")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
