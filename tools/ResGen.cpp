// Writes the program's three pictures (title logo, star-field tile, application icon) from code,
// so that they are reproducible byte for byte and depend on nothing installed: no fonts, no
// image library. Usage: tovik-resgen OUTDIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResGenRle4.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r, g, b;
};

// The 16 colours of the VGA palette in their customary order.
constexpr std::array<Rgb, 16> kVgaPalette{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};
constexpr std::uint8_t kBlack = 0, kNavy = 4, kSilver = 7, kGrey = 8, kBlue = 12, kWhite = 15;

// A picture of palette indices, row 0 at the top.
struct IndexImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    IndexImage(int w, int h, std::uint8_t fill) : width(w), height(h), px(std::size_t(w) * h, fill) {}
    std::uint8_t& at(int x, int y) { return px[std::size_t(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

void put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

constexpr std::uint32_t kBiRgb = 0, kBiRle4 = 2;

void putInfoHeader(Bytes& b, int width, int height, std::uint32_t compression, std::uint32_t imageSize,
                   std::uint32_t colours)
{
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(height));
    put16(b, 1);
    put16(b, 4);
    put32(b, compression);
    put32(b, imageSize);
    put32(b, 0);  // pixels per metre: unspecified
    put32(b, 0);
    put32(b, colours);
    put32(b, 0);
}

void putPalette(Bytes& b, const std::vector<Rgb>& palette)
{
    for (const Rgb& c : palette) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
}

// Uncompressed 4-bit rows, bottom row first, each padded to 4 bytes.
Bytes packRows4(const IndexImage& img)
{
    const int stride = (img.width * 4 + 31) / 32 * 4;
    Bytes out;
    for (int y = img.height - 1; y >= 0; --y) {
        Bytes row(std::size_t(stride), 0);
        for (int x = 0; x < img.width; ++x)
            row[std::size_t(x / 2)] |= std::uint8_t((img.at(x, y) & 0x0F) << (x % 2 ? 0 : 4));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes bmpFile(const IndexImage& img, const std::vector<Rgb>& palette, std::uint32_t compression, std::uint32_t colours)
{
    const Bytes bits = compression == kBiRle4 ? resgen::encodeRle4(img.px, img.width, img.height) : packRows4(img);
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + std::uint32_t(bits.size()));
    put32(b, 0);
    put32(b, offset);
    putInfoHeader(b, img.width, img.height, compression, std::uint32_t(bits.size()), colours);
    putPalette(b, palette);
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

// Fixed generator, so the pictures do not change with the standard library.
struct Rng {
    std::uint64_t state;
    std::uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state >> 32);
    }
    int below(int n) { return int((std::uint64_t(next()) * std::uint64_t(n)) >> 32); }
    bool chance(double p) { return next() < p * 4294967296.0; }
};

// ---- Title logo -------------------------------------------------------------------------------

struct Pt {
    double x, y;
};

// A brush stroke: a smooth path through the points, the brush pressure along it (pairs of path
// fraction and pressure, linear in between) and, optionally, the fraction after which the brush
// runs dry and leaves bristle streaks.
struct Stroke {
    std::vector<Pt> path;
    std::vector<Pt> pressure;
    double dryFrom = 2.0;
};

double pressureAt(const Stroke& s, double t)
{
    const auto& p = s.pressure;
    if (t <= p.front().x)
        return p.front().y;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (t <= p[i].x)
            return p[i - 1].y + (p[i].y - p[i - 1].y) * (t - p[i - 1].x) / (p[i].x - p[i - 1].x);
    return p.back().y;
}

// Smooth value noise in [-1, 1], fixed per stroke by its starting point.
double waver(double u, Pt seed)
{
    auto lattice = [&](long i) {
        std::uint32_t h = std::uint32_t(i) * 2654435761u ^ std::uint32_t(seed.x * 64) * 40503u ^
                          std::uint32_t(seed.y * 64) * 2246822519u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return double(h % 2001) / 1000.0 - 1.0;
    };
    const double f = std::floor(u), t = u - f, w = t * t * (3 - 2 * t);
    return lattice(long(f)) * (1 - w) + lattice(long(f) + 1) * w;
}

// Catmull-Rom samples through the path points, about 0.1 apart.
std::vector<Pt> samplePath(const std::vector<Pt>& pts)
{
    std::vector<Pt> out;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Pt p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2 < n ? i + 2 : n - 1];
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        const int steps = std::max(4, int(len * 10));
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(pts.back());
    return out;
}

// Coverage raster at kSub × kSub samples per pixel.
constexpr int kSub = 4;

struct Coverage {
    int width, height;  // in samples
    std::vector<std::uint8_t> ink;
    Coverage(int w, int h) : width(w * kSub), height(h * kSub), ink(std::size_t(width) * height, 0) {}
};

struct BrushStyle {
    double major = 5.0, minor = 1.35;  // nib half-axes at full pressure, in pixels
    double nibCos = 0.9397, nibSin = -0.3420;  // nib axis 20 degrees above the horizontal
    double slant = 0.2;  // rightward lean per pixel of height above the baseline
    double baseline = 31.0;
    double scaleX = 1.0, offsetX = 0.0, scaleY = 1.0, offsetY = 0.0;  // design to picture
};

Pt toPicture(const BrushStyle& st, Pt d)
{
    const double x = d.x * st.scaleX + st.offsetX, y = d.y * st.scaleY + st.offsetY;
    return {x + (st.baseline - y) * st.slant, y};
}

void paintStroke(Coverage& cov, const BrushStyle& st, const Stroke& s)
{
    std::vector<Pt> pts = samplePath(s.path);
    for (Pt& p : pts)
        p = toPicture(st, p);
    std::vector<double> along(pts.size(), 0.0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    const double total = along.back() > 0 ? along.back() : 1.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double t = along[i] / total;
        // The brush's load wavers a little along the stroke, which roughens its edges.
        const double pr = pressureAt(s, t) * (1.0 + 0.07 * waver(along[i] / 2.5, s.path.front()));
        const double a = st.major * pr, b = st.minor * pr;
        const Pt c = pts[i];
        const std::size_t j = i + 1 < pts.size() ? i + 1 : i, h = i > 0 ? i - 1 : i;
        double dx = pts[j].x - pts[h].x, dy = pts[j].y - pts[h].y;
        const double dl = std::hypot(dx, dy);
        if (dl > 0)
            dx /= dl, dy /= dl;
        const double dryness = t > s.dryFrom ? (t - s.dryFrom) / (1.0 - s.dryFrom) : 0.0;
        const int x0 = std::max(0, int(std::floor((c.x - a - 1) * kSub)));
        const int x1 = std::min(cov.width - 1, int(std::ceil((c.x + a + 1) * kSub)));
        const int y0 = std::max(0, int(std::floor((c.y - a - 1) * kSub)));
        const int y1 = std::min(cov.height - 1, int(std::ceil((c.y + a + 1) * kSub)));
        for (int sy = y0; sy <= y1; ++sy) {
            for (int sx = x0; sx <= x1; ++sx) {
                const double qx = (sx + 0.5) / kSub - c.x, qy = (sy + 0.5) / kSub - c.y;
                const double u = (qx * st.nibCos + qy * st.nibSin) / a;
                const double v = (-qx * st.nibSin + qy * st.nibCos) / b;
                if (u * u + v * v > 1.0)
                    continue;
                if (dryness > 0) {
                    // Across the stroke, bristle lanes about 1.3 px wide; the dry ones drop out.
                    const double lateral = -qx * dy + qy * dx;
                    const double lane = lateral / 1.3 + 50.0;
                    const double frac = lane - std::floor(lane);
                    const int laneNo = int(std::floor(lane));
                    const bool weakLane = (laneNo * 7 + 3) % 5 < 2;
                    if (weakLane && frac > 0.15 && frac < 0.15 + 0.8 * dryness)
                        continue;
                }
                cov.ink[std::size_t(sy) * cov.width + sx] = 1;
            }
        }
    }
}

// "Vorrin", in design coordinates: baseline 31, capitals from 4, small letters from 13.
std::vector<Stroke> titleStrokes()
{
    std::vector<Stroke> s;
    // V: a heavy stroke down from a pressed-in start, a lighter one up and out to the right.
    s.push_back({{{1.0, 6.2}, {5.5, 4.4}, {10, 6.2}, {14.5, 13}, {19.5, 23}, {23.5, 30.6}},
                 {{0, 0.45}, {0.12, 1.1}, {0.7, 1.05}, {1, 0.6}},
                 0.8});
    s.push_back({{{23.5, 30.6}, {28.5, 22}, {35, 12.5}, {42, 6.5}, {50, 4.0}},
                 {{0, 0.55}, {0.45, 0.8}, {0.8, 0.95}, {1, 0.25}},
                 0.7});
    // o: one stroke round, anticlockwise from the upper right, closing over its start.
    s.push_back({{{72.5, 15.6},
                  {65, 14.8},
                  {58, 17},
                  {54.5, 22},
                  {56, 27.5},
                  {62, 29.6},
                  {69.5, 29.4},
                  {76, 26.5},
                  {78, 21},
                  {75.5, 16.3},
                  {68.5, 14.6}},
                 {{0, 0.45}, {0.1, 0.95}, {0.8, 1.0}, {1, 0.55}}});
    // r, twice: a stem, then a shoulder that lifts off in a drop.
    for (double ox : {0.0, 28.0}) {
        s.push_back({{{88 + ox, 15.5}, {91 + ox, 13.8}, {92.5 + ox, 18}, {92.5 + ox, 25}, {92.5 + ox, 30.6}},
                     {{0, 0.55}, {0.18, 1.1}, {0.85, 0.95}, {1, 0.75}}});
        s.push_back({{{93 + ox, 21.5}, {96.5 + ox, 16.5}, {101.5 + ox, 14.3}, {106.5 + ox, 14.6}, {109.5 + ox, 17}},
                     {{0, 0.3}, {0.45, 0.65}, {0.85, 1.1}, {1, 0.8}}});
    }
    // i: stem and a pressed dot.
    s.push_back({{{145, 15.5}, {148, 13.8}, {149.5, 18}, {149.5, 25}, {149.5, 30.6}},
                 {{0, 0.55}, {0.18, 1.1}, {0.85, 0.95}, {1, 0.75}}});
    s.push_back({{{147, 6.0}, {149.5, 7.0}, {151, 9.0}}, {{0, 0.75}, {0.5, 1.15}, {1, 0.7}}});
    // n: stem, then the arch and right leg, which sweeps out into a long rising tail.
    s.push_back({{{158, 15.5}, {161, 13.8}, {162.5, 18}, {162.5, 25}, {162.5, 30.6}},
                 {{0, 0.55}, {0.18, 1.1}, {0.85, 0.95}, {1, 0.75}}});
    s.push_back({{{163, 21.5},
                  {167.5, 16},
                  {174, 14.3},
                  {181, 15.2},
                  {185, 19},
                  {185.5, 25},
                  {187, 29.5},
                  {193, 28.5},
                  {204, 23},
                  {218, 16},
                  {232, 11.5},
                  {246, 9.5}},
                 {{0, 0.35}, {0.1, 0.75}, {0.25, 1.05}, {0.42, 1.0}, {0.52, 0.75}, {0.7, 0.5}, {1, 0.2}},
                 0.6});
    return s;
}

struct Box {
    int left, top, right, bottom;  // inclusive
};

Box inkBox(const IndexImage& img, std::uint8_t ink)
{
    Box b{img.width, img.height, -1, -1};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) == ink) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

