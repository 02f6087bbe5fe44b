#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A device-independent bitmap file's pixels, top row first, four bytes (red, green, blue, 255)
// each: 1, 4 and 8 bits with a palette (4 and 8 also run-length encoded), 24 and 32 bits. Empty
// (width 0) for anything else or a damaged file.
struct DecodedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
DecodedBitmap DecodeBitmapFile(std::span<const std::uint8_t> file);
