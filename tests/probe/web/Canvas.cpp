/*
 * Draws on canvases kept by the page and copies their pixels back, and measures text as the
 * browser does, to give tests pictures and sizes to compare. A Surface owns one page canvas for
 * its whole life; the drawing contexts it hands out and its shots all work on that canvas. Results
 * whose size is not known beforehand come from JavaScript in two steps: one call leaves them in a
 * field of Module and returns the size, and a second copies them into memory allocated in between.
 */
#include "tests/probe/Canvas.h"

#include <span>
#include <string>

#include <emscripten.h>

#include "platform/web/EmbeddedFiles.h"
#include "platform/web/Page.h"
#include "platform/web/WebCanvas.h"
#include "tests/probe/web/Page.h"

namespace probe {
namespace {

// clang-format off
// A compiled-in picture file as the browser decodes it (its own BMP reader, not the layer's),
// kept on the page until it is copied out; 0 for none.
EM_ASYNC_JS(int, probe_decode_file, (const unsigned char* file, int length, int* size), {
    const bytes = HEAPU8.slice(file, file + length);
    let image;
    try {
        // Both options keep the browser from altering the colour values while it decodes.
        image = await createImageBitmap(new Blob([bytes], { type: "image/bmp" }),
                                        { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    } catch (e) { return 0; }
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const ctx = canvas.getContext("2d");
    ctx.drawImage(image, 0, 0);
    Module.probeDecoded = ctx.getImageData(0, 0, image.width, image.height).data;
    HEAP32[size >> 2] = image.width;
    HEAP32[(size >> 2) + 1] = image.height;
    return 1;
});
// The shift turns a byte address into an index of 32-bit words: 4096 becomes 1024. Clearing the
// field afterwards lets the browser free the pixels.
EM_JS(void, probe_take_decoded, (unsigned* out), {
    Module.probe.copyPixels(Module.probeDecoded, HEAPU32, out >> 2);
    Module.probeDecoded = null;
});
EM_JS(void, probe_take_text, (char* buffer, int size), {
    stringToUTF8(Module.probeText, buffer, size);
    Module.probeText = null;
});
EM_JS(void, probe_read_canvas, (int canvas, int x, int y, int w, int h, unsigned* out), {
    Module.probe.copyPixels(Module.tovik.pixels(canvas, x, y, w, h), HEAPU32, out >> 2);
});
// The advance of text and the line cell of the face in the page's font for it, as the canvas
// measures them.
EM_JS(void, probe_measure, (const char* face, int px, const char* text, int* out), {
    const ctx = (Module.probeMeasurer = Module.probeMeasurer || document.createElement("canvas").getContext("2d"));
    ctx.font = Module.tovik.font(UTF8ToString(face), px);
    const m = ctx.measureText(UTF8ToString(text));
    HEAP32[out >> 2] = Math.round(m.width);
    HEAP32[(out >> 2) + 1] = Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
});
// clang-format on

std::vector<std::uint8_t> Rgba(const Picture& picture)
{
    // Four bytes a pixel in the order red, green, blue, alpha. Alpha is fixed at 255, so the
    // canvas starts out opaque.
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (Pixel p : picture.pixels)
        rgba.insert(rgba.end(), {std::uint8_t(Red(p)), std::uint8_t(Green(p)), std::uint8_t(Blue(p)), 255});
    return rgba;
}

TextBox Measure(const FontHandle& font, const CString& text)
{
    int box[2] = {};
    probe_measure(font.face.c_str(), font.px, text.c_str(), box);
    return {box[0], box[1]};
}

}  // namespace

std::string TakeText(int length)
{
    // The length is in UTF-8 bytes without the terminator: 5 makes a buffer of 6, cut back to 5
    // after the copy. Call it right after the function that gave the length, since the next one
    // replaces the text on the page.
    std::string text(std::size_t(length) + 1, '\0');
    probe_take_text(text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

Picture CanvasPicture(int canvas, CRect r)
{
    Picture picture{r.Width(), r.Height(), std::vector<Pixel>(std::size_t(r.Width()) * std::size_t(r.Height()))};
    probe_read_canvas(canvas, r.left, r.top, r.Width(), r.Height(), picture.pixels.data());
    return picture;
}

struct Surface::Store {
    explicit Store(const Picture& start)
        : width(start.width), height(start.height), canvas(page::CreateBitmap(width, height, Rgba(start).data()))
    {
    }
    ~Store() { page::DeleteCanvas(canvas); }
    // A copy would delete the same page canvas a second time.
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Must stay declared before canvas: members are initialised in this order, and the canvas is
    // created from both values.
    int width, height;
    int canvas;
};

Surface::Surface(const Picture& start) : m_store(std::make_unique<Store>(start)) {}
Surface::~Surface() = default;

std::unique_ptr<CDC> Surface::NewCanvas() { return std::unique_ptr<CDC>(NewCanvasOnPage(m_store->canvas)); }

// The temporary context lives until draw has returned and is then destroyed.
void Surface::Paint(const std::function<void(CDC&)>& draw) { draw(*NewCanvas()); }

Picture Surface::Shot() const { return CanvasPicture(m_store->canvas, CRect(0, 0, m_store->width, m_store->height)); }

Picture ResourcePicture(unsigned id)
{
    const std::span<const unsigned char> file = web::FindEmbeddedFile("/res/bitmap/" + std::to_string(id));
    int size[2] = {};
    // A missing file and one the browser cannot decode both give an empty picture. The size is
    // known after decoding, so the pixels are fetched by a second call below.
    if (file.empty() || !probe_decode_file(file.data(), int(file.size()), size))
        return {};
    Picture picture{size[0], size[1], std::vector<Pixel>(std::size_t(size[0]) * std::size_t(size[1]))};
    probe_take_decoded(picture.pixels.data());
    return picture;
}

TextBox MeasureText(int tenthsOfPoint, const CString& face, const CString& text)
{
    CFont font;
    // The size is in tenths of a point, so 90 asks for 9 points.
    font.CreatePointFont(tenthsOfPoint, face);
    return Measure(static_cast<const FontHandle&>(*font.Handle()), text);
}

TextBox MeasureSystemText(const CString& text)
{
    // The font a fresh canvas starts with, as selecting another one hands it back.
    Surface surface(1, 1);
    const std::unique_ptr<CDC> dc = surface.NewCanvas();
    CFont other;
    other.CreatePointFont(90, Mincho);
    const CFont* stock = dc->SelectObject(&other);
    return Measure(static_cast<const FontHandle&>(*stock->Handle()), text);
}

}  // namespace probe