IndexImage renderBrushTitle(int w, int h, const BrushStyle& st)
{
    Coverage cov(w, h);
    for (const Stroke& s : titleStrokes())
        paintStroke(cov, st, s);
    IndexImage img(w, h, kWhite);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    n += cov.ink[std::size_t(y * kSub + sy) * cov.width + x * kSub + sx];
            if (2 * n >= kSub * kSub)
                img.at(x, y) = kBlack;
        }
    return img;
}

// 7 × 10 cells of a plain fixed-pitch face, for the version mark.
// clang-format off
const std::vector<std::pair<char, std::array<const char*, 10>>> kPixelFace{
    {'v', {".......", ".......", ".......", "X.....X", "X.....X", ".X...X.", ".X...X.", "..X.X..", "..X.X..", "...X..."}},
    {'e', {".......", ".......", ".......", ".XXXXX.", "X.....X", "X.....X", "XXXXXXX", "X......", "X.....X", ".XXXXX."}},
    {'r', {".......", ".......", ".......", "X.XXXX.", "XX....X", "X......", "X......", "X......", "X......", "X......"}},
    {'2', {".XXXXX.", "X.....X", "......X", "......X", ".....X.", "...XX..", "..X....", ".X.....", "X......", "XXXXXXX"}},
    {'.', {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "..XX...", "..XX..."}},
    {'0', {"..XXX..", ".X...X.", "X.....X", "X.....X", "X.....X", "X.....X", "X.....X", "X.....X", ".X...X.", "..XXX.."}},
};
// clang-format on

