#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/CanvasSelection.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/QtCanvas.h"

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

struct CDC::Impl : CanvasSelection {
    QImage* target = nullptr;  // window surface or test image; null for a memory context
    std::function<void()> onDraw;

    Impl()
    {
        auto white = std::make_shared<BrushHandle>();
        white->colour = Qt::white;
        stockBrush.Attach(white);
        auto system = std::make_shared<FontHandle>();
        system->font = QGuiApplication::font();
        stockFont.Attach(system);
        stockBitmap.Attach(std::make_shared<BitmapHandle>());
        Record(&stockBrush);
        Record(&stockFont);
        Record(&stockBitmap);
    }

    QImage* Surface() const
    {
        if (memory)
            return &static_cast<BitmapHandle&>(*bitmap).image;
        return target;
    }
    const QFont& Font() const { return static_cast<const FontHandle&>(*font).font; }
    QColor BrushColour() const { return static_cast<const BrushHandle&>(*brush).colour; }
    void Drawn() const
    {
        if (onDraw)
            onDraw();
    }
};

namespace {

// A surface's pixels may be finer than its coordinates (its device-pixel ratio): coordinates stay
// those of the 1× layout, and an edge falls on the nearest device pixel boundary.
int ToDevice(int coordinate, qreal ratio) { return int(std::floor(coordinate * ratio + 0.5)); }

QRect ToDevice(const QRect& rect, qreal ratio)
{
    return QRect(
        QPoint(ToDevice(rect.left(), ratio), ToDevice(rect.top(), ratio)),
        QPoint(ToDevice(rect.left() + rect.width(), ratio) - 1, ToDevice(rect.top() + rect.height(), ratio) - 1));
}

// While it lives, a painter on the image addresses its device pixels (ratio 1). The image keeps its
// paint engine, which a second image over the same pixels would build anew on every call.
class DevicePixelScope {
public:
    explicit DevicePixelScope(QImage& image) : m_image(image), m_ratio(image.devicePixelRatio())
    {
        m_image.setDevicePixelRatio(1);
    }
    ~DevicePixelScope() { m_image.setDevicePixelRatio(m_ratio); }
    DevicePixelScope(const DevicePixelScope&) = delete;
    DevicePixelScope& operator=(const DevicePixelScope&) = delete;
    qreal Ratio() const { return m_ratio; }

private:
    QImage& m_image;
    qreal m_ratio;
};

// A source image's pixels, for reading in device pixels.
QImage DevicePixels(const QImage& image)
{
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
}

QRect LogicalRect(const QImage& image) { return QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()); }

}  // namespace

CDC::CDC() = default;

CDC::~CDC() = default;

struct CanvasBackend {
    static void Attach(CDC& dc, std::unique_ptr<CDC::Impl> impl) { dc.m_impl = std::move(impl); }
};

CanvasSelection* SelectionOf(CDC::Impl* impl) { return impl; }

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    QImage* surface = m_impl ? m_impl->Surface() : nullptr;
    if (!surface || surface->isNull())
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left > 0 && bottom - top > 0) {
        // The outline is as many whole device pixels thick on every side, round(ratio), so that
        // it stays crisp and even at fractional ratios too.
        const DevicePixelScope pixels(*surface);
        const QRect outer = ToDevice(QRect(left, top, right - left, bottom - top), pixels.Ratio());
        const int pen = std::max(1, qRound(pixels.Ratio()));
        QPainter painter(surface);
        painter.fillRect(outer, Qt::black);
        const QRect inside = outer.marginsRemoved(QMargins(pen, pen, pen, pen));
        if (inside.width() > 0 && inside.height() > 0)
            painter.fillRect(inside, m_impl->BrushColour());
    }
    m_impl->Drawn();
    return TRUE;
}

