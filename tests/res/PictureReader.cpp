/*
 * Turns the bytes of 4-bit BMP and ICO files into headers, a palette and one palette index per
 * pixel, top row first, and throws std::runtime_error when the structure departs from what it
 * expects. readBmp and readIco each move one Cursor from the first byte to the last, so their
 * reads must stay in the order of the file's fields. They share the header, palette and plain-row
 * readers, while run-length data is cut out and handed to decodeRle4. Both finish by requiring
 * that no byte is left over.
 */
#include "PictureReader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace picture {
namespace {

// Reads little-endian numbers and moves on past them. It refers to the caller's bytes without
// copying, so they must outlive it.
struct Cursor {
    const std::vector<std::uint8_t>& d;
    std::size_t pos = 0;
    // Called before bytes are touched; exactly n bytes left is still enough.
    void need(std::size_t n) const
    {
        if (pos + n > d.size())
            throw std::runtime_error("truncated at byte " + std::to_string(pos));
    }
    std::uint8_t u8()
    {
        need(1);
        return d[pos++];
    }
    std::uint16_t u16()
    {
        // The low byte is read in a statement of its own, because C++ does not fix which operand
        // of `|` is evaluated first.
        const unsigned lo = u8();
        return std::uint16_t(lo | unsigned(u8()) << 8);
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | std::uint32_t(u16()) << 16;
    }
};

// Leaves the cursor at the palette. Fields that are not kept are still read, or everything after
// them would shift.
InfoHeader readInfo(Cursor& c)
{
    InfoHeader h;
    h.size = c.u32();
    if (h.size != 40)
        throw std::runtime_error("not a BITMAPINFOHEADER");
    // Sizes are signed in the file: a negative height means top-down rows, which the callers
    // refuse.
    h.width = std::int32_t(c.u32());
    h.height = std::int32_t(c.u32());
    h.planes = c.u16();
    h.bitCount = c.u16();
    h.compression = c.u32();
    h.sizeImage = c.u32();
    c.u32();
    c.u32();
    h.clrUsed = c.u32();
    c.u32();
    return h;
}

std::vector<Rgb> readPalette(Cursor& c, std::size_t n)
{
    std::vector<Rgb> p;
    for (std::size_t i = 0; i < n; ++i) {
        // Entries are stored blue, green, red and an unused byte. Declarators are evaluated from
        // left to right, so the reads keep that order.
        const std::uint8_t b = c.u8(), g = c.u8(), r = c.u8();
        c.u8();
        p.push_back({r, g, b});
    }
    return p;
}

// Uncompressed 4-bit rows, bottom-up, each padded to 4 bytes.
Indexed unpackRows4(Cursor& c, int width, int height)
{
    // Rounds up to whole 32-bit words: 110 pixels are 440 bits, so 14 words or 56 bytes.
    const std::size_t stride = std::size_t(width * 4 + 31) / 32 * 4;
    // One check for the whole block lets the loop index the bytes directly.
    c.need(stride * std::size_t(height));
    Indexed img{width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
    for (int row = 0; row < height; ++row) {
        const std::size_t base = c.pos + stride * std::size_t(row);
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            // The high half of a byte is the left pixel of the pair.
            const std::uint8_t byte = c.d[base + std::size_t(x) / 2];
            img.px[std::size_t(y) * width + x] = x % 2 ? byte & 0x0F : byte >> 4;
        }
    }
    c.pos += stride * std::size_t(height);
    return img;
}

}  // namespace

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Indexed decodeRle4(const std::vector<std::uint8_t>& data, int width, int height)
{
    Indexed img{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, 0)};
    // Tells a pixel set to colour 0 from one never set, as both read 0 in px.
    std::vector<bool> given(img.px.size(), false);
    Cursor c{data};
    int x = 0, row = 0;  // row counts from the bottom
    // Writes one pixel and steps right. x may come to rest at width after a full row; only a
    // further pixel throws.
    auto put = [&](std::uint8_t index) {
        if (row >= height || x >= width)
            throw std::runtime_error("run past the end of a row");
        const std::size_t i = std::size_t(height - 1 - row) * width + x;
        img.px[i] = index;
        given[i] = true;
        ++x;
    };
    for (;;) {
        const std::uint8_t count = c.u8(), value = c.u8();
        if (count > 0) {
            // The two halves of the byte alternate: 5 times 0x12 gives 1 2 1 2 1.
            for (int k = 0; k < count; ++k)
                put(k % 2 ? value & 0x0F : value >> 4);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A jump to the right and up. Pixels passed over stay unset, so the final check
            // rejects the picture.
            x += c.u8();
            row += c.u8();
        } else {
            // Here value is the number of literal pixels, 3 or more; 5 of them take 3 bytes.
            const std::size_t bytes = (value + 1) / 2;
            c.need(bytes);
            for (int k = 0; k < value; ++k) {
                const std::uint8_t b = data[c.pos + std::size_t(k) / 2];
                put(k % 2 ? b & 0x0F : b >> 4);
            }
            c.pos += bytes + bytes % 2;  // absolute runs end on a 16-bit boundary
        }
    }
    if (c.pos != data.size())
        throw std::runtime_error("bytes after the end-of-bitmap mark");
    for (std::size_t i = 0; i < given.size(); ++i)
        if (!given[i])
            throw std::runtime_error("pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                                     ") not given");
    return img;
}

