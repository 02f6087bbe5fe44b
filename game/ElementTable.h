#pragma once

#include <array>

struct ElementEntry {
    const char* name;  // Japanese name, UTF-8
    const char* symbol;  // chemical symbol, ASCII
};

inline constexpr int ElementCount = 103;

// Row i holds element number i + 1. Callers pass indices 0..102 only.
extern const std::array<ElementEntry, ElementCount> ElementTable;
