#pragma once

#include "platform/WindowsNames.h"

#ifndef _WIN32
// number × numerator ÷ denominator in 64 bits, rounded half away from zero.
constexpr int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
#endif
