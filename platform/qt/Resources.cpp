#include "platform/qt/Resources.h"

#include <QImageReader>
#include <QString>

namespace {

QString Path(const char* kind, unsigned id) { return QStringLiteral(":/res/%1/%2").arg(QLatin1String(kind)).arg(id); }

}  // namespace

QImage LoadBitmapResource(unsigned id) { return QImage(Path("bitmap", id)); }

QImage LargestImage(QImageReader& reader)
{
    QImage best;
    do {
        const QImage image = reader.read();
        if (!image.isNull() && image.width() * image.height() > best.width() * best.height())
            best = image;
    } while (reader.jumpToNextImage());
    return best;
}

// An icon file holds several sizes; the largest is the one to scale from.
QImage LoadIconResource(unsigned id)
{
    QImageReader reader(Path("icon", id));
    return LargestImage(reader);
}
