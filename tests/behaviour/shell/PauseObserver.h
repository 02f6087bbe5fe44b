#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// This test program links its own platform::Sleep (Pause.cpp) in place of the runtime's. The
// pause lasts nothing, so that a test passing through verdicts does not wait 300 ms at each;
// while a RealPause lives it blocks as the runtime's does, for the tests about the pause.

// The observer runs when the verdict is on the screen and the pause is about to block.
void SetPauseObserver(std::function<void()> observer);

class RealPause {
public:
    RealPause();
    ~RealPause();
    RealPause(const RealPause&) = delete;
    RealPause& operator=(const RealPause&) = delete;

    std::vector<std::uint32_t> asked;  // the milliseconds of each pause, in order
};
