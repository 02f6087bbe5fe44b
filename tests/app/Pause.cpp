/*
 * Stands in for the pause by running a replaceable hook on the calling thread before sleeping.
 */
#include <chrono>
#include <thread>

#include "platform/Runtime.h"
#include "tests/app/PauseObserver.h"

namespace {
std::function<void()> pauseObserver;
}

void SetPauseObserver(std::function<void()> observer) { pauseObserver = std::move(observer); }

void platform::Sleep(std::uint32_t milliseconds)
{
    // Calling an empty std::function would throw.
    if (pauseObserver)
        pauseObserver();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
