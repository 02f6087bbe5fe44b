/*
 * Draws boxes, labels and tiles on magenta images and works out from the pixels what each
 * primitive did and what drawing state it left behind. That state is shown by drawing once more on
 * the same canvas: a second rectangle reveals the current brush, a second text the font, colours
 * and background mode. Transparent labels have no visible cell, so their ink is compared with that
 * of an opaque label centred in the same rectangle.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "PixelProbe.h"
#include "platform/qt/FontMapping.h"
#include "render/Primitives.h"

using namespace probe;

namespace {

// Width in pixels of the text in the Mincho face, with size in tenths of a point; measured apart
// from DrawLabel, so it can check where a label is centred.
int Advance(int size, const char* text)
{
    return QFontMetrics(PointFont(size, QString::fromUtf8(Mincho.c_str()))).horizontalAdvance(QString::fromUtf8(text));
}

}  // namespace

TEST(FillBox, OutlinesWithThePenFillsWithTheColourAndPutsTheBrushBack)
{
    QImage image = Blank(100, 100);
    Paint(image, [](CDC& dc) {
        FillBox(dc, RGB(255, 0, 0), CRect(10, 20, 50, 40));
        dc.Rectangle(60, 60, 70, 70);
    });
    // Right and bottom are exclusive: the outline takes columns 10 to 49 and rows 20 to 39, which
    // leaves 11 to 48 and 21 to 38 for the fill.
    EXPECT_EQ(BoundsOf(image, Is(qRgb(255, 0, 0))), QRect(QPoint(11, 21), QPoint(48, 38)));
    // Two rows of 40 and two columns of 18, the corners counted once, make 116; the search area
    // stops short of the second rectangle at 60.
    EXPECT_EQ(Count(image, Is(qRgb(0, 0, 0)), QRect(0, 0, 55, 55)), 2 * 40 + 2 * 18);
    for (QPoint p : {QPoint(10, 20), QPoint(49, 20), QPoint(10, 39), QPoint(49, 39)})
        EXPECT_EQ(At(image, p.x(), p.y()), qRgb(0, 0, 0));
    EXPECT_EQ(At(image, 65, 65), qRgb(255, 255, 255)) << "the white brush is current again";
}

// The label's layout is read from its opaque background cell where the mode leaves the
// background opaque, and from its ink otherwise.
TEST(DrawLabel, ModesPlaceTheTextAndLeaveColoursAndBackgroundModeButNotTheFont)
{
    const CRect rect(50, 10, 440, 75);
    const int width = Advance(330, "Hg");
    struct Case {
        const char* shows;
        int x, y;
        std::int8_t mode;
        QRect cell;  // the background cell drawn, null when transparent
        bool leavesTransparent;
    } cases[] = {
        {"mode 0: at the point, rectangle unread", 300, 200, 0, QRect(300, 200, width, 44), false},
        {"mode -1: centred 8 below the top, background mode untouched", 7, 7, -1,
         QRect(50 + (390 - width) / 2, 18, width, 44), false},
        {"mode -128, the lowest byte, is negative too", 7, 7, -128, QRect(50 + (390 - width) / 2, 18, width, 44),
         false},
        {"mode 1: centred and transparent", 7, 7, 1, QRect(), true},
        {"mode 127: transparent too", 7, 7, 127, QRect(), true},
    };
    // The ink of a centred label, for the transparent modes whose cell cannot be seen.
    QImage reference = Blank();
    Paint(reference, [&](CDC& dc) { DrawLabel(dc, 0, 0, RGB(255, 0, 0), 0, 330, Mincho, "Hg", -1, rect); });
    const QRect centredInk = BoundsOf(reference, IsRed);
    ASSERT_FALSE(centredInk.isNull());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        QImage image = Blank();
        Paint(image, [&](CDC& dc) {
            DrawLabel(dc, c.x, c.y, RGB(255, 0, 0), RGB(0, 255, 0), 330, Mincho, "Hg", c.mode, rect);
            dc.TextOut(0, 300, "Hg");  // what the label left: colours, mode, and the system font again
        });
        // Rows 0 to 289 hold the label alone; the second text starts at row 300.
        const QRect label(0, 0, 500, 290);
        if (c.cell.isNull()) {
            EXPECT_EQ(Count(image, Is(Green)), 0);
            const QRect ink = BoundsOf(image, IsRed, label);
            // Containment both ways with one pixel of slack: edge pixels blended with magenta here
            // and with black in the reference may fall on different sides of IsRed's limits.
            EXPECT_TRUE(centredInk.adjusted(-1, -1, 1, 1).contains(ink) &&
                        ink.adjusted(-1, -1, 1, 1).contains(centredInk))
                << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        } else {
            EXPECT_EQ(BoundsOf(image, Is(Green), label), c.cell);
            EXPECT_TRUE(c.cell.adjusted(0, 0, 0, 2).contains(BoundsOf(image, IsRed, label)));
        }
        const QRect after = BoundsOf(image, IsRed, QRect(0, 295, 500, 105));
        EXPECT_FALSE(after.isNull()) << "the text colour stays red";
        EXPECT_LT(after.height(), 20) << "the font is the one from before the label";
        // Green behind the second text means the background mode is still opaque, so its absence
        // must match leavesTransparent in both directions.
        EXPECT_EQ(Count(image, Is(Green), QRect(0, 295, 500, 105)) == 0, c.leavesTransparent);
    }
}

TEST(DrawLabel, PointIsUnreadWhenCentredAndRectangleWhenAtAPoint)
{
    auto label = [](int x, int y, std::int8_t mode, CRect rect) {
        QImage image = Blank();
        Paint(image, [&](CDC& dc) { DrawLabel(dc, x, y, 0, 0xFFFFFF, 300, Mincho, "Cl", mode, rect); });
        return image;
    };
    EXPECT_EQ(label(0, 0, 1, {170, 100, 320, 160}), label(400, 300, 1, {170, 100, 320, 160}));
    EXPECT_EQ(label(30, 40, 0, {170, 100, 320, 160}), label(30, 40, 0, {0, 0, 0, 0}));
}

TEST(TileBitmap, CopiesTheTileToEveryOriginUpToTheAreasRightAndBottom)
{
    // With a right edge of 220 the column offsets 0, 110 and 220 all pass, giving origins 100, 210
    // and 320; compared with the width of 120, the last would be missing.
    struct Case {
        const char* shows;
        CRect area;
        std::vector<QPoint> origins;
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
        QImage image = Blank(700, 300);
        Paint(image, [&](CDC& dc) { TileBitmap(dc, 9001, CSize(110, 85), c.area); });
        for (QPoint o : c.origins) {
            EXPECT_EQ(At(image, o.x(), o.y()), qRgb(10, 0, 200)) << o.x() << "," << o.y();
            EXPECT_EQ(At(image, o.x() + 109, o.y() + 84), qRgb(228, 252, 200));
        }
        // The count rules out extra or overlapping tiles that the corner checks would miss.
        EXPECT_EQ(Count(image, [](QRgb p) { return qBlue(p) == 200; }), int(c.origins.size()) * 110 * 85);
    }
}

TEST(TileBitmap, TwentyFiveTilesOverTheScreenAndNothingForAMissingBitmap)
{
    QImage image = Blank(600, 450);
    Paint(image, [](CDC& dc) { TileBitmap(dc, 9001, CSize(110, 85), CRect(0, 0, 500, 400)); });
    // Offsets run to 440 and 340, the last not beyond 500 and 400, so the tiles end at 550 × 425;
    // the larger image keeps that overhang visible.
    EXPECT_EQ(BoundsOf(image, [](QRgb p) { return qBlue(p) == 200; }), QRect(0, 0, 550, 425));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(At(image, column * 110 + 3, row * 85 + 2), qRgb(16, 6, 200));
    EXPECT_EQ(Count(image, [](QRgb p) { return qBlue(p) == 200; }), 25 * 110 * 85);

    QImage untouched = Blank(600, 450);
    Paint(untouched, [](CDC& dc) { TileBitmap(dc, 4242, CSize(110, 85), CRect(0, 0, 500, 400)); });
    EXPECT_EQ(Count(untouched, Is(Untouched)), 600 * 450);
}
