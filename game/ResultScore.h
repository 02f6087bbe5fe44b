#pragma once

#include <cstdint>
#include <string>

#include "game/GameHost.h"

// Draws exactly one value from host.Rand(); the result lies in 0.0..100.0.
double ComputeMasteryRate(std::int32_t first, std::int32_t last, std::int32_t count, std::int32_t wrong,
                          GameHost& host);

// The result screen's text, UTF-8. Pure: the same values give the same text.
std::string FormatResultText(double rate, std::int32_t first, std::int32_t last, std::int32_t count,
                             std::int32_t wrong);