void drawPixelText(IndexImage& img, int x, int y, const std::string& text)
{
    for (char ch : text) {
        const auto it =
            std::find_if(kPixelFace.begin(), kPixelFace.end(), [ch](const auto& g) { return g.first == ch; });
        if (it == kPixelFace.end())
            throw std::logic_error(std::string("no glyph for ") + ch);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 7; ++c)
                if (it->second[std::size_t(r)][c] == 'X')
                    img.at(x + c, y + r) = kBlack;
        x += 8;
    }
}

IndexImage titleLogo()
{
    constexpr int kW = 290, kH = 45;
    constexpr Box kTarget{5, 4, 268, 31};
    // Fit the lettering to its box: place the strokes, measure the ink, move and stretch the
    // stroke paths (not the brush) and measure again until the ink fills the box.
    BrushStyle st;
    for (int pass = 0; pass < 6; ++pass) {
        const Box got = inkBox(renderBrushTitle(kW, kH, st), kBlack);
        const double sx = double(kTarget.right - kTarget.left) / std::max(1, got.right - got.left);
        const double sy = double(kTarget.bottom - kTarget.top) / std::max(1, got.bottom - got.top);
        const double cx = (got.left + got.right) / 2.0, cy = (got.top + got.bottom) / 2.0;
        const double tx = (kTarget.left + kTarget.right) / 2.0, ty = (kTarget.top + kTarget.bottom) / 2.0;
        // The affine design-to-picture map is composed with x' = tx + sx (x - cx), likewise y.
        st.scaleX *= sx;
        st.offsetX = tx + sx * (st.offsetX - cx);
        st.scaleY *= sy;
        st.offsetY = ty + sy * (st.offsetY - cy);
    }
#ifdef RESGEN_DEBUG
    std::fprintf(stderr, "title fit: x %.3f %+.2f  y %.3f %+.2f\n", st.scaleX, st.offsetX, st.scaleY, st.offsetY);
#endif
    IndexImage img = renderBrushTitle(kW, kH, st);
    drawPixelText(img, 238, 30, "ver2.0");
    return img;
}

