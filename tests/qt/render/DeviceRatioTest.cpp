#include <cmath>

#include <gtest/gtest.h>

#include <QtMath>

#include "PixelProbe.h"
#include "platform/DeviceContext.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"
#include "render/Screens.h"
#include "tools/GameStates.h"

using namespace probe;

// A surface with `ratio` device pixels per coordinate, as on a high-density screen; the drawing
// code's coordinates stay those of the 1× layout.
namespace {

// The gradient tile's pixel (x, y).
QRgb TileColour(int x, int y) { return qRgb(2 * x + 10, 3 * y, 200); }

// Copies the tile's top-left width × height pixels to (x, y).
void BlitTile(QImage& image, int x, int y, int width, int height)
{
    CBitmap tile;
    ASSERT_TRUE(tile.LoadBitmap(9001));
    Paint(image, [&](CDC& dc) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* previous = memory.SelectObject(&tile);
        dc.BitBlt(x, y, width, height, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(previous);
    });
}

}  // namespace

TEST(DeviceRatio, RectangleOutlineIsOfWholeDevicePixelsAndAsThickOnEverySide)
{
    struct Case {
        const char* shows;
        qreal ratio;
        CRect rect;
        QRect pixels;  // the outline's outer edge, in device pixels
        int pen;
    } cases[] = {
        {"ratio 2: the same logical pixels, two device pixels thick", 2, {10, 20, 30, 25}, {20, 40, 40, 10}, 2},
        {"ratio 1.5, even edges", 1.5, {10, 20, 30, 25}, {15, 30, 30, 8}, 2},
        {"ratio 1.5, odd edges on half device pixels", 1.5, {11, 21, 31, 26}, {17, 32, 30, 7}, 2},
        {"ratio 1.25: one device pixel", 1.25, {10, 20, 30, 25}, {13, 25, 25, 6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        QImage image = BlankAt(c.ratio, 40, 30);
        Paint(image, [&](CDC& dc) { dc.Rectangle(c.rect); });
        const QRect inside = c.pixels.marginsRemoved(QMargins(c.pen, c.pen, c.pen, c.pen));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb expected = inside.contains(x, y)     ? qRgb(255, 255, 255)
                                      : c.pixels.contains(x, y) ? qRgb(0, 0, 0)
                                                                : Untouched;
                ASSERT_EQ(At(image, x, y), expected) << "at device pixel " << x << "," << y;
            }
    }
}

TEST(DeviceRatio, BitmapsAreEnlargedByBlocksAtWholeRatiosAndBlendOnlyAtPixelEdgesAtFractionalOnes)
{
    {
        SCOPED_TRACE("ratio 2: every pixel a 2 × 2 block, in place");
        QImage image = BlankAt(2, 200, 100);
        BlitTile(image, 7, 3, 110, 85);
        EXPECT_EQ(BoundsOf(image, [](QRgb p) { return qBlue(p) == 200; }), QRect(14, 6, 220, 170));
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 220; ++x)
                ASSERT_EQ(At(image, 14 + x, 6 + y), TileColour(x / 2, y / 2)) << "at device pixel " << x << "," << y;
    }
    {
        // Pixel i covers device pixels 1.5 i to 1.5 (i + 1): those wholly inside show it as it is,
        // those across an edge lie between the two neighbours.
        SCOPED_TRACE("ratio 1.5");
        QImage image = BlankAt(1.5, 120, 90);
        BlitTile(image, 0, 0, 110, 84);
        EXPECT_EQ(BoundsOf(image, [](QRgb p) { return qBlue(p) == 200; }), QRect(0, 0, 165, 126));
        int blended = 0;
        for (int y = 0; y < 126; ++y)
            for (int x = 0; x < 165; ++x) {
                const int i = int(x / 1.5), j = int(y / 1.5);
                const bool wholeX = (x + 1) / 1.5 <= i + 1, wholeY = (y + 1) / 1.5 <= j + 1;
                const QRgb p = At(image, x, y);
                const QRgb low = TileColour(i, j);
                const QRgb high = TileColour(wholeX ? i : i + 1, wholeY ? j : j + 1);
                if (wholeX && wholeY) {
                    ASSERT_EQ(p, low) << "at device pixel " << x << "," << y;
                } else {
                    ASSERT_TRUE(qRed(low) <= qRed(p) && qRed(p) <= qRed(high) && qGreen(low) <= qGreen(p) &&
                                qGreen(p) <= qGreen(high))
                        << "at device pixel " << x << "," << y;
                    blended += p != low && p != high;
                }
            }
        EXPECT_GT(blended, 0) << "no edge blended: nearest neighbour makes every other pixel twice as wide";
    }
}

