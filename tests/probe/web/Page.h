#pragma once

#include "platform/Types.h"
#include "tests/probe/Picture.h"

// What the web probe's parts share: reading the page's canvases and the DOM's pixels.
namespace probe {

// A rectangle of a canvas of the page's (a handle of Page.js) in its device pixels.
Picture CanvasPicture(int canvas, CRect r);

}  // namespace probe
