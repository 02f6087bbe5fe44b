/*
 * Lets tests draw on a QImage and measure text with Qt's fonts. Surface converts a Picture to an
 * image once, its canvases draw straight on that image, and Shot converts the result back.
 */
#include "tests/probe/Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/qt/FontMapping.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/Resources.h"
#include "tests/probe/qt/QtPictures.h"

namespace probe {

struct Surface::Store {
    QImage image;
};

Surface::Surface(const Picture& start) : m_store(std::make_unique<Store>(Store{ToImage(start)})) {}
Surface::~Surface() = default;

std::unique_ptr<CDC> Surface::NewCanvas() { return std::unique_ptr<CDC>(NewCanvasOnImage(m_store->image)); }

// The temporary canvas lives until draw has returned and is deleted at the end of this statement,
// so a later Shot reads a finished image.
void Surface::Paint(const std::function<void(CDC&)>& draw) { draw(*NewCanvas()); }

Picture Surface::Shot() const { return ToPicture(m_store->image); }

Picture ResourcePicture(unsigned id)
{
    const QImage image = LoadBitmapResource(id);
    return image.isNull() ? Picture{} : ToPicture(image);
}

namespace {

TextBox Measure(const QFont& font, const CString& text)
{
    const CellMetrics cell = TextCellMetrics(font);
    return {QFontMetrics(font).horizontalAdvance(QString::fromStdString(text.str())), cell.ascent + cell.descent};
}

}  // namespace

TextBox MeasureText(int tenthsOfPoint, const CString& face, const CString& text)
{
    CFont font;
    font.CreatePointFont(tenthsOfPoint, face);
    // A font whose handle is no FontHandle is measured in the application's font, as
    // MeasureSystemText does.
    const auto* handle = dynamic_cast<const FontHandle*>(font.Handle().get());
    return Measure(handle ? handle->font : QGuiApplication::font(), text);
}

TextBox MeasureSystemText(const CString& text) { return Measure(QGuiApplication::font(), text); }

}  // namespace probe
