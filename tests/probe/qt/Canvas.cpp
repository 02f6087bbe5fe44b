#include "tests/probe/Canvas.h"

#include <memory>

#include <QFontMetrics>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/Resources.h"
#include "tests/probe/qt/QtPictures.h"

namespace probe {

Picture PaintedOver(const Picture& start, const std::function<void(CDC&)>& draw)
{
    QImage image = ToImage(start);
    {
        std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
        draw(*dc);
    }
    return ToPicture(image);
}

Picture ResourcePicture(unsigned id)
{
    const QImage image = LoadBitmapResource(id);
    return image.isNull() ? Picture{} : ToPicture(image);
}

TextBox MeasureText(int tenthsOfPoint, const CString& face, const CString& text)
{
    CFont font;
    font.CreatePointFont(tenthsOfPoint, face);
    const auto* handle = dynamic_cast<const FontHandle*>(font.Handle().get());
    const QFontMetrics metrics(handle ? handle->font : QFont());
    return {metrics.horizontalAdvance(QString::fromStdString(text.str())), metrics.height()};
}

}  // namespace probe
