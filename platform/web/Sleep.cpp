#include "platform/Runtime.h"

#include <emscripten.h>

// The page's events keep coming meanwhile; they wait in the program's queue, as with Sleep, since
// only the message loop takes them out. The browser shows what was drawn before the pause.
void platform::Sleep(std::uint32_t milliseconds) { emscripten_sleep(milliseconds); }
