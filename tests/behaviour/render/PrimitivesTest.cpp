/*
 * Checks the drawing helpers FillBox, DrawLabel and TileBitmap pixel by pixel. The tests draw
 * through a device context inside Painted and get back a Picture, which they search by colour for
 * bounds, counts and single pixels. Expected label cells are worked out from MeasureText and so
 * follow the font's real size, while boxes and tiles are expected at fixed pixel positions. A
 * device context keeps its state from one call to the next, so some tests draw something more
 * after the helper to show what it left behind.
 */
#include <gtest/gtest.h>

#include "render/Primitives.h"
#include "tests/probe/Canvas.h"

using namespace probe;

TEST(FillBox, OutlinesWithThePenFillsWithTheColourAndPutsTheBrushBack)
{
    const Picture image = Painted(
        [](CDC& dc) {
            FillBox(dc, RGB(255, 0, 0), CRect(10, 20, 50, 40));
            // Drawn with whatever brush FillBox leaves selected: its middle at (65, 65) would come
            // out red if the earlier brush were not back.
            dc.Rectangle(60, 60, 70, 70);
        },
        100, 100);
    EXPECT_TRUE(ExpectedRect(BoundsOf(image, Is(Rgb(255, 0, 0))), CRect(11, 21, 49, 39)));
    // Two rows of 40 and two columns of 18, the height of 20 less the corners already counted,
    // make 116. The counted area stops at 55 to keep out the second rectangle's outline, which
    // starts at 60.
    EXPECT_EQ(Count(image, Is(Black), CRect(0, 0, 55, 55)), 2 * 40 + 2 * 18);
    for (CPoint p : {CPoint(10, 20), CPoint(49, 20), CPoint(10, 39), CPoint(49, 39)})
        EXPECT_EQ(image.At(p.x, p.y), Black);
    EXPECT_EQ(image.At(65, 65), White) << "the white brush is current again";
}

// The label's layout is read from its opaque background cell where the mode leaves the
// background opaque, and from its ink otherwise; what the label leaves behind (colours,
// background mode, the font from before) shows in a text drawn after it.
TEST(DrawLabel, ModesPlaceTheTextAndLeaveColoursAndBackgroundModeButNotTheFont)
{
    const CRect rect(50, 10, 440, 75);
    const TextBox hg = MeasureText(330, Mincho, "Hg");
    // Half of the width the text leaves free goes to its left: a text 60 wide would start at 50 +
    // (390 - 60) / 2 = 215.
    const int centred = 50 + (390 - hg.width) / 2;
    struct Case {
        const char* shows;
        int x, y;
        std::int8_t mode;
        CRect cell;  // the background cell drawn, empty when transparent
        bool leavesTransparent;
    } cases[] = {
        {"mode 0: at the point, rectangle unread", 300, 200, 0, CRect(300, 200, 300 + hg.width, 200 + hg.height),
         false},
        {"mode -1: centred 8 below the top, background mode untouched", 7, 7, -1,
         CRect(centred, 18, centred + hg.width, 18 + hg.height), false},
        {"mode -128, the lowest byte, is negative too", 7, 7, -128,
         CRect(centred, 18, centred + hg.width, 18 + hg.height), false},
        {"mode 1: centred and transparent", 7, 7, 1, CRect(), true},
        {"mode 127: transparent too", 7, 7, 127, CRect(), true},
    };
    // The ink of a centred label, for the transparent modes whose cell cannot be seen: on a white
    // cell, as theirs is on the white picture, so that the glyphs' smoothed edges blend alike.
    const Picture reference =
        Painted([&](CDC& dc) { DrawLabel(dc, 0, 0, RGB(255, 0, 0), RGB(255, 255, 255), 330, Mincho, "Hg", -1, rect); });
    const CRect centredInk = BoundsOf(reference, IsRed);
    // With an empty reference, a transparent label that draws nothing would pass, both bounds
    // being empty.
    ASSERT_NE(centredInk, CRect());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        const Picture image = Painted([&](CDC& dc) {
            DrawLabel(dc, c.x, c.y, RGB(255, 0, 0), RGB(0, 255, 0), 330, Mincho, "Hg", c.mode, rect);
            dc.TextOut(0, 300, "Hg");
        });
        // Ends above y = 300, where the second text is drawn, so that the ink of the two can be
        // measured apart.
        const CRect label(0, 0, 500, 290);
        if (c.cell == CRect()) {
            EXPECT_EQ(Count(image, Is(GreenCell)), 0);
            EXPECT_TRUE(ExpectedRect(BoundsOf(image, IsRed, label), centredInk));
        } else {
            EXPECT_TRUE(ExpectedRect(BoundsOf(image, Is(GreenCell), label), c.cell));
            const CRect ink = BoundsOf(image, IsRed, label);
            // A descender may reach a pixel or two below the cell.
            EXPECT_TRUE(c.cell.left <= ink.left && ink.right <= c.cell.right && c.cell.top <= ink.top &&
                        ink.bottom <= c.cell.bottom + 2)
                << "the ink within the cell";
        }
        const CRect after = BoundsOf(image, IsRed, CRect(0, 295, 500, 400));
        EXPECT_NE(after, CRect()) << "the text colour stays red";
        EXPECT_LT(after.Height(), 20) << "in the font from before the label";
        // Comparing two booleans checks both directions: an opaque label must leave a green cell
        // behind the later text, a transparent one must leave none.
        EXPECT_EQ(Count(image, Is(GreenCell), CRect(0, 295, 500, 400)) == 0, c.leavesTransparent)
            << "the background colour stays, and the mode the label left";
    }
}

