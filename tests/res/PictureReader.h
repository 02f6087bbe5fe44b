#pragma once

// A strict reader of 4-bit BMP and ICO files, written apart from the generator so that the tests
// do not share its mistakes. Throws std::runtime_error on anything malformed.
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, sizeImage = 0, clrUsed = 0;
};

// Palette indices with row 0 at the top.
struct Indexed {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    std::uint8_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

struct Bmp {
    std::uint32_t fileSizeField = 0, offBits = 0;
    InfoHeader info;
    std::vector<Rgb> palette;
    Indexed image;
};

struct Ico {
    std::uint16_t reserved = 0, type = 0, count = 0;
    std::uint8_t entryWidth = 0, entryHeight = 0, entryColours = 0;
    std::uint16_t entryPlanes = 0, entryBitCount = 0;
    std::uint32_t bytesInRes = 0, imageOffset = 0;
    InfoHeader info;
    std::vector<Rgb> palette;
    Indexed image;  // the XOR colours
    std::vector<bool> transparent;  // the AND mask, row 0 at the top
    bool isTransparent(int x, int y) const { return transparent[std::size_t(y) * image.width + x]; }
};

std::vector<std::uint8_t> readFile(const std::string& path);

// Decodes a BI_RLE4 stream; every pixel must be given, the stream must end with the
// end-of-bitmap mark and nothing may follow it.
Indexed decodeRle4(const std::vector<std::uint8_t>& data, int width, int height);

Bmp readBmp(const std::vector<std::uint8_t>& file);
Ico readIco(const std::vector<std::uint8_t>& file);

}  // namespace picture