// A label at ratio 2 is drawn at the device's resolution, not enlarged from 1×: its ink has edges
// between any two device pixels, where an enlarged one has them only between pairs. It lines up
// with the 1× label all the same.
TEST(DeviceRatio, LabelsAreDrawnAtTheDeviceResolutionInThe1xLayout)
{
    const CRect box = ScreenRects::QuestionBox;
    auto label = [&](CDC& dc) {
        DrawLabel(dc, 0, 0, 0x000000, 0x000000, 330, "ＭＳ 明朝", "プロトアクチニウム", 1, box);
    };
    QImage once = BlankAt(1, 500, 100, qRgb(255, 255, 255));
    QImage twice = BlankAt(2, 500, 100, qRgb(255, 255, 255));
    Paint(once, label);
    Paint(twice, label);

    const QRect ink1 = BoundsOf(once, IsInk);
    const QRect ink2 = BoundsOf(twice, IsInk);
    ASSERT_FALSE(ink1.isNull());
    ASSERT_FALSE(ink2.isNull());
    for (auto [edge1, edge2] :
         {std::pair(ink1.left(), ink2.left()), std::pair(ink1.top(), ink2.top()),
          std::pair(ink1.right() + 1, ink2.right() + 1), std::pair(ink1.bottom() + 1, ink2.bottom() + 1)})
        EXPECT_LE(std::abs(edge2 - 2 * edge1), 2) << "an ink edge at 1× " << edge1 << ", at 2× " << edge2;

    int edges = 0, odd = 0;
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 1; x < twice.width(); ++x)
            if (IsInk(At(twice, x, y)) != IsInk(At(twice, x - 1, y))) {
                ++edges;
                odd += x % 2;
            }
    EXPECT_GT(edges, 500);
    EXPECT_GT(odd, edges / 4) << "edges between device pixels "
                              << "2k−1 and 2k: " << odd << " of " << edges;
}

// The quiz screen on a screen at 200 %: every box shows its label as the label alone draws it
// there, the longest name clipped to its box.
TEST(DeviceRatio, QuizBoxesShowTheirLabelsAtTwiceTheResolution)
{
    using namespace ScreenRects;
    QImage image = BlankAt(2);
    Paint(image, [](CDC& dc) { PaintQuizScreen(dc, QuizState(90, {91, 89, 92, 90}, 12)); });
    const struct {
        CRect box;
        int size;
        const char* text;
    } labels[] = {{QuestionBox, 330, "プロトアクチニウム"},
                  {RemainingBox, 160, "残り012問"},
                  {TopChoiceBox, 300, "U"},
                  {LeftChoiceBox, 300, "Th"},
                  {BottomChoiceBox, 300, "Np"},
                  {RightChoiceBox, 300, "Pa"}};
    for (const auto& l : labels) {
        QImage expected = BlankAt(2);
        Paint(expected, [&](CDC& dc) {
            dc.Rectangle(l.box);
            DrawLabel(dc, 0, 0, 0, 0, l.size, Mincho, l.text, 1, l.box);
        });
        const QRect pixels = DevicePixels(image, ToQRect(l.box));
        ASSERT_GT(Count(expected, IsInk, pixels.adjusted(2, 2, -2, -2)), 0) << "the glyphs of " << l.text;
        EXPECT_TRUE(SamePixels(image, expected, pixels)) << "the box should read " << l.text;
    }
}
