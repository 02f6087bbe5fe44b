#include "platform/Runtime.h"

#include <ctime>

namespace platform {
namespace {
// The classic linear congruential generator of C runtimes, so that one seed gives the same
// questions on every system the game is built for.
std::uint32_t randState = 1;
}  // namespace

int rand()
{
    randState = randState * 214013u + 2531011u;
    return int((randState >> 16) & 0x7FFF);
}

void srand(std::uint32_t seed) { randState = seed; }

std::uint32_t time() { return std::uint32_t(std::time(nullptr)); }

}  // namespace platform
