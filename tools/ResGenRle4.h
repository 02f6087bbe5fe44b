#pragma once

// 4-bit run-length encoding of a bottom-up bitmap: encoded runs (count, two nibbles) of one
// colour, absolute runs (0, count of at least 3, packed nibbles padded to a 16-bit boundary) for
// stretches without repeats, an end-of-line mark after every row but the last and the
// end-of-bitmap mark after it. Pixels are palette indices, row 0 at the top.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace resgen {

inline std::vector<std::uint8_t> encodeRle4(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    constexpr int kMaxRun = 255;
    constexpr int kMinEncoded = 3;  // shorter repeats go into absolute runs
    std::vector<std::uint8_t> out;
    auto encoded = [&](int count, std::uint8_t colour) {
        out.push_back(std::uint8_t(count));
        out.push_back(std::uint8_t(colour << 4 | colour));
    };
    for (int y = height - 1; y >= 0; --y) {
        auto pixel = [&](int x) { return std::uint8_t(pixels[std::size_t(y) * width + x] & 0x0F); };
        auto repeatAt = [&](int x) {
            int n = 1;
            while (x + n < width && n < kMaxRun && pixel(x + n) == pixel(x))
                ++n;
            return n;
        };
        std::vector<std::uint8_t> literal;
        auto flushLiteral = [&] {
            std::size_t i = 0;
            while (i < literal.size()) {
                const std::size_t n = std::min<std::size_t>(literal.size() - i, kMaxRun);
                if (n < 3) {  // 0 followed by 1 or 2 would be an end or delta mark
                    for (std::size_t k = 0; k < n; ++k)
                        encoded(1, literal[i + k]);
                } else {
                    out.push_back(0);
                    out.push_back(std::uint8_t(n));
                    const std::size_t start = out.size();
                    for (std::size_t k = 0; k < n; k += 2) {
                        const std::uint8_t lo = k + 1 < n ? literal[i + k + 1] : 0;
                        out.push_back(std::uint8_t(literal[i + k] << 4 | lo));
                    }
                    if ((out.size() - start) % 2)
                        out.push_back(0);
                }
                i += n;
            }
            literal.clear();
        };
        int x = 0;
        while (x < width) {
            const int n = repeatAt(x);
            if (n >= kMinEncoded) {
                flushLiteral();
                encoded(n, pixel(x));
            } else {
                for (int k = 0; k < n; ++k)
                    literal.push_back(pixel(x + k));
            }
            x += n;
        }
        flushLiteral();
        out.push_back(0);
        out.push_back(y == 0 ? 1 : 0);
    }
    return out;
}

}  // namespace resgen
