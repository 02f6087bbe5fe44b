#pragma once

#include <functional>

// The backend's event loop, run by the tests on the program's one thread.
namespace probe {

// Handles every event that is waiting, as the program's loop would; with settleMs, goes on
// handling what comes for that long.
void Pump(int settleMs = 0);

// Handles events until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 3000);

}  // namespace probe