namespace {

QString ToQString(const CString& text) { return QString::fromUtf8(text.str().data(), qsizetype(text.str().size())); }

// Draws one line with the top-left of its first cell at (x, y): the cell is ascent + descent tall.
void DrawLine(QPainter& painter, const QFontMetrics& metrics, const CellMetrics& cell, int x, int y,
              const QString& line, bool opaque, const QColor& background)
{
    if (opaque && !line.isEmpty())
        painter.fillRect(x, y, metrics.horizontalAdvance(line), cell.ascent + cell.descent, background);
    painter.drawText(QPoint(x, y + cell.ascent), line);
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    QImage* surface = m_impl ? m_impl->Surface() : nullptr;
    if (!surface || surface->isNull())
        return FALSE;
    QPainter painter(surface);
    painter.setFont(m_impl->Font());
    painter.setPen(ToQColor(m_impl->textColour));
    const QFontMetrics metrics(painter.font(), surface);
    DrawLine(painter, metrics, TextCellMetrics(painter.font()), x, y, ToQString(text), m_impl->bkMode == OPAQUE,
             ToQColor(m_impl->bkColour));
    painter.end();
    m_impl->Drawn();
    return TRUE;
}

int CDC::DrawText(const CString& text, CRect rect, UINT format)
{
    QImage* surface = m_impl ? m_impl->Surface() : nullptr;
    if (!surface || surface->isNull())
        return 0;
    QPainter painter(surface);
    painter.setFont(m_impl->Font());
    painter.setPen(ToQColor(m_impl->textColour));
    painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    const QFontMetrics metrics(painter.font(), surface);
    const CellMetrics cell = TextCellMetrics(painter.font());
    const int lineHeight = cell.ascent + cell.descent;
    const bool opaque = m_impl->bkMode == OPAQUE;
    const QColor background = ToQColor(m_impl->bkColour);

    // A carriage return before a line feed belongs to the break.
    const std::string_view all = text.str();
    int y = rect.top;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        std::string_view piece = all.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        const QString line = StripMnemonics(QString::fromUtf8(piece.data(), qsizetype(piece.size())));
        int x = rect.left;
        if (format & DT_CENTER) {
            // Rounded down for narrow and too-wide lines alike, so the odd pixel always falls
            // on the same side.
            const int spare = rect.Width() - metrics.horizontalAdvance(line);
            x += spare >= 0 ? spare / 2 : -((-spare + 1) / 2);
        }
        if (y < rect.bottom)
            DrawLine(painter, metrics, cell, x, y, line, opaque, background);
        y += lineHeight;
        if (end >= all.size())
            break;
        start = end + 1;
    }
    painter.end();
    m_impl->Drawn();
    return y - rect.top;
}

BOOL CDC::CreateCompatibleDC(CDC* /*dc*/)
{
    m_impl = std::make_unique<Impl>();
    m_impl->memory = true;
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    QImage* surface = m_impl ? m_impl->Surface() : nullptr;
    const QImage* from = source && source->m_impl ? source->m_impl->Surface() : nullptr;
    if (!surface || surface->isNull() || rop != SRCCOPY)
        return FALSE;
    if (!from || from->isNull())
        return TRUE;  // nothing to copy: the destination keeps what it had
    // Only the part of the block that lies inside the source is copied.
    const QRect block = QRect(sourceX, sourceY, width, height).intersected(LogicalRect(*from));
    if (block.isEmpty())
        return TRUE;
    const QRect to = ToDevice(block.translated(x - sourceX, y - sourceY), surface->devicePixelRatio());
    QRect fromPixels = ToDevice(block, from->devicePixelRatio());
    QImage sourcePixels = DevicePixels(*from);
    if (from == surface) {
        sourcePixels = sourcePixels.copy(fromPixels);
        fromPixels = sourcePixels.rect();
    }
    const DevicePixelScope pixels(*surface);
    QPainter painter(surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (to.size() == fromPixels.size()) {
        painter.drawImage(to.topLeft(), sourcePixels, fromPixels);
    } else if (to.width() % fromPixels.width() == 0 && to.height() % fromPixels.height() == 0) {
        // Whole factors: every pixel becomes a block of pixels (nearest neighbour).
        painter.drawImage(QRectF(to), sourcePixels, QRectF(fromPixels));
    } else {
        // Fractional factors: every pixel enlarged to a block of the next whole factor first, then
        // smoothed down to size, so that only the pixel edges blend and all pixels stay as wide.
        const int factor = std::max((to.width() + fromPixels.width() - 1) / fromPixels.width(),
                                    (to.height() + fromPixels.height() - 1) / fromPixels.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(to), sourcePixels.copy(fromPixels).scaled(fromPixels.size() * factor));
    }
    painter.end();
    m_impl->Drawn();
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_impl)
        return FALSE;
    m_impl.reset();
    return TRUE;
}

std::unique_ptr<CDC> NewCanvasOnImage(QImage& target, std::function<void()> onDraw)
{
    auto dc = std::make_unique<CDC>();
    auto impl = std::make_unique<CDC::Impl>();
    impl->target = &target;
    impl->onDraw = std::move(onDraw);
    CanvasBackend::Attach(*dc, std::move(impl));
    return dc;
}
