#include "platform/Runtime.h"

#include <windows.h>

// A wait that takes no message, so that what arrives meanwhile stays queued, as with Sleep. Wine
// puts a window's drawing on the X screen when its thread waits like this, not at GdiFlush nor
// at Sleep: without it the verdict drawn before the pause would show only after it.
void platform::Sleep(std::uint32_t milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64())
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), 0, 0);
}
