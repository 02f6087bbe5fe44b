// Writes the largest image of a Windows icon file as a SIZE × SIZE PNG, with its transparency:
//   tovik-icon-png ICON.ico SIZE OUT.png
// Each icon pixel becomes a block of whole pixels when SIZE is a multiple of its size, and each
// pixel is the mean of a block of whole icon pixels when it is a divisor; otherwise (48 from 32)
// each pixel is the mean of the icon's pixels under it, weighted by how much of it they cover.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "platform/qt/Resources.h"

namespace {

// The image enlarged k times pixel for pixel, then reduced by means of m × m blocks, so that a
// side of n pixels becomes n × k ÷ m; colours are averaged by their opacity.
QImage Resampled(const QImage& source, int size)
{
    const QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int g = std::gcd(in.width(), size);
    const int k = size / g, m = in.width() / g;
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < m; ++j)
                for (int i = 0; i < m; ++i) {
                    const QRgb p = in.pixel((x * m + i) / k, (y * m + j) / k);
                    sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
                }
            const int n = m * m;
            auto mean = [&](int s) { return (s + n / 2) / n; };
            out.setPixel(x, y, qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), mean(sum[0])));
        }
    return out.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv)
{
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: tovik-icon-png ICON.ico SIZE OUT.png   (SIZE 1 to 1024)\n");
        return 2;
    }
    QCoreApplication app(argc, argv);  // finds the image format plugins
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    const QImage best = LargestImage(reader);
    if (best.isNull() || best.width() != best.height()) {
        std::fprintf(stderr, "%s: %s\n", argv[1],
                     best.isNull() ? qPrintable(reader.errorString()) : "the largest image is not square");
        return 1;
    }
    if (!Resampled(best, size).save(QString::fromLocal8Bit(argv[3]), "png")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