// ---- Star-field tile --------------------------------------------------------------------------

const std::vector<Rgb> kStarPalette = [] {
    std::vector<Rgb> p;
    for (int g : {0, 21, 42, 63, 85, 106, 128, 149, 170, 191, 205, 219})
        p.push_back({std::uint8_t(g), std::uint8_t(g), std::uint8_t(g)});
    return p;
}();

std::uint8_t greyIndex(int g)
{
    for (std::size_t i = 0; i < kStarPalette.size(); ++i)
        if (kStarPalette[i].r == g)
            return std::uint8_t(i);
    throw std::logic_error("grey not in the star palette: " + std::to_string(g));
}

IndexImage starfieldTile()
{
    constexpr int kW = 110, kH = 85;
    IndexImage img(kW, kH, greyIndex(0));
    Rng rng{0x5EED0F57A25ULL};
    std::vector<Pt> stars;
    auto farFromStars = [&](int x, int y, double minDist) {
        return std::all_of(stars.begin(), stars.end(), [&](Pt s) { return std::hypot(s.x - x, s.y - y) >= minDist; });
    };
    auto place = [&](int margin, double minDist) {
        for (;;) {
            const int x = margin + rng.below(kW - 2 * margin), y = margin + rng.below(kH - 2 * margin);
            if (farFromStars(x, y, minDist)) {
                stars.push_back({double(x), double(y)});
                return std::pair{x, y};
            }
        }
    };
    // Soft dots: a bright or middling centre fading out over its eight neighbours.
    std::vector<std::pair<int, int>> haloed;
    for (int i = 0; i < 12; ++i) {
        const auto [x, y] = place(1, 11.0);
        const bool bright = i % 3 != 2;
        img.at(x, y) = greyIndex(bright ? 219 : 85);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                const bool side = dx == 0 || dy == 0;
                int g = bright ? (side ? (rng.chance(0.7) ? 85 : 63) : (rng.chance(0.6) ? 42 : 63)) : (side ? 63 : 42);
                img.at(x + dx, y + dy) = greyIndex(g);
            }
        if (i % 2 == 0)
            haloed.push_back({x, y});
    }
    // Small stars: single pixels, some of them pairs, from dark to light grey.
    const int kSmallGreys[] = {42, 42, 63, 63, 85, 85, 106, 128, 149, 170, 191, 205, 219};
    for (int i = 0; i < 40; ++i) {
        const auto [x, y] = place(0, 6.0);
        const int g = kSmallGreys[rng.below(int(std::size(kSmallGreys)))];
        img.at(x, y) = greyIndex(g);
        if (rng.chance(0.3)) {
            const int nx = x + 1 < kW ? x + 1 : x - 1;
            img.at(nx, y) = std::max(greyIndex(42), std::uint8_t(greyIndex(g) - 1));  // a shade dimmer
        }
        if (i % 5 == 0)
            haloed.push_back({x, y});
    }
    const std::uint8_t black = greyIndex(0), haze = greyIndex(21);
    // Haze down the left edge: densest in the first eight columns, reaching further right lower down.
    for (int y = 0; y < kH; ++y) {
        const double depth = double(y) / (kH - 1);
        const double reach = 8.0 + 16.0 * depth * depth;
        for (int x = 0; x < kW; ++x) {
            double p = 0.0;
            if (x < 8)
                p = 0.30 + 0.15 * depth - 0.02 * x;
            else if (x < reach)
                p = 0.16 * (1.0 - (x - 8) / (reach - 8));
            if (p > 0 && img.at(x, y) == black && rng.chance(p))
                img.at(x, y) = haze;
        }
    }
    // And a few wisps around some stars.
    for (auto [x, y] : haloed) {
        for (int k = 0; k < 5; ++k) {
            const int hx = x + rng.below(7) - 3, hy = y + rng.below(7) - 3;
            if (hx >= 0 && hx < kW && hy >= 0 && hy < kH && img.at(hx, hy) == black)
                img.at(hx, hy) = haze;
        }
    }
    return img;
}

