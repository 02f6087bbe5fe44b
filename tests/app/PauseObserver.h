#pragma once

#include <functional>

// This test program links its own platform::Sleep (Pause.cpp) in place of the runtime's: it runs
// the observer when the verdict is on the screen and the pause is about to block, then blocks
// as the runtime's does.
void SetPauseObserver(std::function<void()> observer);
