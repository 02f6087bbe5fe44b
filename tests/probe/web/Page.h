#pragma once

#include <string>

#include "platform/Types.h"
#include "tests/probe/Picture.h"

// What the web probe's parts share: reading the page's canvases, and texts handed over from the
// page's side.
namespace probe {

// A rectangle of a canvas of the page's (a handle of js/Canvas.js) in its device pixels.
Picture CanvasPicture(int canvas, CRect r);

// The text the page's side has put in Module.probeText, given its length in UTF-8 bytes.
std::string TakeText(int length);

}  // namespace probe
