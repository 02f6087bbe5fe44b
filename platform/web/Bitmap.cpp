/*
 * Turns the bytes of a BMP file into RGBA pixels, top row first. DecodeBitmapFile reads the
 * headers, then either expands run-length data into palette indices through DecodeRunLengths or
 * walks the uncompressed rows. Both ways end in the same paint step, which puts rows in order and
 * writes the colour. Input it refuses gives an empty DecodedBitmap.
 */
#include "platform/web/Bitmap.h"

#include <cstdlib>

namespace {

// Little-endian: the bytes 34 12 (hex) give 0x1234. The caller must make sure that the range lies
// within b.
std::uint32_t Read(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | b[at + std::size_t(i)];
    return value;
}

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2;

// Palette indices of a run-length encoded picture, bottom row first as stored.
bool DecodeRunLengths(std::span<const std::uint8_t> data, int width, int height, bool four,
                      std::vector<std::uint8_t>& indices)
{
    int x = 0, y = 0;
    std::size_t at = 0;
    auto put = [&](std::uint8_t index) {
        // Pixels outside the picture are dropped, yet x still advances, so an overlong run does
        // not wrap into the next row.
        if (x < width && y < height)
            indices[std::size_t(y) * std::size_t(width) + std::size_t(x)] = index;
        ++x;
    };
    while (at + 1 < data.size()) {
        const std::uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // In the four-bit form one byte holds two alternating indices: count 3 with value 0xAB
            // gives A, B, A.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return true;
        } else if (value == 2) {  // delta
            if (at + 1 >= data.size())
                return false;
            // The pixels jumped over keep the index the caller filled in, which is 0.
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {  // an absolute run, padded to a word
            // A four-bit run of 5 indices takes 3 bytes, and the position then moves on by 4 to
            // stay on a word boundary.
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (at + bytes > data.size())
                return false;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? data[at + std::size_t(i / 2)] & 0x0F : data[at + std::size_t(i / 2)] >> 4)
                         : data[at + std::size_t(i)]);
            at += (bytes + 1) & ~std::size_t(1);
        }
    }
    // Data that stops without the end-of-picture code counts as a failure, even if all pixels were
    // set.
    return false;
}

}  // namespace

DecodedBitmap DecodeBitmapFile(std::span<const std::uint8_t> file)
{
    // 54 is the 14-byte file header plus the smallest accepted info header, 40 bytes; the
    // fixed-position reads below all lie within it.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return {};
    const std::uint32_t offset = Read(file, 10, 4), headerSize = Read(file, 14, 4);
    const int width = int(std::int32_t(Read(file, 18, 4)));
    const int rawHeight = int(std::int32_t(Read(file, 22, 4)));
    const int bits = int(Read(file, 28, 2));
    const std::uint32_t compression = Read(file, 30, 4);
    std::uint32_t colours = Read(file, 46, 4);
    const int height = std::abs(rawHeight);
    if (headerSize < 40 || width <= 0 || height == 0 || width > 4096 || height > 4096 || offset > file.size())
        return {};
    // A count of 0 stands for the full palette, such as 256 colours at 8 bits.
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    const std::size_t paletteAt = 14 + headerSize;
    if (bits <= 8 && paletteAt + colours * 4 > file.size())
        return {};

    // Filled with 255 so that every pixel is opaque: paint writes only red, green and blue, and
    // the fourth byte of a 32-bit pixel is ignored.
    DecodedBitmap out{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 255)};
    auto paint = [&](int x, int storedRow, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // A positive height means the bottom row is stored first: with height 10, stored row 0
        // lands in row 9. A negative height keeps the stored order.
        const int row = rawHeight > 0 ? height - 1 - storedRow : storedRow;
        std::uint8_t* p = &out.rgba[(std::size_t(row) * std::size_t(width) + std::size_t(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    };
    auto paintIndex = [&](int x, int row, std::uint32_t index) {
        // With a palette of 16, index 200 is shown in colour 0.
        if (index >= colours)
            index = 0;
        const std::size_t at = paletteAt + index * 4;
        // Palette entries are four bytes long and begin with blue, green, red.
        paint(x, row, file[at + 2], file[at + 1], file[at]);
    };
    const std::span<const std::uint8_t> data = file.subspan(offset);

    if (compression == BI_RLE4 || compression == BI_RLE8) {
        if (bits != (compression == BI_RLE4 ? 4 : 8))
            return {};
        std::vector<std::uint8_t> indices(std::size_t(width) * std::size_t(height), 0);
        if (!DecodeRunLengths(data, width, height, compression == BI_RLE4, indices))
            return {};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                paintIndex(x, y, indices[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
        return out;
    }
    if (compression != BI_RGB || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
        return {};
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, and the stride is 16.
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    if (data.size() < stride * std::size_t(height))
        return {};
    for (int y = 0; y < height; ++y) {
        const std::span<const std::uint8_t> row = data.subspan(std::size_t(y) * stride, stride);
        for (int x = 0; x < width; ++x) {
            if (bits >= 24) {
                const std::size_t at = std::size_t(x) * std::size_t(bits / 8);
                paint(x, y, row[at + 2], row[at + 1], row[at]);
            } else {
                const std::size_t bit = std::size_t(x) * std::size_t(bits);
                const std::uint8_t byte = row[bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 starts at bit 4,
                // so the shift is 0 and the mask keeps the low half.
                paintIndex(x, y, (byte >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1));
            }
        }
    }
    return out;
}
