#include "tests/probe/Events.h"

#include <emscripten.h>

#include "platform/web/LoopHooks.h"
#include "platform/web/MessageLoop.h"

namespace probe {
namespace {

// What the page has queued, handled as the innermost running loop handles it (a modal dialog's
// drops the main window's input). The browser gets its turn first, so that what it was about to
// deliver is in the queue.
void HandleWaiting()
{
    emscripten_sleep(0);
    while (MessageWaiting() && !QuitRequested())
        PumpMessage(InnermostModal());
}

}  // namespace

void Pump(int settleMs)
{
    const double end = emscripten_get_now() + settleMs;
    do {
        HandleWaiting();
        if (settleMs > 0)
            emscripten_sleep(5);
    } while (emscripten_get_now() < end);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const double end = emscripten_get_now() + timeoutMs;
    while (!condition()) {
        if (emscripten_get_now() > end)
            return false;
        HandleWaiting();
        if (!condition())
            emscripten_sleep(5);
    }
    return true;
}

}  // namespace probe
