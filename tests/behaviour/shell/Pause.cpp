/*
 * Two file-level slots, filled by the tests and read at each pause, decide what a pause does: the
 * observer runs first if set, and the thread sleeps only while realPause is non-null.
 */
#include <chrono>
#include <thread>

#include "platform/Runtime.h"
#include "tests/behaviour/shell/PauseObserver.h"

namespace {
std::function<void()> pauseObserver;
RealPause* realPause = nullptr;
}  // namespace

void SetPauseObserver(std::function<void()> observer) { pauseObserver = std::move(observer); }

RealPause::RealPause() { realPause = this; }

// Clears the slot whoever filled it, so two lifetimes must not overlap.
RealPause::~RealPause() { realPause = nullptr; }

void platform::Sleep(std::uint32_t milliseconds)
{
    if (pauseObserver)
        pauseObserver();
    if (!realPause)
        return;
    realPause->asked.push_back(milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