TEST(DrawLabel, PointIsUnreadWhenCentredAndRectangleWhenAtAPoint)
{
    auto label = [](int x, int y, std::int8_t mode, CRect rect) {
        return Painted([&](CDC& dc) { DrawLabel(dc, x, y, 0, 0xFFFFFF, 300, Mincho, "Cl", mode, rect); });
    };
    EXPECT_EQ(label(0, 0, 1, {170, 100, 320, 160}), label(400, 300, 1, {170, 100, 320, 160}));
    // The empty rectangle also shows that mode 0 does not clip to it, or the second picture would
    // lack the text.
    EXPECT_EQ(label(30, 40, 0, {170, 100, 320, 160}), label(30, 40, 0, {0, 0, 0, 0}));
}

// Two names come out as different ink, not as the same empty boxes of a face without them.
TEST(DrawLabel, JapaneseTextComesOutAsItsOwnGlyphs)
{
    auto ink = [](const char* text) {
        return Painted([&](CDC& dc) { DrawLabel(dc, 10, 10, 0, 0xFFFFFF, 330, Mincho, text, 0, CRect()); }, 200, 70);
    };
    const Picture water = ink("水素"), calcium = ink("カルシ");
    EXPECT_GT(Count(water, IsInk), 300);
    EXPECT_GT(Count(calcium, IsInk), 300);
    EXPECT_FALSE(SamePixels(water, calcium, Whole(water)));
}

TEST(TileBitmap, CopiesTheTileToEveryOriginUpToTheAreasRightAndBottom)
{
    // Offsets from the area's left and top step by the tile size while they are at most right and
    // bottom. In the first case the offsets 0, 110 and 220 all pass against right = 220, giving
    // three columns from x = 100; the width of 120 would give two.
    struct Case {
        const char* shows;
        CRect area;
        std::vector<CPoint> origins;
    } cases[] = {
        {"offsets compared with right and bottom, not width and height",
         {100, 0, 220, 85},
         {{100, 0}, {210, 0}, {320, 0}, {100, 85}, {210, 85}, {320, 85}}},
        {"a right edge on a tile boundary still gets its column",
         {0, 0, 440, 10},
         {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}},
        {"a negative bottom: no row at all", {0, 0, 200, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        const Picture image = Painted([&](CDC& dc) { TileBitmap(dc, 9001, CSize(110, 85), c.area); }, 700, 300);
        for (CPoint o : c.origins) {
            EXPECT_EQ(image.At(o.x, o.y), Rgb(10, 0, 200)) << o.x << "," << o.y;
            EXPECT_EQ(image.At(o.x + 109, o.y + 84), Rgb(228, 252, 200));
        }
        // The total catches tiles drawn beyond the listed origins, which the corner checks alone
        // would miss.
        EXPECT_EQ(Count(image, [](Pixel p) { return Blue(p) == 200; }), int(c.origins.size()) * 110 * 85);
    }
}

TEST(TileBitmap, TwentyFiveTilesOverTheScreenAndNothingForAMissingBitmap)
{
    const Picture image =
        Painted([](CDC& dc) { TileBitmap(dc, 9001, CSize(110, 85), CRect(0, 0, 500, 400)); }, 600, 450);
    // Column offsets run to 440 and row offsets to 340, so the last tiles end at 550 and 425, past
    // the area itself.
    EXPECT_TRUE(ExpectedRect(BoundsOf(image, [](Pixel p) { return Blue(p) == 200; }), CRect(0, 0, 550, 425)));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(image.At(column * 110 + 3, row * 85 + 2), Rgb(16, 6, 200));
    EXPECT_EQ(Count(image, [](Pixel p) { return Blue(p) == 200; }), 25 * 110 * 85);

    const Picture untouched =
        Painted([](CDC& dc) { TileBitmap(dc, 4242, CSize(110, 85), CRect(0, 0, 500, 400)); }, 600, 450);
    // With no bitmap to draw, all 270000 pixels must keep the colour the picture started with.
    EXPECT_EQ(Count(untouched, Is(Untouched)), 600 * 450);
}
