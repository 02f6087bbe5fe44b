/*
 * Checks the drawing calls of the device context by painting into a picture and reading its pixels
 * back. Painted runs a lambda on a canvas and returns the image, in which pixels that were not
 * drawn keep a known background; Surface serves where one image is painted twice or used as a copy
 * source. Text is located by giving its cells a green background, and the expected sizes come from
 * measuring the same text in the same face. Further tests cover selecting and deleting objects,
 * and canvases that have nothing to draw on.
 */
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/DeviceContext.h"
#include "tests/probe/Backend.h"
#include "tests/probe/Canvas.h"

using namespace probe;

namespace {

// Checks every pixel from two outside the rectangle inwards: outline ring, inside, untouched.
void ExpectRectanglePixels(const Picture& image, CRect r, Pixel inside)
{
    // The margin of two pixels catches an outline drawn too far out, not only a missing one.
    for (int y = r.top - 2; y < r.bottom + 2; ++y)
        for (int x = r.left - 2; x < r.right + 2; ++x) {
            // A clipped rectangle has pixels beyond the image: one that starts at -1 makes the
            // loops start at -3.
            if (!Whole(image).PtInRect(CPoint(x, y)))
                continue;
            // PtInRect counts the left and top edges as inside and the right and bottom edges as
            // outside, so the last column is right - 1 and the last row bottom - 1.
            const bool in = r.PtInRect(CPoint(x, y));
            // For {10, 20, 30, 25} the ring is columns 10 and 29 and rows 20 and 24. When the
            // rectangle is two across, every column belongs to the ring and no inside is expected.
            const bool ring = in && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
            const Pixel expected = !in ? Untouched : ring ? Black : inside;
            ASSERT_EQ(image.At(x, y), expected) << "at " << x << "," << y;
        }
}

// Draws the text in a 20-point face with a green background, so that each line's cell shows.
int DrawInGreenCells(CDC& dc, const char* text, CRect rect)
{
    CFont font;
    font.CreatePointFont(200, Mincho);
    dc.SelectObject(&font);
    // The colour shows only while the background mode is opaque. That is the mode of a fresh
    // canvas, so the helper does not set it.
    dc.SetBkColor(RGB(0, 255, 0));
    // Passes on the height that DrawText reports, which one test compares with its number of
    // lines.
    return dc.DrawText(text, rect, DT_CENTER);
}

}  // namespace

