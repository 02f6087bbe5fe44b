// The committed pictures: their file structure and what they show, and that the generator under
// tools/ still makes them byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "PictureReader.h"
#include "tools/ResGenRle4.h"

namespace {

using picture::Indexed;
using picture::Rgb;

// TOVIK_RES_DIR is a string macro that the build has to define.
const std::string kResDir = TOVIK_RES_DIR;

// The order matters, since a pixel's value is its index here: 0 is black, 7 the lighter grey, 8
// the darker, 15 white. The palettes of the logo and the icon are compared with this list entry by
// entry.
const std::vector<Rgb> kVga{{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
                            {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
                            {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
                            {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};

// As both ends are inclusive, a width is right - left + 1, and a single pixel has left equal to
// right.
struct Box {
    int left, top, right, bottom;  // inclusive
    // Shared edges count as inside, so a box contains itself.
    bool contains(const Box& o) const
    {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
};

// The box is the tightest one around the pixels, and each pixel is listed once, in the order the
// fill reached it.
struct Component {
    Box box;
    std::vector<std::pair<int, int>> pixels;
};

// 8-connected groups of the pixels for which `member` holds.
template <class Pred>
std::vector<Component> components(int width, int height, Pred member)
{
    // A flood fill with its own stack, started at each unseen member pixel in row order. Groups
    // therefore come out by their topmost row, then by the leftmost pixel in it, not from left to
    // right. `member` is only asked about coordinates inside the picture.
    std::vector<bool> seen(std::size_t(width) * height, false);
    std::vector<Component> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (seen[std::size_t(y) * width + x] || !member(x, y))
                continue;
            Component c{{x, y, x, y}, {}};
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Pixels are marked when pushed, not when popped; otherwise one with several
            // neighbours in the group would be stacked and listed more than once.
            seen[std::size_t(y) * width + x] = true;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                c.pixels.push_back({px, py});
                c.box = {std::min(c.box.left, px), std::min(c.box.top, py), std::max(c.box.right, px),
                         std::max(c.box.bottom, py)};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The step 0, 0 needs no case of its own: the pixel itself is already
                        // marked as seen.
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        if (seen[std::size_t(ny) * width + nx] || !member(nx, ny))
                            continue;
                        seen[std::size_t(ny) * width + nx] = true;
                        stack.push_back({nx, ny});
                    }
            }
            out.push_back(std::move(c));
        }
    return out;
}

// The smallest box around all the groups. With no groups it stays inverted, left and top huge,
// right and bottom -1, so the edge checks on it fail instead of passing on nothing.
Box boundsOf(const std::vector<Component>& cs)
{
    Box b{1 << 20, 1 << 20, -1, -1};
    for (const Component& c : cs)
        b = {std::min(b.left, c.box.left), std::min(b.top, c.box.top), std::max(b.right, c.box.right),
             std::max(b.bottom, c.box.bottom)};
    return b;
}

// ---- The reader itself, on hand-made streams -------------------------------------------------

TEST(Rle4Reader, DecodesEncodedAndAbsoluteRunsWithPaddingAndMarks)
{
    // 5 × 2, bottom row first: an absolute run of 5 in 3 bytes and a padding byte, end of line;
    // then the top row: 2 × colour 3 and an alternating encoded run 4 5 4, end of bitmap.
    const std::vector<std::uint8_t> stream{0, 5, 0x12, 0x31, 0x20, 0, 0, 0, 2, 0x33, 3, 0x45, 0, 1};
    const Indexed img = picture::decodeRle4(stream, 5, 2);
    // The expected pixels start with the top row, although the stream gives it last.
    EXPECT_EQ(img.px, (std::vector<std::uint8_t>{3, 3, 4, 5, 4, 1, 2, 3, 1, 2}));
}

// Each stream is a small change to 5, 0x11, 0, 0, 5, 0x11, 0, 1, which fills both rows of a 5 × 2
// picture, so that one broken rule is what makes the reader throw.
TEST(Rle4Reader, RejectsMalformedStreams)
{
    // The missing padding byte shows up late: the reader skips the 0 after 0x20 as padding, takes
    // the following 0, 5 for another absolute run, and throws because the row already holds its 5
    // pixels.
    const struct {
        const char* what;
        std::vector<std::uint8_t> stream;
    } cases[] = {
        {"no end-of-bitmap mark", {5, 0x11, 0, 0, 5, 0x11}},
        {"a run past the row's end", {6, 0x11, 0, 0, 5, 0x11, 0, 1}},
        {"an absolute run missing its padding byte", {0, 5, 0x12, 0x31, 0x20, 0, 0, 5, 0x11, 0, 1}},
        {"a pixel left out", {4, 0x11, 0, 0, 5, 0x11, 0, 1}},
        {"bytes after the end", {5, 0x11, 0, 0, 5, 0x11, 0, 1, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(picture::decodeRle4(c.stream, 5, 2), std::runtime_error) << c.what;
}

// The generator's encoder, read back by the reader above.
TEST(Rle4Encoder, RoundTripsRowsThatNeedEveryKindOfRun)
{
    // The seed is fixed and the generator's raw output is defined by the C++ standard, so the
    // random row is the same on every run and platform.
    std::mt19937 random(7);
    const struct {
        const char* what;
        int width;
        std::vector<std::uint8_t> row;  // repeated down 3 rows, shifted by one colour each
    } cases[] = {
        {"one pixel wide", 1, {9}},
        {"one colour longer than one run", 600, std::vector<std::uint8_t>(600, 4)},
        {"no repeats, longer than one absolute run, odd", 301, {}},
        {"absolute runs of 3, 4 and 5 between repeats", 27, {1, 2, 1, 7, 7, 7, 7, 3, 4, 3, 4, 0, 0, 0,
                                                             5, 6, 5, 6, 5, 2, 2, 2, 2, 2, 1, 2, 1}},
        {"single and double pixels between repeats", 16, {1, 3, 3, 3, 2, 2, 4, 4, 4, 4, 5, 6, 6, 6, 6, 8}},
        {"random", 290, {}},
    };
    // Taken by value because an empty row is filled in below.
    for (auto c : cases) {
        // An empty row stands for a computed one. Width 290 mixes long stretches of 15 with random
        // colours: two draws in three give 15, the others any of the 16. Width 301 counts 0 to 15
        // over and over, so no two neighbours are equal and the 255 pixels that a one-byte count
        // can hold are exceeded.
        if (c.row.empty())
            for (int x = 0; x < c.width; ++x)
                c.row.push_back(c.width == 290 ? std::uint8_t(random() % 3 ? 15 : random() % 16)
                                               : std::uint8_t(x % 16));
        // The shift makes the three rows differ, so rows written in the wrong order would not go
        // unnoticed: the row of 4s becomes rows of 4, 5 and 6.
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 3; ++y)
            for (std::uint8_t p : c.row)
                pixels.push_back(std::uint8_t((p + y) % 16));
        const auto stream = resgen::encodeRle4(pixels, c.width, 3);
        Indexed back;
        // The assertion ends the test on a decoding error, since there would be no pixels to
        // compare.
        ASSERT_NO_THROW(back = picture::decodeRle4(stream, c.width, 3)) << c.what;
        EXPECT_EQ(back.px, pixels) << c.what;
    }
}

// ---- Title logo ---------------------------------------------------------------------------------

constexpr Box kTitleBox{5, 4, 268, 31};
// Overlaps kTitleBox in columns 238 to 268 of rows 30 and 31, so a small group there can fit both
// boxes; the sorting of the ink below has to settle which one it belongs to.
constexpr Box kVersionBox{238, 30, 284, 39};

// Checks the headers and the palette only; what the pixels show is left to the next two tests.
TEST(TitleLogo, IsA290By45FourBitRle4BitmapWithTheVgaPalette)
{
    const auto file = picture::readFile(kResDir + "/TitleLogo.bmp");
    const picture::Bmp bmp = picture::readBmp(file);
    EXPECT_EQ(bmp.fileSizeField, file.size());
    // File header, info header and 16 palette entries of 4 bytes: the pixel data starts at byte
    // 118.
    EXPECT_EQ(bmp.offBits, 14u + 40u + 16u * 4u);
    EXPECT_EQ(bmp.info.width, 290);
    EXPECT_EQ(bmp.info.height, 45);  // positive: bottom-up rows
    EXPECT_EQ(bmp.info.planes, 1);
    EXPECT_EQ(bmp.info.bitCount, 4);
    // 2 is BI_RLE4, run-length coding for 4-bit pixels.
    EXPECT_EQ(bmp.info.compression, 2u);
    EXPECT_EQ(bmp.info.sizeImage, file.size() - bmp.offBits);
    EXPECT_EQ(bmp.palette, kVga);
    // The limit is 6525 bytes, two pixels to a byte without row padding. The whole file with its
    // headers must stay below it.
    EXPECT_LT(file.size(), 290u * 45u / 2u) << "the run-length coding should pay off on a black-on-white picture";
}

// Splits the black pixels into connected groups, assigns each to one box, then checks that both
// sets reach close to the edges of their boxes. Containment alone would also pass for lettering
// that is far too small.
TEST(TitleLogo, IsBlackLetteringOnWhiteInsideItsTwoBoxes)
{
    const Indexed img = picture::readBmp(picture::readFile(kResDir + "/TitleLogo.bmp")).image;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The colour is compared, not the index, although the palette test makes the two
            // equivalent.
            const Rgb c = kVga[img.at(x, y)];
            ASSERT_TRUE(c == kVga[0] || c == kVga[15]) << "pixel (" << x << ", " << y << ")";
        }
    const auto ink = components(img.width, img.height, [&](int x, int y) { return img.at(x, y) == 0; });
    // Every stroke or glyph belongs wholly to the title or to the version mark; one that touched
    // both would fit neither box.
    std::vector<Component> title, version;
    for (const Component& c : ink) {
        // The version box is tried first, but a group counts as version only if it reaches down to
        // row 33. The title's box ends at row 31, so title ink in the shared corner falls through
        // to the second test.
        if (kVersionBox.contains(c.box) && c.box.bottom >= 33)
            version.push_back(c);
        else if (kTitleBox.contains(c.box))
            title.push_back(c);
        else
            ADD_FAILURE() << "ink outside both boxes: x " << c.box.left << ".." << c.box.right << ", y " << c.box.top
                          << ".." << c.box.bottom;
    }
    // The groups are already known to lie inside the boxes, so one comparison per edge is enough:
    // within 2 pixels for the title, within 1 for the version mark.
    const Box t = boundsOf(title), v = boundsOf(version);
    EXPECT_LE(t.left, kTitleBox.left + 2);
    EXPECT_LE(t.top, kTitleBox.top + 2);
    EXPECT_GE(t.right, kTitleBox.right - 2);
    EXPECT_GE(t.bottom, kTitleBox.bottom - 2);
    EXPECT_LE(v.left, kVersionBox.left + 1);
    EXPECT_LE(v.top, kVersionBox.top + 1);
    EXPECT_GE(v.right, kVersionBox.right - 1);
    EXPECT_GE(v.bottom, kVersionBox.bottom - 1);
    // "ver2.0": six separate glyphs, left to right on one fixed pitch.
    ASSERT_EQ(version.size(), 6u);
    // The groups arrive ordered by their top row, where a tall glyph precedes a low one, so they
    // are sorted by left edge before neighbours are compared.
    std::sort(version.begin(), version.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    for (std::size_t i = 0; i + 1 < version.size(); ++i)
        EXPECT_LT(version[i].box.right, version[i + 1].box.left);
    // Six glyphs at a pitch of 8 pixels leave five steps, 40 pixels, between the first and last
    // left edges.
    EXPECT_EQ(version[5].box.left - version[0].box.left, 5 * 8) << "the first and last glyphs fill their cells";
}

// Measures the share of ink and the longest horizontal black run, so that thin lettering which
// still fills the box fails.
TEST(TitleLogo, LetteringIsHeavy)
{
    const Indexed img = picture::readBmp(picture::readFile(kResDir + "/TitleLogo.bmp")).image;
    int ink = 0, widestRun = 0;
    for (int y = kTitleBox.top; y <= kTitleBox.bottom; ++y) {
        int run = 0;
        // Stops before the version mark's first column, so that its small glyphs do not affect the
        // figures.
        for (int x = kTitleBox.left; x < kVersionBox.left; ++x) {
            const bool black = img.at(x, y) == 0;
            ink += black;
            // A white pixel ends the run, and each row starts again from 0, so a run never
            // continues from one row into the next.
            run = black ? run + 1 : 0;
            widestRun = std::max(widestRun, run);
        }
    }
    // 28 rows of 233 columns make 6524 pixels, so at least 1305 must be black. Multiplying the ink
    // by 5 avoids the rounding of an integer division.
    const int area = (kTitleBox.bottom - kTitleBox.top + 1) * (kVersionBox.left - kTitleBox.left);
    EXPECT_GT(ink * 5, area) << "over a fifth of the lettering's box is ink";
    EXPECT_GE(widestRun, 8) << "strokes several pixels wide";
}

// ---- Star-field tile ----------------------------------------------------------------------------

struct Tile {
    picture::Bmp bmp;
    // Red stands for the whole colour, as the palette test below requires the three channels to be
    // equal.
    int grey(int x, int y) const { return bmp.palette[bmp.image.at(x, y)].r; }
};

Tile loadTile() { return {picture::readBmp(picture::readFile(kResDir + "/StarfieldTile.bmp"))}; }

// Checks structure and palette. The greys named here are the levels by which the later tests tell
// field, haze and stars apart.
TEST(StarfieldTile, IsA110By85UncompressedFourBitBitmapWithAGreyPalette)
{
    const auto file = picture::readFile(kResDir + "/StarfieldTile.bmp");
    const picture::Bmp bmp = picture::readBmp(file);
    EXPECT_EQ(bmp.fileSizeField, file.size());
    EXPECT_EQ(bmp.info.width, 110);
    EXPECT_EQ(bmp.info.height, 85);
    EXPECT_EQ(bmp.info.bitCount, 4);
    EXPECT_EQ(bmp.info.compression, 0u);
    // The palette may have fewer than 16 entries, so the offset is worked out from the number
    // actually read.
    EXPECT_EQ(bmp.offBits, 14u + 40u + 4u * bmp.palette.size());
    EXPECT_EQ(file.size() - bmp.offBits, 56u * 85u) << "rows of 55 bytes padded to 56";
    std::set<int> greys;
    for (const Rgb& c : bmp.palette) {
        EXPECT_TRUE(c.r == c.g && c.g == c.b) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        // Pure white is ruled out.
        EXPECT_LT(c.r, 255);
        greys.insert(c.r);
    }
    // These greys must be present; other greys below 255 may be too.
    for (int g : {0, 21, 42, 63, 85, 219})
        EXPECT_TRUE(greys.count(g)) << g;
}

// Sorts everything brighter than the haze into small stars of one or two pixels and soft dots of 3
// × 3. Any other shape fails, including two stars that touch, since they would form one larger
// group.
TEST(StarfieldTile, IsABlackFieldOfAboutFiftyStars)
{
    const Tile t = loadTile();
    const Indexed& img = t.bmp.image;
    int black = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            black += t.grey(x, y) == 0;
    // More than 7480 of the 9350 pixels have to be black.
    EXPECT_GT(black * 10, img.width * img.height * 8) << "mostly black";

    int softDots = 0, smallStars = 0;
    // The threshold leaves out haze, grey 21, as well as black. Otherwise haze between two stars
    // would join them into one group.
    for (const Component& c : components(img.width, img.height, [&](int x, int y) { return t.grey(x, y) > 21; })) {
        const int w = c.box.right - c.box.left + 1, h = c.box.bottom - c.box.top + 1;
        if (c.pixels.size() <= 2) {
            ++smallStars;
            for (auto [x, y] : c.pixels) {
                EXPECT_GE(t.grey(x, y), 42);
                EXPECT_LE(t.grey(x, y), 219);
            }
        } else if (w == 3 && h == 3 && c.pixels.size() == 9) {
            ++softDots;
            // The centre is either bright or dim, and the eight pixels round it are checked
            // separately against the softer greys.
            const int centre = t.grey(c.box.left + 1, c.box.top + 1);
            EXPECT_TRUE(centre == 219 || centre == 85) << centre;
            for (auto [x, y] : c.pixels) {
                if (x == c.box.left + 1 && y == c.box.top + 1)
                    continue;
                const int g = t.grey(x, y);
                EXPECT_TRUE(g == 85 || g == 63 || g == 42) << "edge grey " << g << " at (" << x << ", " << y << ")";
            }
        } else {
            ADD_FAILURE() << "a star that is neither a soft dot nor a pixel or pair at (" << c.box.left << ", "
                          << c.box.top << ")";
        }
    }
    EXPECT_GE(softDots, 9);
    EXPECT_LE(softDots, 15);
    EXPECT_GE(smallStars, 30);
    EXPECT_LE(smallStars, 50);
    // The separate limits alone would allow totals from 39 to 65; these narrow them to 40 to 60.
    EXPECT_GE(softDots + smallStars, 40);
    EXPECT_LE(softDots + smallStars, 60);
}

// Haze is grey 21 exactly. The test compares how much of it lies in different parts of the tile,
// then looks for strays away from the left edge.
TEST(StarfieldTile, HazeRunsDownTheLeftEdgeWidestLowDown)
{
    const Tile t = loadTile();
    const Indexed& img = t.bmp.image;
    // Counts haze pixels in a rectangle whose ends are all inclusive, hence the - 1 on the widths
    // and heights passed in.
    auto hazeIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += t.grey(x, y) == 21;
        return n;
    };
    for (int x = 0; x < 8; ++x)
        EXPECT_GT(hazeIn(x, x, 0, img.height - 1), 0) << "column " << x;
    // Densities, not counts, because the two areas differ: 680 pixels in the first eight columns
    // against 8670 in the rest.
    const double left = hazeIn(0, 7, 0, img.height - 1) / (8.0 * img.height);
    const double rest = hazeIn(8, img.width - 1, 0, img.height - 1) / double((img.width - 8) * img.height);
    EXPECT_GT(left, 0.1);
    EXPECT_GT(left, 5 * rest) << "densest in the first eight columns";
    // A third is 28 rows, so rows 57 to 84 are compared with rows 0 to 27. Both areas are the same
    // size and the counts can be compared directly.
    const int third = img.height / 3;
    EXPECT_GT(hazeIn(8, 23, img.height - third, img.height - 1), 2 * hazeIn(8, 23, 0, third - 1))
        << "reaching further right at the bottom";
    // Away from the edge, haze appears only as wisps around stars.
    for (int y = 0; y < img.height; ++y)
        for (int x = 30; x < img.width; ++x) {
            if (t.grey(x, y) != 21)
                continue;
            // A star within 3 pixels across and down is near enough, which means a 7 × 7 square
            // round the haze pixel. The square is cut off at the tile's edges and does not wrap to
            // the opposite side.
            bool nearStar = false;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < img.width && ny < img.height && t.grey(nx, ny) > 21)
                        nearStar = true;
                }
            EXPECT_TRUE(nearStar) << "stray haze at (" << x << ", " << y << ")";
        }
}

// ---- Icon ---------------------------------------------------------------------------------------

constexpr std::uint8_t kBlack = 0, kNavy = 4, kSilver = 7, kGrey = 8, kBlue = 12;

// The 744 bytes are the 40-byte header, 64 of palette, 512 of colour pixels and 128 of mask.
// Before them come the 6-byte directory and its single 16-byte entry, which puts the image at byte
// 22.
TEST(AppIcon, IsOne32By32SixteenColourImageOf744Bytes)
{
    const auto file = picture::readFile(kResDir + "/Tovik.ico");
    EXPECT_EQ(file.size(), 744u + 6u + 16u);
    const picture::Ico ico = picture::readIco(file);
    EXPECT_EQ(ico.reserved, 0);
    EXPECT_EQ(ico.type, 1);
    EXPECT_EQ(ico.entryWidth, 32);
    EXPECT_EQ(ico.entryHeight, 32);
    EXPECT_EQ(ico.entryColours, 16);
    EXPECT_EQ(ico.entryPlanes, 1);
    EXPECT_EQ(ico.entryBitCount, 4);
    EXPECT_EQ(ico.bytesInRes, 744u);
    EXPECT_EQ(ico.imageOffset, 22u);
    EXPECT_EQ(ico.info.width, 32);
    EXPECT_EQ(ico.info.height, 64) << "colour image and mask together";
    EXPECT_EQ(ico.palette, kVga);
}

// Checks the outline pixel by pixel first, then finds the balls by their colours and compares
// their places, sizes and shading.
TEST(AppIcon, ShowsThreeOutlinedBallsJoinedBySticksOnATransparentGround)
{
    const picture::Ico ico = picture::readIco(picture::readFile(kResDir + "/Tovik.ico"));
    const Indexed& img = ico.image;
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(ico.isTransparent(x, y));
    std::set<int> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Windows keeps the screen where the mask is set and then XORs the colour in: black
            // leaves the screen as it is, any other colour would flip its bits.
            if (ico.isTransparent(x, y)) {
                EXPECT_EQ(img.at(x, y), kBlack)
                    << "a clear pixel must not invert the screen (" << x << ", " << y << ")";
                continue;
            }
            used.insert(img.at(x, y));
            // The black outline: no coloured pixel touches the clear ground or the icon's edge.
            const bool edge = x == 0 || y == 0 || x == 31 || y == 31 || ico.isTransparent(x - 1, y) ||
                              ico.isTransparent(x + 1, y) || ico.isTransparent(x, y - 1) || ico.isTransparent(x, y + 1);
            // In `edge` the border comparisons stand before the neighbour lookups, so `||` stops
            // before asking for a pixel outside the icon, such as x - 1 at x = 0. Diagonal
            // neighbours do not count.
            if (edge) {
                EXPECT_EQ(img.at(x, y), kBlack) << "(" << x << ", " << y << ")";
            }
        }
    // Equality works both ways: no sixth colour may appear and none of the five may be absent.
    EXPECT_EQ(used, (std::set<int>{kBlack, kNavy, kSilver, kGrey, kBlue}));

    const auto opaque = components(32, 32, [&](int x, int y) { return !ico.isTransparent(x, y); });
    EXPECT_EQ(opaque.size(), 1u) << "the balls are joined to each other";

    const auto grey =
        components(32, 32, [&](int x, int y) { return img.at(x, y) == kSilver || img.at(x, y) == kGrey; });
    // Both shades of a ball go into one group, and the black outline belongs to neither colour, so
    // it keeps the balls apart.
    const auto blue = components(32, 32, [&](int x, int y) { return img.at(x, y) == kBlue || img.at(x, y) == kNavy; });
    // The counts are asserted because the code below indexes these groups directly.
    ASSERT_EQ(grey.size(), 1u);
    ASSERT_EQ(blue.size(), 2u);
    // The middle of the bounding box, which may fall on half a pixel: columns 3 to 10 give 6.5.
    auto centre = [](const Component& c) {
        return std::pair{(c.box.left + c.box.right) / 2.0, (c.box.top + c.box.bottom) / 2.0};
    };
    auto diameter = [](const Component& c) { return c.box.right - c.box.left + 1; };
    const auto [gx, gy] = centre(grey[0]);
    EXPECT_LT(gx, 16);
    EXPECT_LT(gy, 16);
    // The order of the two blue groups depends on which the scan meets first, so they are told
    // apart by position: the one further right is the right ball, and comparing addresses gives
    // the other.
    const Component& rightBall = centre(blue[0]).first > centre(blue[1]).first ? blue[0] : blue[1];
    const Component& lowerBall = &rightBall == &blue[0] ? blue[1] : blue[0];
    EXPECT_GT(centre(rightBall).first, gx + 10);
    EXPECT_NEAR(centre(rightBall).second, gy, 3);
    EXPECT_GT(centre(lowerBall).second, gy + 10);
    EXPECT_NEAR(centre(lowerBall).first, gx, 3);
    EXPECT_GT(diameter(grey[0]), diameter(rightBall) + 4);
    EXPECT_GT(diameter(grey[0]), diameter(lowerBall) + 4);
    // Shaded: the dark shade lies towards the lower right of each ball.
    for (const Component& ball : {grey[0], rightBall, lowerBall}) {
        // Averages the offsets of the dark pixels from the ball's centre. Since y grows downwards,
        // a positive mean on both axes puts the shade at the lower right.
        const auto [cx, cy] = centre(ball);
        double sx = 0, sy = 0;
        int n = 0;
        // The comma operators keep all three updates under the one `if`.
        for (auto [x, y] : ball.pixels)
            if (img.at(x, y) == kGrey || img.at(x, y) == kNavy)
                sx += x - cx, sy += y - cy, ++n;
        // Without a dark pixel the means below would be 0 / 0.
        ASSERT_GT(n, 0);
        EXPECT_GT(sx / n, 0);
        EXPECT_GT(sy / n, 0);
    }
}

// ---- The generator ------------------------------------------------------------------------------

int run(const std::string& command)
{
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A command
    // ended by a signal, or one that could not be started at all, gives -1, which differs from
    // every real exit code.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the generator into a fresh temporary directory and compares its three files with the
// committed ones, so a change to either side alone fails here.
TEST(ResGen, RemakesTheCommittedFilesByteForByte)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tovik-resgen-test-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that old files cannot pass
    // for new ones.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run(std::string("'") + TOVIK_RESGEN + "' '" + dir.string() + "'"), 0);
    for (const char* name : {"TitleLogo.bmp", "StarfieldTile.bmp", "Tovik.ico"}) {
        const auto made = picture::readFile((dir / name).string()), committed = picture::readFile(kResDir + "/" + name);
        // With both ends given, mismatch stops at the shorter file. If one file is the beginning
        // of the other, the reported byte is the shorter length.
        const auto diff = std::mismatch(made.begin(), made.end(), committed.begin(), committed.end());
        EXPECT_TRUE(made == committed) << name << " differs from what the generator makes (" << made.size()
                                       << " against " << committed.size() << " bytes, first difference at byte "
                                       << (diff.first - made.begin()) << "): rerun tovik-resgen res";
    }
    std::filesystem::remove_all(dir);
}

TEST(ResGen, RefusesAMissingOutputDirectoryArgument)
{
    // Only a non-zero result is asked for; the shell discards what the program prints to stderr.
    EXPECT_NE(run(std::string("'") + TOVIK_RESGEN + "' 2>/dev/null"), 0);
}

}  // namespace
