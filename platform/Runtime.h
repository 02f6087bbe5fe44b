#pragma once

#include <cstdint>

// The runtime services the game relies on, kept out of the global namespace so that they never
// clash with the C library's. Plain C++: the library `runtime`, built without Qt too.
namespace platform {

int rand();  // next value of the one program-wide sequence, 0..32767
void srand(std::uint32_t seed);  // restarts the sequence from the seed
std::uint32_t time();  // calendar time in whole seconds
void Sleep(std::uint32_t milliseconds);  // blocks the calling thread

}  // namespace platform
