#include "platform/Runtime.h"

#include <chrono>
#include <thread>

// In a file of its own: a test program links its own Sleep in place of this one to act during
// the verdict pause, and the program itself carries nothing for it.
void platform::Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
