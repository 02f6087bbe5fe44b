/*
 * Paints whole screens into images and compares them with pictures put together from simpler
 * calls: the star field alone, a white box with one label, or the notice on white. These
 * expectations use the same primitives as the screens, so a difference points to a wrong text,
 * place, size or order of drawing and not to the shapes of the font. Since two blank pictures also
 * agree, the label comparisons first require ink in the expected one. Screens are painted over a
 * colour they don't use, which exposes pixels left unpainted.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "PixelProbe.h"
#include "game/ElementTable.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/Resources.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"
#include "render/Screens.h"
#include "res/ResourceIds.h"
#include "tests/support/RectContains.h"
#include "tools/GameStates.h"

using namespace probe;

namespace {

// Right and bottom are exclusive, so the box covers 400 × 230 pixels and its outline lies on
// columns 50 and 449 and rows 50 and 279.
const CRect ResultBox{50, 50, 450, 280};
const CRect Boxes[] = {ScreenRects::QuestionBox,   ScreenRects::RemainingBox,    ScreenRects::TopChoiceBox,
                       ScreenRects::LeftChoiceBox, ScreenRects::BottomChoiceBox, ScreenRects::RightChoiceBox};

// What the star field alone leaves on the same kind of image.
QImage StarfieldOnly()
{
    QImage image = Blank();
    Paint(image, [](CDC& dc) { TileBitmap(dc, IDB_STARFIELD_TILE, CSize(110, 85), CRect(0, 0, 500, 400)); });
    return image;
}

// A white box with its outline and nothing but the label drawn as the screens draw theirs.
QImage LabelAlone(CRect box, int size, const char* text, CRect laidOutIn, qreal ratio = 1)
{
    // The rectangle goes first: its white fill would cover the glyphs, and mode 1 draws the text
    // without a background of its own. laidOutIn may differ from box, which lets one line be
    // placed inside the larger result box.
    QImage image = BlankAt(ratio);
    Paint(image, [&](CDC& dc) {
        dc.Rectangle(box);
        DrawLabel(dc, 0, 0, 0, 0, size, Mincho, text, 1, laidOutIn);
    });
    return image;
}

bool InAnyBox(int x, int y)
{
    for (const CRect& box : Boxes)
        if (Contains(box, x, y))
            return true;
    return false;
}

// The ASSERTs leave only this helper on the first wrong pixel; the calling test goes on with its
// next check.
void ExpectOutline(const QImage& image, CRect r)
{
    for (int x = r.left; x < r.right; ++x) {
        ASSERT_EQ(At(image, x, r.top), qRgb(0, 0, 0)) << x << "," << r.top;
        ASSERT_EQ(At(image, x, r.bottom - 1), qRgb(0, 0, 0)) << x << "," << r.bottom - 1;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        ASSERT_EQ(At(image, r.left, y), qRgb(0, 0, 0)) << r.left << "," << y;
        ASSERT_EQ(At(image, r.right - 1, y), qRgb(0, 0, 0)) << r.right - 1 << "," << y;
    }
}

}  // namespace

// The longest name, whose overhang must be clipped, is the state to look beside the boxes in.
TEST(QuizScreen, SixOutlinedBoxesAndTheStarFieldEverywhereElse)
{
    QImage image = Blank();
    Paint(image, [](CDC& dc) { PaintQuizScreen(dc, QuizState(90, {91, 89, 92, 90}, 12)); });
    const QImage stars = StarfieldOnly();

    for (const CRect& box : Boxes) {
        // The box's corner as one number: (50, 10) is traced as 50010.
        SCOPED_TRACE(box.left * 1000 + box.top);
        ExpectOutline(image, box);
    }
    // Outside the boxes, the diamond's centre square included, the star field shows unchanged.
    int different = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x)
            if (!InAnyBox(x, y) && image.pixel(x, y) != stars.pixel(x, y))
                ++different;
    EXPECT_EQ(different, 0);
    // Without the tile both images would stay magenta outside the boxes and still agree, so the
    // tile, its brighter pixels and full coverage are checked as well.
    ASSERT_FALSE(LoadBitmapResource(IDB_STARFIELD_TILE).isNull()) << "the star field is embedded";
    EXPECT_GT(Count(
                  image, [](QRgb p) { return qRed(p) > 15; }, QRect(170, 160, 150, 60)),
              0)
        << "stars in the square";
    EXPECT_EQ(Count(image, Is(Untouched)), 0) << "the tiles cover the drawing area";
}

// Every box, outline included, against the box drawn alone with the text it should show.
TEST(QuizScreen, EachBoxShowsItsLabel)
{
    struct Case {
        const char* shows;
        GameState state;
        const char* name;
        const char* remaining;
        const char* symbols[4];  // top, left, bottom, right
        qreal ratio = 1;  // device pixels per coordinate
    };
    // Indices into ElementTable start at 0, so 19 is calcium, element 20; the second argument
    // lists the choices top, left, bottom, right, and the third is the number left, shown with
    // three digits.
    const Case cases[] = {
        {"first question of a 30-question game",
         QuizState(19, {25, 19, 28, 10}, 29),
         "カルシウム",
         "残り029問",
         {"Fe", "Ca", "Cu", "Na"}},
        {"longest name, clipped to its box",
         QuizState(90, {91, 89, 92, 90}, 12),
         "プロトアクチニウム",
         "残り012問",
         {"U", "Th", "Np", "Pa"}},
        {"last question", QuizState(0, {0, 1, 2, 3}, 0), "水素", "残り000問", {"H", "He", "Li", "Be"}},
        {"longest name on a screen at 200 %",
         QuizState(90, {91, 89, 92, 90}, 12),
         "プロトアクチニウム",
         "残り012問",
         {"U", "Th", "Np", "Pa"},
         2},
    };
    using namespace ScreenRects;
    for (const Case& c : cases) {
        QImage image = BlankAt(c.ratio);
        Paint(image, [&](CDC& dc) { PaintQuizScreen(dc, c.state); });
        const struct {
            const char* label;
            CRect box;
            int size;
            const char* text;
        } labels[] = {
            {"name", QuestionBox, 330, c.name},
            {"remaining count", RemainingBox, 160, c.remaining},
            {"top symbol", TopChoiceBox, 300, c.symbols[0]},
            {"left symbol", LeftChoiceBox, 300, c.symbols[1]},
            {"bottom symbol", BottomChoiceBox, 300, c.symbols[2]},
            {"right symbol", RightChoiceBox, 300, c.symbols[3]},
        };
        for (const auto& l : labels) {
            const QImage expected = LabelAlone(l.box, l.size, l.text, l.box, c.ratio);
            // At ratio 2 the question box, columns 50 to 439, becomes device columns 100 to 879.
            const QRect pixels = DevicePixels(image, ToQRect(l.box));
            // Two pixels are taken off each side because the outline is that thick at ratio 2 and
            // would itself count as ink.
            ASSERT_GT(Count(expected, IsInk, pixels.adjusted(2, 2, -2, -2)), 0) << "the glyphs of " << l.text;
            EXPECT_TRUE(SamePixels(image, expected, pixels))
                << c.shows << ": the " << l.label << " should read " << l.text;
        }
    }
}

TEST(QuizScreen, TooWideNameOverhangsBothSidesEquallyAndIsClippedToTheBox)
{
    const char* name = ElementTable[90].name;
    ASSERT_STREQ(name, "プロトアクチニウム");
    const int width =
        QFontMetrics(PointFont(330, QString::fromUtf8(Mincho.c_str()))).horizontalAdvance(QString::fromUtf8(name));
    // Nine full-width characters of 44 pixels come to 396, six more than the box's 390; a name
    // that fit would test no clipping.
    ASSERT_GT(width, ScreenRects::QuestionBox.Width());

    // The name's cell, seen through an opaque background: exactly the box's columns.
    QImage clipped = Blank();
    Paint(clipped,
          [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, Mincho, name, -1, ScreenRects::QuestionBox); });
    EXPECT_EQ(BoundsOf(clipped, Is(qRgb(0, 255, 0))), QRect(QPoint(50, 18), QPoint(439, 18 + 44 - 1)));
    // And unclipped about the same centre: it reaches past both edges by the same amount.
    QImage open = Blank();
    // This rectangle runs from -5 to 495 and so shares the box's centre, 245, but is wide enough
    // for the cell: 396 pixels from 47 to 442, three past each edge.
    Paint(open,
          [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, Mincho, name, -1, CRect(-5, 10, 495, 75)); });
    const QRect cell = BoundsOf(open, Is(qRgb(0, 255, 0)));
    EXPECT_EQ(cell.width(), width);
    EXPECT_GT(50 - cell.left(), 0);
    // An odd surplus can't be split evenly, hence the one pixel allowed.
    EXPECT_LE(std::abs((50 - cell.left()) - (cell.right() + 1 - 440)), 1);
}

TEST(Verdict, RedMarkOverTheQuizScreenWhoseBoxesStayVisible)
{
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "○" : "×");
        QImage quiz = Blank();
        Paint(quiz, [](CDC& dc) { PaintQuizScreen(dc, QuizState(5, {5, 6, 7, 8}, 12)); });
        QImage image = quiz.copy();
        Paint(image, [&](CDC& dc) { PaintVerdict(dc, correct); });

        const QRect red = BoundsOf(image, IsRed);
        ASSERT_FALSE(red.isNull());
        EXPECT_GT(Count(image, IsRed), 2000);
        EXPECT_GE(red.top(), 8);
        EXPECT_LE(std::abs(red.center().x() - 250), 12) << "centred across the drawing area";
        // Nothing cleared: every pixel the mark did not colour is the quiz screen's.
        int changedNonMark = 0;
        // Red blended over the white boxes or black outlines keeps red above green, so a changed
        // pixel where it isn't points to something else, such as a white fill.
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x)
                if (image.pixel(x, y) != quiz.pixel(x, y) && qRed(image.pixel(x, y)) <= qGreen(image.pixel(x, y)))
                    ++changedNonMark;
        EXPECT_EQ(changedNonMark, 0);
        for (const CRect& box : Boxes) {
            // The outline's pixels with each corner counted once: 906 for a box of 390 × 65.
            const int ring = 2 * box.Width() + 2 * box.Height() - 4;
            const QRect r = ToQRect(box);
            // Black in the whole box less black inside its border leaves the border alone, so the
            // label's ink isn't counted; up to a fifth may be hidden by the mark.
            const int black =
                Count(image, Is(qRgb(0, 0, 0)), r) - Count(image, Is(qRgb(0, 0, 0)), r.adjusted(1, 1, -1, -1));
            EXPECT_GT(black, ring * 8 / 10) << "outline of the box at " << box.left << "," << box.top;
        }
    }
}

TEST(ResultScreen, SameOnEveryPaintInAnOutlinedBoxOverTheStarField)
{
    GameState state = ResultState(1234, 0.3);
    state.settings = {1, 103, 30, QuestionOrder::Sequential};

    QImage image = Blank();
    Paint(image, [&](CDC& dc) { PaintResultScreen(dc, state); });
    const QImage first = image.copy();
    // The second paint goes over the first. Glyphs blended onto themselves would come out darker
    // if the box weren't filled again first.
    Paint(image, [&](CDC& dc) { PaintResultScreen(dc, state); });
    EXPECT_EQ(image, first);

    ExpectOutline(image, ResultBox);
    const QImage stars = StarfieldOnly();
    // Four strips, above, below, left and right, cover everything outside the box.
    EXPECT_EQ(image.copy(0, 0, 500, 50), stars.copy(0, 0, 500, 50));
    EXPECT_EQ(image.copy(0, 280, 500, 120), stars.copy(0, 280, 500, 120));
    EXPECT_EQ(image.copy(0, 50, 50, 230), stars.copy(0, 50, 50, 230));
    EXPECT_EQ(image.copy(450, 50, 50, 230), stars.copy(450, 50, 50, 230));
}

// Each line of the text, blank ones included, against that line drawn alone in its own band of
// the box; the bands run from 58 down, one 20-point line high.
TEST(ResultScreen, EachLineReadsTheGamesFigures)
{
    struct Case {
        const char* shows;
        double rate;
        GameSettings settings;
        int wrong;
        const char* lines[8];
    };
    // The two cases fix the number formats: the rate has two decimals, so 0.1 reads 0.10, and
    // counts are padded to three digits but not cut, so 20 reads 020 and 1234 stays.
    const Case cases[] = {
        {"the initial settings, no wrong choice",
         34.35,
         {1, 103, 30, QuestionOrder::Sequential},
         0,
         {"元素記号修得率 --  34.35%", "", "", "元素記号暗記幅 -- 001～103", "", "出題数 ----------  030", "",
          "不正解数 --------  000"}},
        {"1234 wrong choices over 20 to 80",
         0.1,
         {20, 80, 10, QuestionOrder::Random},
         1234,
         {"元素記号修得率 --  0.10%", "", "", "元素記号暗記幅 -- 020～080", "", "出題数 ----------  010", "",
          "不正解数 --------  1234"}},
    };
    const int lineHeight = 27;  // 20 points
    const char* const lineNames[8] = {"rate", "blank", "blank", "range", "blank", "count", "blank", "wrong count"};
    for (const Case& c : cases) {
        GameState state = ResultState(c.wrong, c.rate);
        state.settings = c.settings;
        QImage image = Blank();
        Paint(image, [&](CDC& dc) { PaintResultScreen(dc, state); });

        for (int line = 0; line < 8; ++line) {
            const int top = 58 + line * lineHeight;
            const char* text = c.lines[line];
            // Mode 1 puts text 8 pixels below the top of its rectangle, so starting at top - 8
            // lands the line at top; index 3, the range, has its top at 58 + 3 × 27 = 139.
            const QImage expected = LabelAlone(ResultBox, 200, text, CRect(50, top - 8, 450, top + lineHeight));
            // An empty line has no ink to require; the comparison below still checks that its band
            // is blank.
            if (*text) {
                ASSERT_GT(Count(expected, IsInk, QRect(51, top, 398, lineHeight)), 0) << "the glyphs of " << text;
            }
            EXPECT_TRUE(SamePixels(image, expected, QRect(50, top, 400, lineHeight)))
                << c.shows << ": line " << line + 1 << " (" << lineNames[line] << ") should read \"" << text << '"';
        }
        // Above the first line and below the eighth, the box is empty.
        const QImage empty = LabelAlone(ResultBox, 200, "", ResultBox);
        EXPECT_TRUE(SamePixels(image, empty, QRect(50, 50, 400, 8))) << c.shows;
        // The eight bands end at 274, which leaves rows 274 to 279, the last being the outline.
        const int below = 58 + 8 * lineHeight;
        EXPECT_TRUE(SamePixels(image, empty, QRect(50, below, 400, 280 - below))) << c.shows;
    }
}

TEST(TitleScreen, LogoAndNoticeOnWhiteWithNoTraceOfWhatWasThere)
{
    const QRgb before = qRgb(0, 128, 255);  // a colour the title never draws
    QImage fresh = Blank(500, 400, before);
    Paint(fresh, [](CDC& dc) { PaintTitleScreen(dc); });

    GameState state;
    state.wrong = 3;
    state.rate = 12.5;
    QImage reused = Blank(500, 400, before);
    Paint(reused, [&](CDC& dc) { PaintResultScreen(dc, state); });
    Paint(reused, [](CDC& dc) { PaintTitleScreen(dc); });
    // Equal images mean that the title paints over all that the result screen had changed.
    EXPECT_EQ(reused, fresh);

    const QImage logo = LoadBitmapResource(IDB_TITLE_LOGO);
    ASSERT_FALSE(logo.isNull()) << "the logo is embedded";
    // The picture is converted first because QImages of different formats don't compare equal.
    EXPECT_EQ(fresh.copy(100, 60, 290, 45), logo.convertToFormat(QImage::Format_RGB32));
    // Below the logo: white, but for the notice in black, its first cell at (30, 280). The white
    // fill's outline runs along x = 499 and y = 399, outside the window.
    QImage notice = Blank(500, 400, qRgb(255, 255, 255));
    Paint(notice, [](CDC& dc) {
        DrawLabel(dc, 30, 280, 0x000000, 0xFFFFFF, 90, Mincho, "(C) 2026 トーヴィク開発室　無断転載を禁じます", 0,
                  CRect());
    });
    ASSERT_GT(Count(notice, IsInk), 0) << "the glyphs of the notice";
    EXPECT_TRUE(SamePixels(fresh, notice, QRect(0, 106, 499, 293))) << "the notice line";
    const QRect window(0, 0, 499, 399);
    EXPECT_EQ(Count(fresh, Is(before)), 0);
    // With the logo painted white, the first row that isn't white has to be the notice's.
    QImage outside = fresh.copy();
    for (int y = 60; y < 105; ++y)
        for (int x = 100; x < 390; ++x)
            outside.setPixel(x, y, qRgb(255, 255, 255));
    EXPECT_EQ(BoundsOf(
                  outside, [](QRgb p) { return p != qRgb(255, 255, 255); }, window)
                  .top(),
              280);
    EXPECT_EQ(Count(fresh, Is(qRgb(0, 0, 0)), QRect(0, 399, 500, 1)), 500);
}
