#pragma once

#include <functional>

#include "platform/DeviceContext.h"
#include "tests/probe/Picture.h"

// Drawing on the backend's own canvas in memory, read back as pictures.
namespace probe {

inline const CString Mincho = "ＭＳ 明朝";

// What draw paints on a fresh canvas over `start`, as one window event would.
Picture PaintedOver(const Picture& start, const std::function<void(CDC&)>& draw);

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

}  // namespace probe
