/*
 * Checks the canvas class pixel by pixel against the Qt images it draws into. Each test makes a
 * blank image, draws on it through a CDC inside Paint and then compares single pixels, counts of a
 * colour or the bounds of a colour with values worked out separately, partly from Qt's own font
 * metrics. The tests share no state and can run in any order. Backgrounds are mostly set to pure
 * green, so that the cells a text fills can be told from its ink and from pixels nobody touched.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include "PixelProbe.h"
#include "platform/DeviceContext.h"
#include "platform/qt/FontMapping.h"

using namespace probe;

namespace {

// Checks every pixel from two outside the rectangle inwards: outline ring, inside, untouched.
void ExpectRectanglePixels(const QImage& image, CRect r, QRgb inside)
{
    // Starting two pixels outside catches an outline drawn too wide or shifted by one.
    for (int y = r.top - 2; y < r.bottom + 2; ++y)
        for (int x = r.left - 2; x < r.right + 2; ++x) {
            // A rectangle that hangs over the edge has positions outside the image: the one
            // starting at -1 is looked at from -3 on.
            if (!image.rect().contains(x, y))
                continue;
            // Left and top belong to the rectangle, right and bottom do not: {10, 20, 30, 25}
            // covers columns 10 to 29 and rows 20 to 24.
            const bool in = r.left <= x && x < r.right && r.top <= y && y < r.bottom;
            const bool ring = in && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
            const QRgb expected = !in ? Untouched : ring ? qRgb(0, 0, 0) : inside;
            // The assertion leaves this helper at the first wrong pixel, so a bad rectangle gives
            // one message and not hundreds. The calling test carries on.
            ASSERT_EQ(At(image, x, y), expected) << "at " << x << "," << y;
        }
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
    // Three columns, 40 to 42, leave only column 41 for the brush. Two columns, 60 and 61, are
    // both outline, and the last case is a single black pixel. No brush is selected, so the inside
    // shows the default white.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        QImage image = Blank(120, 100);
        Paint(image, [&](CDC& dc) { dc.Rectangle(c.rect); });
        ExpectRectanglePixels(image, c.rect, qRgb(255, 255, 255));
    }
}

TEST(Canvas, SelectedBrushFillsAndSelectionHandsBackThePreviousObject)
{
    QImage image = Blank(100, 100);
    Paint(image, [&](CDC& dc) {
        CBrush red, blue;
        // A colour given to the canvas has red in its lowest byte, so 0x0000FF is red and 0xFF0000
        // is blue, the reverse of the order in qRgb.
        red.CreateSolidBrush(0x0000FF);
        blue.CreateSolidBrush(0xFF0000);
        // A new canvas already has a brush selected, so the first selection hands back a real
        // object. It is kept to be put back below.
        CBrush* stock = dc.SelectObject(&red);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(dc.SelectObject(&blue), &red);
        // A selection that fails returns null and changes nothing. That blue is still selected
        // afterwards shows twice: in the first rectangle's filling and in the pointer handed back
        // when the stock brush returns.
        EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
        CBrush empty;
        EXPECT_EQ(dc.SelectObject(&empty), nullptr) << "an object never created is not selected";
        dc.Rectangle(10, 10, 20, 20);
        EXPECT_EQ(dc.SelectObject(stock), &blue);
        dc.Rectangle(30, 30, 40, 40);
        // A bitmap only goes into a memory canvas.
        CBitmap bitmap;
        EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
    });
    ExpectRectanglePixels(image, {10, 10, 20, 20}, qRgb(0, 0, 255));
    ExpectRectanglePixels(image, {30, 30, 40, 40}, qRgb(255, 255, 255));
}

TEST(Canvas, TextOutPutsTheFirstCellAtThePointAndFillsTheCellsWhenOpaque)
{
    QImage image = Blank(300, 120);
    int advance = 0;
    Paint(image, [&](CDC& dc) {
        CFont font;
        // The size is in tenths of a point, so 300 is 30 points.
        font.CreatePointFont(300, Mincho);
        dc.SelectObject(&font);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.TextOut(20, 30, "Hg水");
        // The expected width comes from Qt directly, not from the canvas, so an error in the
        // canvas cannot confirm itself.
        advance = QFontMetrics(PointFont(300, QString::fromUtf8(Mincho.c_str())))
                      .horizontalAdvance(QString::fromUtf8("Hg水"));
    });
    // 30 points at 96 DPI: a 40-pixel cell, the typographic ascent plus descent of the face.
    EXPECT_EQ(BoundsOf(image, Is(Green)), QRect(20, 30, advance, 40));
    const QRect ink = BoundsOf(image, IsInk);
    EXPECT_TRUE(QRect(20, 30, advance, 42).contains(ink)) << "ink within the cell (a descender may reach below)";
    // Guards against glyphs that are missing or far too small, which would also lie within the
    // cell.
    EXPECT_GT(ink.height(), 25);
}

// The ground has no green, nor has the text colour, while the background colour is pure green.
// Smoothed glyph edges mix only red and blue, so a single pixel with green in it would betray a
// fill.
TEST(Canvas, TransparentTextLeavesEveryPixelAroundTheGlyphs)
{
    const QRgb blue = qRgb(0, 0, 200);
    QImage image = Blank(300, 120, blue);
    Paint(image, [&](CDC& dc) {
        CFont font;
        font.CreatePointFont(300, Mincho);
        dc.SelectObject(&font);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.SetTextColor(RGB(255, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(20, 30, "Hg水");
        dc.DrawText("Hg水", CRect(0, 70, 300, 120), DT_CENTER);
    });
    // Red glyphs blended onto blue: no green from a background fill anywhere.
    EXPECT_EQ(Count(image, [](QRgb p) { return qGreen(p) != 0; }), 0);
    // Without this the check for green would also pass if no text had been drawn at all.
    EXPECT_GT(Count(image, IsRed), 100);
    // At least four fifths of the image, 28800 of 36000 pixels, has to keep the ground's exact
    // colour.
    EXPECT_GT(Count(image, Is(blue)), 300 * 120 * 8 / 10);
}

TEST(Canvas, DrawTextCentresEachLineBreaksOnlyAtLineFeedsAndClips)
{
    // 20 points at 96 DPI are 26.67 pixels, rounded to a line height of 27.
    const int em = 27;  // 20 points
    const QFont font = PointFont(200, QString::fromUtf8(Mincho.c_str()));
    // Measures with the font the canvas should pick, so the expected cells follow the installed
    // face and are not fixed numbers.
    auto width = [&](const char* text) { return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text)); };
    struct Case {
        const char* shows;
        const char* text;
        CRect rect;
        QRect within;  // where the text is expected to leave pixels; all else untouched
        std::vector<QRect> cells;
    };
    const int wide = width("Carbon monoxide");
    const Case cases[] = {
        {"one line centred, from the top edge",
         "Na",
         {100, 50, 300, 150},
         {100, 50, 200, 100},
         {QRect(200 - width("Na") / 2 - width("Na") % 2, 50, width("Na"), em)}},
        {"a wider line overhangs both sides equally and is clipped",
         "Carbon monoxide",
         {150, 50, 250, 150},
         {150, 50, 100, 100},
         {QRect(150, 50, 100, em)}},
        {"line feeds only, blank lines kept",
         "H\n\nHe  Li",
         {0, 10, 400, 200},
         {0, 10, 400, 190},
         {QRect(200 - width("H") / 2 - width("H") % 2, 10, width("H"), em),
          QRect(200 - width("He  Li") / 2 - width("He  Li") % 2, 10 + 2 * em, width("He  Li"), em)}},
        {"a carriage return before the feed belongs to it",
         "H\r\nH",
         {0, 10, 400, 200},
         {0, 10, 400, 190},
         {QRect(200 - width("H") / 2 - width("H") % 2, 10, width("H"), em),
          QRect(200 - width("H") / 2 - width("H") % 2, 10 + em, width("H"), em)}},
        {"lines below the bottom are clipped",
         "Fe\nCo\nNi",
         {0, 0, 400, 40},
         {0, 0, 400, 40},
         {QRect(200 - width("Fe") / 2 - width("Fe") % 2, 0, width("Fe"), em), QRect(0, em, 400, 40 - em)}},
        {"an ampersand marks a mnemonic",
         "&Au&&",
         {0, 0, 400, 40},
         {0, 0, 400, 40},
         {QRect(200 - width("Au&") / 2 - width("Au&") % 2, 0, width("Au&"), em)}},
    };
    // The overhang case needs a line wider than its rectangle of 100 pixels; in a narrower font it
    // would test nothing.
    ASSERT_GT(wide, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        QImage image = Blank();
        int height = 0;
        Paint(image, [&](CDC& dc) {
            CFont f;
            f.CreatePointFont(200, Mincho);
            dc.SelectObject(&f);
            dc.SetBkColor(RGB(0, 255, 0));
            height = dc.DrawText(c.text, c.rect, DT_CENTER);
        });
        // The changed pixels are counted over the whole image and again inside the permitted area.
        // Equal counts mean that nothing was drawn outside it.
        EXPECT_EQ(Count(image, [](QRgb p) { return p != (Untouched | 0xFF000000u); }),
                  Count(
                      image, [](QRgb p) { return p != (Untouched | 0xFF000000u); }, c.within));
        // The search reaches three pixels past the cell on each side, so a fill that is too wide
        // is noticed as well as one that is too narrow.
        for (const QRect& cell : c.cells) {
            if (cell.width() == 400)  // a clipped line: green down to the bottom edge only
                EXPECT_EQ(BoundsOf(image, Is(Green), cell).bottom(), 39);
            else
                EXPECT_EQ(BoundsOf(image, Is(Green), cell.adjusted(-3, 0, 3, 0)), cell);
        }
        if (std::string_view(c.text) == "H\n\nHe  Li") {
            // A blank line adds to the returned height, 81 in all, though it paints nothing.
            EXPECT_EQ(height, 3 * em);
            EXPECT_EQ(Count(image, Is(Green), QRect(0, 10 + em, 400, em)), 0) << "the blank line has no cell";
        }
    }

    // The overhang, measured on the same line unclipped about the same centre.
    QImage open = Blank();
    Paint(open, [&](CDC& dc) {
        CFont f;
        f.CreatePointFont(200, Mincho);
        dc.SelectObject(&f);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.DrawText("Carbon monoxide", CRect(0, 50, 400, 150), DT_CENTER);
    });
    const QRect unclipped = BoundsOf(open, Is(Green));
    // The rectangle ran from 150 to 250, so this compares what sticks out on the left with what
    // sticks out on the right. right() is the last column inside, hence the 1 added. An odd width
    // allows a difference of one: 173 pixels would run from 113 up to 286, which is 37 over on the
    // left and 36 on the right.
    EXPECT_LE(std::abs((150 - unclipped.left()) - (unclipped.right() + 1 - 250)), 1);
    EXPECT_EQ(unclipped.width(), wide);
}

// Draws the same scene on a fresh image and on one whose earlier canvas had every setting changed.
// The images have to be identical, so any setting that outlived its canvas would show.
TEST(Canvas, FreshCanvasHasTheDefaultsAndNothingCarriesOver)
{
    auto probeDraw = [](CDC& dc) {
        dc.Rectangle(10, 10, 40, 40);
        dc.TextOut(50, 10, "Kr");
        dc.DrawText("Xe", CRect(50, 50, 150, 100), DT_CENTER);
    };
    QImage pristine = Blank(200, 120);
    Paint(pristine, probeDraw);

    QImage reused = Blank(200, 120);
    // Changes settings only and draws nothing, so the image itself is still blank for the second
    // round.
    Paint(reused, [](CDC& dc) {
        CBrush red;
        CFont big;
        red.CreateSolidBrush(0x0000FF);
        big.CreatePointFont(400, "ＭＳ 明朝");
        dc.SelectObject(&red);
        dc.SelectObject(&big);
        dc.SetTextColor(0xFF0000);
        dc.SetBkColor(0x00FF00);
        dc.SetBkMode(TRANSPARENT);
    });
    Paint(reused, probeDraw);
    EXPECT_EQ(reused, pristine);

    // The defaults themselves: white brush, black pen, black text on opaque white in the system
    // font, top-left aligned.
    ExpectRectanglePixels(pristine, {10, 10, 40, 40}, qRgb(255, 255, 255));
    const QFontMetrics system(QGuiApplication::font());
    // The search starts right of the box, which ends at column 40, and stops above the second text
    // at row 50. The white found is then the first text's background alone.
    const QRect cell = BoundsOf(pristine, Is(qRgb(255, 255, 255)), QRect(45, 0, 155, 45));
    EXPECT_EQ(cell.topLeft(), QPoint(50, 10));
    EXPECT_EQ(cell.width(), system.horizontalAdvance("Kr"));
    // Dark pixels with equal red, green and blue are black ink; more than a handful shows that the
    // text is there and not tinted.
    EXPECT_GT(Count(
                  pristine, [](QRgb p) { return qRed(p) < 60 && p == qRgb(qRed(p), qRed(p), qRed(p)); }, cell),
              5);
}

TEST(Canvas, BitBltCopiesTheBlockThatLiesInsideTheSource)
{
    QImage source = Blank(20, 10);
    // Each source pixel's colour tells its position, 10 for each column and 20 for each row, so a
    // copy that is off by even one pixel cannot match.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.setPixel(x, y, qRgb(x * 10, y * 20, 50));
    QImage target = Blank(60, 40);
    std::unique_ptr<CDC> from(NewCanvasOnImage(source));
    Paint(target, [&](CDC& dc) {
        EXPECT_TRUE(dc.BitBlt(5, 7, 8, 4, from.get(), 2, 3, SRCCOPY));
        // From (10, 5) the source has only 10 by 5 pixels left of the 30 by 30 asked for. These
        // land at columns 40 to 49 and rows 20 to 24, and the rest of the target block stays as it
        // was.
        dc.BitBlt(40, 20, 30, 30, from.get(), 10, 5, SRCCOPY);  // runs past the source's corner
    });
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            QRgb expected = Untouched;
            // Undoes the shift of the first copy: target (5, 7) came from source (2, 3).
            if (x >= 5 && x < 13 && y >= 7 && y < 11)
                expected = source.pixel(x - 5 + 2, y - 7 + 3);
            else if (x >= 40 && x < 50 && y >= 20 && y < 25)
                expected = source.pixel(x - 40 + 10, y - 20 + 5);
            ASSERT_EQ(At(target, x, y), expected | 0xFF000000u) << x << "," << y;
        }
}

TEST(Canvas, MissingBitmapAndDetachedCanvasesDrawNothingAndDoNotFail)
{
    CBitmap missing;
    // No bitmap has this number, so loading fails and leaves nothing to delete either.
    EXPECT_FALSE(missing.LoadBitmap(4242));
    EXPECT_FALSE(missing.DeleteObject());

    QImage image = Blank(50, 50);
    Paint(image, [&](CDC& dc) {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
        EXPECT_EQ(memory.SelectObject(&missing), nullptr);
        dc.BitBlt(0, 0, 50, 50, &memory, 0, 0, SRCCOPY);
        memory.Rectangle(0, 0, 10, 10);  // its own bitmap is empty: nowhere to draw
        // The first call gives the canvas up; the second finds nothing left and says so with
        // false, without failing.
        EXPECT_TRUE(memory.DeleteDC());
        EXPECT_FALSE(memory.DeleteDC());
    });
    EXPECT_EQ(Count(image, Is(Untouched)), 50 * 50);

    // This canvas was never tied to anything to draw on. Each call has to report failure through
    // its result, which for DrawText is a height of 0.
    CDC detached;
    EXPECT_FALSE(detached.Rectangle(0, 0, 5, 5));
    EXPECT_FALSE(detached.TextOut(0, 0, "Ar"));
    EXPECT_EQ(detached.DrawText("Ar", CRect(0, 0, 5, 5), DT_CENTER), 0);
    EXPECT_FALSE(detached.BitBlt(0, 0, 5, 5, &detached, 0, 0, SRCCOPY));
}

TEST(Canvas, MemoryCanvasDrawsIntoItsBitmapAndADeletedSelectedObjectStaysUsable)
{
    CBitmap tile;
    // The checks at the end rely on the colours in this bitmap: red is twice the column plus 10,
    // green three times the row, blue 200.
    ASSERT_TRUE(tile.LoadBitmap(9001));
    QImage image = Blank(200, 100);
    Paint(image, [&](CDC& dc) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        // A memory canvas starts with a bitmap of its own, which has to be kept to deselect the
        // tile later.
        CBitmap* previous = memory.SelectObject(&tile);
        ASSERT_NE(previous, nullptr);
        memory.Rectangle(0, 0, 10, 10);
        tile.DeleteObject();  // still selected: the canvas keeps it until it is deselected
        // Copied after the tile was deleted, so the box and the tile's own pixels arrive only if
        // the canvas still holds the bitmap.
        dc.BitBlt(0, 0, 110, 85, &memory, 0, 0, SRCCOPY);
        EXPECT_EQ(memory.SelectObject(previous), &tile);
    });
    // The four corners of the box drawn on the tile show that the drawing went into the bitmap and
    // came across with the copy.
    for (QPoint ring : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9)})
        EXPECT_EQ(At(image, ring.x(), ring.y()), qRgb(0, 0, 0));
    EXPECT_EQ(At(image, 5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(At(image, 10, 5), qRgb(10 * 2 + 10, 5 * 3, 200)) << "the tile itself, just beside the box";
    // The last pixel of the copied block, (228, 252, 200). The next column lies outside its width
    // of 110 and has to be untouched.
    EXPECT_EQ(At(image, 109, 84), qRgb(109 * 2 + 10, 84 * 3, 200));
    EXPECT_EQ(At(image, 110, 84), Untouched);
}
