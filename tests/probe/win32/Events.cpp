/*
 * Runs the program's message handling from a test in limited stretches: Pump empties the queue
 * once or over a settling time, and WaitFor keeps emptying it until a condition holds or time runs
 * out.
 */
#include "tests/probe/Events.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/MessageLoop.h"

namespace probe {
namespace {

void HandleWaiting()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ADD_FAILURE() << "the program's loop was asked to quit (" << msg.wParam << ") outside Run";
            return;
        }
        DispatchLoopMessage(msg);
    }
}

}  // namespace

void Pump(int settleMs)
{
    const DWORD end = GetTickCount() + DWORD(settleMs);
    do {
        HandleWaiting();
        if (settleMs > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (settleMs > 0 && GetTickCount() < end);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const DWORD start = GetTickCount();
    // The condition is tried first, so one that already holds succeeds without any message being
    // handled.
    while (!condition()) {
        if (GetTickCount() - start > DWORD(timeoutMs))
            return false;
        HandleWaiting();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

}  // namespace probe