// ---- Icon -------------------------------------------------------------------------------------

struct Ball {
    double cx, cy, r;
    std::uint8_t base, shade;
    double lit;  // radius of the lit part, relative to the ball's
};

// A 32 × 32 ball-and-stick molecule; kTransparent marks the pixels the mask leaves clear.
constexpr std::uint8_t kTransparent = 0xFF;

IndexImage moleculeIcon()
{
    IndexImage img(32, 32, kTransparent);
    const Ball big{10.0, 10.0, 8.3, kSilver, kGrey, 1.02};
    const Ball right{26.0, 10.0, 4.8, kBlue, kNavy, 0.94};
    const Ball below{10.0, 26.0, 4.8, kBlue, kNavy, 0.94};
    // Sticks first, so that the balls sit on top of their ends.
    for (int y = 9; y <= 10; ++y)
        for (int x = 16; x <= 22; ++x)
            img.at(x, y) = kBlack;
    for (int x = 9; x <= 10; ++x)
        for (int y = 16; y <= 22; ++y)
            img.at(x, y) = kBlack;
    for (const Ball& b : {big, right, below}) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double px = x + 0.5 - b.cx, py = y + 0.5 - b.cy;
                const double d = std::hypot(px, py);
                if (d > b.r)
                    continue;
                if (d > b.r - 1.15) {
                    img.at(x, y) = kBlack;
                    continue;
                }
                // Lit from the upper left: the far side of a circle offset towards the light is shaded.
                const double lx = px + 0.38 * b.r, ly = py + 0.38 * b.r;
                img.at(x, y) = std::hypot(lx, ly) > b.lit * b.r ? b.shade : b.base;
            }
    }
    return img;
}

Bytes icoFile(const IndexImage& img)
{
    const std::vector<Rgb> palette(kVgaPalette.begin(), kVgaPalette.end());
    IndexImage colours(img.width, img.height, kBlack);
    for (std::size_t i = 0; i < img.px.size(); ++i)
        colours.px[i] = img.px[i] == kTransparent ? kBlack : img.px[i];
    const Bytes xorBits = packRows4(colours);
    Bytes andBits;
    const int maskStride = (img.width + 31) / 32 * 4;
    for (int y = img.height - 1; y >= 0; --y) {
        Bytes row(std::size_t(maskStride), 0);
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) == kTransparent)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        andBits.insert(andBits.end(), row.begin(), row.end());
    }
    Bytes image;
    putInfoHeader(image, img.width, img.height * 2, kBiRgb, std::uint32_t(xorBits.size() + andBits.size()), 0);
    putPalette(image, palette);
    image.insert(image.end(), xorBits.begin(), xorBits.end());
    image.insert(image.end(), andBits.begin(), andBits.end());

    Bytes b;
    put16(b, 0);
    put16(b, 1);  // icon
    put16(b, 1);  // one image
    b.push_back(std::uint8_t(img.width));
    b.push_back(std::uint8_t(img.height));
    b.push_back(16);  // colours
    b.push_back(0);
    put16(b, 1);  // planes
    put16(b, 4);  // bits per pixel
    put32(b, std::uint32_t(image.size()));
    put32(b, 6 + 16);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tovik-resgen OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        const std::vector<Rgb> vga(kVgaPalette.begin(), kVgaPalette.end());
        writeFile(dir / "TitleLogo.bmp", bmpFile(titleLogo(), vga, kBiRle4, 16));
        writeFile(dir / "StarfieldTile.bmp",
                  bmpFile(starfieldTile(), kStarPalette, kBiRgb, std::uint32_t(kStarPalette.size())));
        writeFile(dir / "Tovik.ico", icoFile(moleculeIcon()));
    } catch (const std::exception& e) {
        std::cerr << "tovik-resgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