Bmp readBmp(const std::vector<std::uint8_t>& file)
{
    Cursor c{file};
    if (c.u8() != 'B' || c.u8() != 'M')
        throw std::runtime_error("no BM signature");
    Bmp bmp;
    bmp.fileSizeField = c.u32();
    c.u32();
    bmp.offBits = c.u32();
    bmp.info = readInfo(c);
    if (bmp.info.bitCount != 4 || bmp.info.width <= 0 || bmp.info.height <= 0)
        throw std::runtime_error("not a bottom-up 4-bit bitmap");
    // A count of 0 means the full 16 colours of a 4-bit picture.
    const std::size_t colours = bmp.info.clrUsed ? bmp.info.clrUsed : 16;
    if (colours > 16)
        throw std::runtime_error("too many colours");
    bmp.palette = readPalette(c, colours);
    // A gap between palette and pixels is refused, even if the header declares it.
    if (c.pos != bmp.offBits)
        throw std::runtime_error("pixel data does not follow the palette");
    if (bmp.info.compression == 2) {
        c.need(bmp.info.sizeImage);
        const std::vector<std::uint8_t> bits(file.begin() + std::ptrdiff_t(c.pos),
                                             file.begin() + std::ptrdiff_t(c.pos + bmp.info.sizeImage));
        bmp.image = decodeRle4(bits, bmp.info.width, bmp.info.height);
        c.pos += bmp.info.sizeImage;
    } else if (bmp.info.compression == 0) {
        bmp.image = unpackRows4(c, bmp.info.width, bmp.info.height);
    } else {
        throw std::runtime_error("unknown compression");
    }
    if (c.pos != file.size())
        throw std::runtime_error("bytes after the pixel data");
    // A palette may be shorter than 16 entries while a 4-bit index still reaches 15. After this
    // check, callers can look up each pixel directly.
    for (std::uint8_t i : bmp.image.px)
        if (i >= bmp.palette.size())
            throw std::runtime_error("pixel index outside the palette");
    return bmp;
}

// The directory fields are mostly just stored, for the caller to compare.
Ico readIco(const std::vector<std::uint8_t>& file)
{
    Cursor c{file};
    Ico ico;
    ico.reserved = c.u16();
    ico.type = c.u16();
    ico.count = c.u16();
    ico.entryWidth = c.u8();
    ico.entryHeight = c.u8();
    ico.entryColours = c.u8();
    c.u8();
    ico.entryPlanes = c.u16();
    ico.entryBitCount = c.u16();
    ico.bytesInRes = c.u32();
    ico.imageOffset = c.u32();
    if (ico.count != 1 || ico.imageOffset != c.pos)
        throw std::runtime_error("expected one image after the directory");
    ico.info = readInfo(c);
    // The stored height covers the colour rows and the mask rows: 64 means 32 of each.
    const int w = ico.info.width, h = ico.info.height / 2;
    if (ico.info.bitCount != 4 || ico.info.compression != 0 || w <= 0 || h <= 0)
        throw std::runtime_error("not an uncompressed 4-bit icon image");
    ico.palette = readPalette(c, ico.info.clrUsed ? ico.info.clrUsed : 16);
    ico.image = unpackRows4(c, w, h);
    // The mask has one bit a pixel, with rows padded to 4 bytes like the colour rows.
    const std::size_t maskStride = std::size_t(w + 31) / 32 * 4;
    c.need(maskStride * std::size_t(h));
    ico.transparent.assign(std::size_t(w) * h, false);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // The highest bit is the leftmost pixel: x = 10 is bit 5 of the row's second byte. A
            // set bit means transparent.
            const std::uint8_t b = file[c.pos + maskStride * std::size_t(row) + std::size_t(x) / 8];
            ico.transparent[std::size_t(h - 1 - row) * w + x] = (b >> (7 - x % 8)) & 1;
        }
    c.pos += maskStride * std::size_t(h);
    if (c.pos != file.size())
        throw std::runtime_error("bytes after the mask");
    return ico;
}

}  // namespace picture
