#pragma once

#include <functional>
#include <memory>

#include "platform/DeviceContext.h"
#include "tests/probe/Picture.h"

// Drawing on the backend's own canvas in memory, read back as pictures.
namespace probe {

inline const CString Mincho = "ＭＳ 明朝";

// A surface in memory that the backend's canvases draw on, starting as a copy of a picture.
class Surface {
public:
    explicit Surface(const Picture& start);
    explicit Surface(int width = 500, int height = 400, Pixel fill = Untouched) : Surface(Filled(width, height, fill))
    {
    }
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A fresh canvas on the surface, as a window event gets one; delete it before the surface.
    std::unique_ptr<CDC> NewCanvas();
    // Draws on a fresh canvas, deleted before it returns.
    void Paint(const std::function<void(CDC&)>& draw);
    Picture Shot() const;

    struct Store;

private:
    std::unique_ptr<Store> m_store;
};

inline Picture PaintedOver(const Picture& start, const std::function<void(CDC&)>& draw)
{
    Surface surface(start);
    surface.Paint(draw);
    return surface.Shot();
}

inline Picture Painted(const std::function<void(CDC&)>& draw, int width = 500, int height = 400, Pixel fill = Untouched)
{
    return PaintedOver(Filled(width, height, fill), draw);
}

// A bitmap resource of this program as it is stored, read without the layer's drawing; an empty
// picture when there is none.
Picture ResourcePicture(unsigned id);

// The width of text and the height of its line cell in a point font, as the canvas lays it out.
struct TextBox {
    int width;
    int height;
};
TextBox MeasureText(int tenthsOfPoint, const CString& face, const CString& text);
// The same in the font a fresh canvas starts with.
TextBox MeasureSystemText(const CString& text);

}  // namespace probe