TEST(Canvas, RectangleOutlinesItsOutermostPixelsAndFillsTheInsideWithTheBrush)
{
    struct Case {
        const char* shows;
        CRect rect;
    } cases[] = {
        {"an ordinary box", {10, 20, 30, 25}},
        {"three pixels across: one inside column", {40, 40, 43, 50}},
        {"two across: all outline", {60, 60, 62, 70}},
        {"past the image's corner: clipped", {-1, -1, 5, 6}},
        {"the right and bottom edges are exclusive", {90, 80, 91, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // GDI itself (Wine's, where this runs) draws nothing for a figure one pixel across; no
        // screen of the program draws one.
        if (probe::backend == Backend::Win32 && c.rect.Width() == 1)
            continue;
        // No brush is selected, so the inside must be the white of the default brush.
        ExpectRectanglePixels(Painted([&](CDC& dc) { dc.Rectangle(c.rect); }, 120, 100), c.rect, White);
    }
}

TEST(Canvas, SelectionHandsBackThePreviousObjectAndKeepsADeletedOneUntilDeselected)
{
    const Picture image = Painted(
        [](CDC& dc) {
            // The third brush is never created; it serves as the invalid object below.
            CBrush red, blue, empty;
            // Colour values hold red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
            red.CreateSolidBrush(0x0000FF);
            blue.CreateSolidBrush(0xFF0000);
            // Kept so that the original brush can be put back at the end, when the third box must
            // come out white again.
            CBrush* stock = dc.SelectObject(&red);
            ASSERT_NE(stock, nullptr);
            // The three refused selections must leave the red brush in place. The later exchange
            // proves it by handing back the red one.
            EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
            EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "an object never created is not selected";
            CBitmap bitmap;
            EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "a bitmap goes only into a memory canvas";

            red.DeleteObject();
            dc.Rectangle(10, 10, 20, 20);
            // Deleting the brush does not change what the canvas reports as selected: the same
            // object comes back, and only now is it out of use.
            EXPECT_EQ(dc.SelectObject(&blue), &red);
            dc.Rectangle(30, 30, 40, 40);
            EXPECT_EQ(dc.SelectObject(stock), &blue);
            dc.Rectangle(50, 50, 60, 60);
        },
        100, 100);
    ExpectRectanglePixels(image, {10, 10, 20, 20}, Rgb(255, 0, 0));  // the deleted brush still filled
    ExpectRectanglePixels(image, {30, 30, 40, 40}, Rgb(0, 0, 255));
    ExpectRectanglePixels(image, {50, 50, 60, 60}, White);
}

TEST(Canvas, TextOutPutsTheFirstCellAtThePointAndFillsTheCellsWhenOpaque)
{
    const Picture image = Painted(
        [](CDC& dc) {
            CFont font;
            font.CreatePointFont(300, Mincho);
            dc.SelectObject(&font);
            dc.SetBkColor(RGB(0, 255, 0));
            dc.TextOut(20, 30, "Hg水");
        },
        300, 120);
    const TextBox text = MeasureText(300, Mincho, "Hg水");
    // 30 points at 96 DPI: a 40-pixel em, and a cell of one em in the faces the program asks for.
    EXPECT_EQ(text.height, 40);
    // The green area starts exactly at the given point and is as wide as the measured text; with a
    // 40-pixel cell it runs from row 30 to row 70.
    EXPECT_TRUE(ExpectedRect(BoundsOf(image, Is(GreenCell)), CRect(20, 30, 20 + text.width, 70)));
    const CRect ink = BoundsOf(image, IsInk);
    EXPECT_TRUE(20 <= ink.left && ink.right <= 20 + text.width && 30 <= ink.top && ink.bottom <= 72)
        << "ink within the cell (a descender may reach below)";
    // Ink over more than 25 of the 40 rows shows that glyphs were drawn, not merely their
    // background.
    EXPECT_GT(ink.Height(), 25);
}

TEST(Canvas, TransparentTextLeavesEveryPixelAroundTheGlyphs)
{
    const Pixel blue = Rgb(0, 0, 200);
    const Picture image = Painted(
        [](CDC& dc) {
            CFont font;
            font.CreatePointFont(300, Mincho);
            dc.SelectObject(&font);
            // Green is set although the mode is transparent, so that a fill by mistake would be
            // visible. Neither the red text nor the blue ground has a green part, so no blend of
            // the two can have one.
            dc.SetBkColor(RGB(0, 255, 0));
            dc.SetTextColor(RGB(255, 0, 0));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(20, 30, "Hg水");
            dc.DrawText("Hg水", CRect(0, 70, 300, 120), DT_CENTER);
        },
        300, 120, blue);
    // Red glyphs blended onto blue: no green from a background fill anywhere.
    EXPECT_EQ(Count(image, [](Pixel p) { return Green(p) != 0; }), 0);
    // Guards against passing because nothing was drawn at all.
    EXPECT_GT(Count(image, IsRed), 100);
    // At least four fifths of the 36000 pixels, more than 28800, must still be the plain ground
    // colour.
    EXPECT_GT(Count(image, Is(blue)), 300 * 120 * 8 / 10);
}

TEST(Canvas, DrawTextCentresEachLineBreaksOnlyAtLineFeedsAndClips)
{
    const int em = MeasureText(200, Mincho, "元").height;
    // 20 points are 20 * 96 / 72 = 26.67 pixels, rounded to 27. The line positions below are
    // multiples of this, so the test stops here if it differs.
    ASSERT_EQ(em, 27) << "20 points at 96 DPI, a cell of one em";
    auto width = [](const char* text) { return MeasureText(200, Mincho, text).width; };
    // Every rectangle in the table has its centre at x = 200. An odd width puts its extra pixel on
    // the left: 27 wide gives 186 to 213, 26 wide gives 187 to 213.
    auto centred = [&](const char* text, int top) {
        const int w = width(text);
        return CRect(200 - w / 2 - w % 2, top, 200 - w / 2 - w % 2 + w, top + em);
    };
    struct Case {
        const char* shows;
        const char* text;
        CRect rect;
        CRect within;  // where the text is expected to leave pixels; all else untouched
        // The green cells expected, one for each line that shows. A blank line has none but still
        // takes up its height, so in the blank line case the second cell starts at 10 + 2 * 27 =
        // 64.
        std::vector<CRect> cells;
    };
    const Case cases[] = {
        {"one line centred, from the top edge", "Na", {100, 50, 300, 150}, {100, 50, 300, 150}, {centred("Na", 50)}},
        {"a wider line overhangs both sides equally and is clipped",
         "Carbon monoxide",
         {150, 50, 250, 150},
         {150, 50, 250, 150},
         {CRect(150, 50, 250, 50 + em)}},
        {"line feeds only, blank lines kept",
         "H\n\nHe  Li",
         {0, 10, 400, 200},
         {0, 10, 400, 200},
         {centred("H", 10), centred("He  Li", 10 + 2 * em)}},
        {"a carriage return before the feed belongs to it",
         "H\r\nH",
         {0, 10, 400, 200},
         {0, 10, 400, 200},
         {centred("H", 10), centred("H", 10 + em)}},
        {"lines below the bottom are clipped",
         "Fe\nCo\nNi",
         {0, 0, 400, 40},
         {0, 0, 400, 40},
         {centred("Fe", 0), CRect(0, em, 400, 40)}},
        {"an ampersand marks a mnemonic", "&Au&&", {0, 0, 400, 40}, {0, 0, 400, 40}, {centred("Au&", 0)}},
    };
    // The overhang case needs a line wider than its rectangle of 100 pixels, or nothing would be
    // clipped.
    ASSERT_GT(width("Carbon monoxide"), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        int height = 0;
        const Picture image = Painted([&](CDC& dc) { height = DrawInGreenCells(dc, c.text, c.rect); });
        auto drawn = [](Pixel p) { return p != Untouched; };
        // If the count over the whole image equals the count within the rectangle, no pixel lies
        // outside it.
        EXPECT_EQ(Count(image, drawn), Count(image, drawn, c.within)) << "nothing outside the rectangle";
        for (const CRect& cell : c.cells) {
            // Only the second line of the clipping case has this width. It would run from row 27
            // to 54 but is cut at 40, and the third line starts below the edge.
            if (cell.Width() == 400) {  // a clipped line: green down to the bottom edge only
                EXPECT_EQ(BoundsOf(image, Is(GreenCell), cell).bottom, 40);
            } else {
                // Three pixels are added at the sides so that a cell too wide or shifted is
                // noticed. Nothing is added above and below, where the neighbouring lines have
                // their own cells.
                const CRect around(cell.left - 3, cell.top, cell.right + 3, cell.bottom);
                EXPECT_TRUE(ExpectedRect(BoundsOf(image, Is(GreenCell), around), cell));
            }
        }
        // Compared as a string_view because == on two char pointers would compare addresses.
        if (std::string_view(c.text) == "H\n\nHe  Li") {
            // The blank line counts in the returned height, 3 * 27 = 81, though it paints no
            // background of its own.
            EXPECT_EQ(height, 3 * em);
            EXPECT_EQ(Count(image, Is(GreenCell), CRect(0, 10 + em, 400, 10 + 2 * em)), 0)
                << "the blank line has no cell";
        }
    }

    // The overhang, measured on the same line unclipped about the same centre.
    const Picture open = Painted([](CDC& dc) { DrawInGreenCells(dc, "Carbon monoxide", CRect(0, 50, 400, 150)); });
    const CRect unclipped = BoundsOf(open, Is(GreenCell));
    // What sticks out on the left and on the right may differ by one pixel, the rounding of an odd
    // width.
    EXPECT_LE(std::abs((150 - unclipped.left) - (unclipped.right - 250)), 1);
    EXPECT_EQ(unclipped.Width(), width("Carbon monoxide"));
}

TEST(Canvas, FreshCanvasHasTheDefaultsAndNothingCarriesOver)
{
    // The same drawing goes onto a fresh canvas and onto a reused surface, so any setting left
    // over would make the two pictures differ.
    auto probeDraw = [](CDC& dc) {
        dc.Rectangle(10, 10, 40, 40);
        dc.TextOut(50, 10, "Kr");
        dc.DrawText("Xe", CRect(50, 50, 150, 100), DT_CENTER);
    };
    const Picture pristine = Painted(probeDraw, 200, 120);

    Surface reused(200, 120);
    // Changes brush, font, colours and mode, draws nothing and restores nothing. The next Paint
    // has to begin with the defaults all the same.
    reused.Paint([](CDC& dc) {
        CBrush red;
        CFont big;
        red.CreateSolidBrush(0x0000FF);
        big.CreatePointFont(400, Mincho);
        dc.SelectObject(&red);
        dc.SelectObject(&big);
        dc.SetTextColor(0xFF0000);
        dc.SetBkColor(0x00FF00);
        dc.SetBkMode(TRANSPARENT);
    });
    reused.Paint(probeDraw);
    EXPECT_EQ(reused.Shot(), pristine);

    // The defaults themselves: white brush, black pen, black text on opaque white in the system
    // font, top-left aligned.
    ExpectRectanglePixels(pristine, {10, 10, 40, 40}, White);
    // The search area begins right of the box, which ends at 40, and stops above the second text
    // at 50, so the only white in it is the cell of "Kr".
    const CRect cell = BoundsOf(pristine, Is(White), CRect(45, 0, 200, 45));
    EXPECT_EQ(cell.left, 50);
    EXPECT_EQ(cell.top, 10);
    EXPECT_EQ(cell.Width(), MeasureSystemText("Kr").width);
    // Smoothed glyph edges may be dark grey, so equal channels below 60 count as black; coloured
    // ink does not.
    EXPECT_GT(Count(
                  pristine, [](Pixel p) { return Red(p) < 60 && Red(p) == Green(p) && Green(p) == Blue(p); }, cell),
              5)
        << "black ink";
}

TEST(Canvas, BitBltCopiesTheBlockThatLiesInsideTheSource)
{
    // Red grows with x and green with y, up to 190 and 180, so each source pixel has its own
    // colour and a copy that is off by one pixel is noticed.
    Picture gradient = Filled(20, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            gradient.pixels[std::size_t(y * 20 + x)] = Rgb(x * 10, y * 20, 50);
    Surface source(gradient);
    const std::unique_ptr<CDC> from = source.NewCanvas();
    const Picture target = Painted(
        [&](CDC& dc) {
            EXPECT_TRUE(dc.BitBlt(5, 7, 8, 4, from.get(), 2, 3, SRCCOPY));
            // From (10, 5) only 10 by 5 pixels of the 20 by 10 source remain. Only that much of
            // the 30 by 30 block is written and the rest of the target stays as it was.
            dc.BitBlt(40, 20, 30, 30, from.get(), 10, 5, SRCCOPY);  // runs past the source's corner
        },
        60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            Pixel expected = Untouched;
            // Target pixel (5, 7) takes source pixel (2, 3), and each further pixel moves by the
            // same offset.
            if (x >= 5 && x < 13 && y >= 7 && y < 11)
                expected = gradient.At(x - 5 + 2, y - 7 + 3);
            else if (x >= 40 && x < 50 && y >= 20 && y < 25)
                expected = gradient.At(x - 40 + 10, y - 20 + 5);
            ASSERT_EQ(target.At(x, y), expected) << x << "," << y;
        }
}

TEST(Canvas, MissingBitmapAndCanvasesAttachedToNothingDrawNothingAndDoNotFail)
{
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(4242));
    EXPECT_EQ(missing.Handle(), nullptr);
    // With no bitmap loaded there is nothing to delete, so the call reports false.
    EXPECT_FALSE(missing.DeleteObject());

    const Picture image = Painted(
        [&](CDC& dc) {
            CDC memory;
            ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
            EXPECT_EQ(memory.SelectObject(&missing), nullptr);
            // Success here means that the call was valid, not that anything was drawn; the count
            // after the painting confirms that the image is unchanged.
            EXPECT_TRUE(dc.BitBlt(0, 0, 50, 50, &memory, 0, 0, SRCCOPY)) << "no bitmap yet: nothing copied";
            memory.Rectangle(0, 0, 10, 10);  // its own bitmap is empty: nowhere to draw
            // The first call gives up the context, so the second finds none and reports false.
            EXPECT_TRUE(memory.DeleteDC());
            EXPECT_FALSE(memory.DeleteDC());
        },
        50, 50);
    EXPECT_EQ(Count(image, Is(Untouched)), 50 * 50);

    // Neither canvas is ever attached to a context. The brush and the font are properly created,
    // so the null results below come from the canvas and not from the objects.
    CDC detached, other;
    CBrush brush;
    brush.CreateSolidBrush(0x0000FF);
    CFont font;
    font.CreatePointFont(90, Mincho);
    EXPECT_EQ(detached.SelectObject(&brush), nullptr);
    EXPECT_EQ(detached.SelectObject(&font), nullptr);
    // These setters normally return the previous setting; without a context they return 0.
    EXPECT_EQ(detached.SetTextColor(0x0000FF), 0u);
    EXPECT_EQ(detached.SetBkMode(TRANSPARENT), 0);
    EXPECT_FALSE(detached.Rectangle(0, 0, 5, 5));
    EXPECT_FALSE(detached.TextOut(0, 0, "Ar"));
    EXPECT_EQ(detached.DrawText("Ar", CRect(0, 0, 5, 5), DT_CENTER), 0);
    EXPECT_FALSE(detached.BitBlt(0, 0, 5, 5, &other, 0, 0, SRCCOPY));
    EXPECT_FALSE(detached.DeleteDC());
}

TEST(Canvas, MemoryCanvasDrawsIntoItsBitmapAndADeletedSelectedObjectStaysUsable)
{
    CBitmap tile;
    ASSERT_TRUE(tile.LoadBitmap(9001));
    const Picture image = Painted(
        [&](CDC& dc) {
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            // The bitmap that was in the memory canvas before is kept so that the tile can be
            // deselected at the end.
            CBitmap* previous = memory.SelectObject(&tile);
            ASSERT_NE(previous, nullptr);
            // Draws into the tile itself, so the box is carried along by the copy that follows.
            memory.Rectangle(0, 0, 10, 10);
            tile.DeleteObject();  // still selected: the canvas keeps it until it is deselected
            dc.BitBlt(0, 0, 110, 85, &memory, 0, 0, SRCCOPY);
            // The block starts at (60, 45) and ends at (110, 85), the far corner of the tile, and
            // lies clear of the box drawn at its origin.
            dc.BitBlt(120, 10, 50, 40, &memory, 60, 45, SRCCOPY);
            EXPECT_EQ(memory.SelectObject(previous), &tile);
        },
        200, 100);
    // The four corners of the 10 by 10 box belong to its outline.
    for (CPoint ring : {CPoint(0, 0), CPoint(9, 0), CPoint(0, 9), CPoint(9, 9)})
        EXPECT_EQ(image.At(ring.x, ring.y), Black);
    EXPECT_EQ(image.At(5, 5), White);
    EXPECT_EQ(image.At(10, 5), Rgb(10 * 2 + 10, 5 * 3, 200)) << "the tile itself, just beside the box";
    // The last pixel of the 110 by 85 block; the one to its right must be untouched, which fixes
    // the edge of the copy.
    EXPECT_EQ(image.At(109, 84), Rgb(109 * 2 + 10, 84 * 3, 200));
    EXPECT_EQ(image.At(110, 84), Untouched);
    // This part of the tile was not drawn on, so it must equal the resource picture pixel for
    // pixel.
    EXPECT_EQ(Crop(image, CRect(120, 10, 170, 50)), Crop(ResourcePicture(9001), CRect(60, 45, 110, 85)));
}

// A point size is an em at the screen's 96 DPI; the faces the program asks for have a line cell
// of exactly one em, so that is also the height of a line of text.
TEST(Canvas, PointFontsAreEmHighAtNinetySixDpi)
{
    // Pixels are tenths * 96 / 720, rounded to the nearest: 330 gives exactly 44, 160 gives 21.33
    // and so 21, 2000 gives 266.67 and so 267.
    const struct {
        int tenths;
        int pixels;
    } cases[] = {{330, 44}, {160, 21}, {300, 40}, {2000, 267}, {200, 27}, {90, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(MeasureText(c.tenths, Mincho, "元").height, c.pixels) << c.tenths << " tenths of a point";
}
