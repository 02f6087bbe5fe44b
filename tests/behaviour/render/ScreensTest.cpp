/*
 * Checks the quiz, verdict, result and title screens by comparing them with reference pictures.
 * The references are built from the same primitives the screens are expected to use: StarfieldOnly
 * gives the background, and LabelAlone gives one outlined box with one text. A screen passes where
 * its pixels equal the reference's, with a predicate naming the pixels to leave out. Because two
 * blank pictures are also equal, the tests first assert that resources and glyphs are really
 * there. Surface keeps its pixels between paints, which lets the tests draw one screen over
 * another.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "game/ElementTable.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"
#include "render/Screens.h"
#include "res/ResourceIds.h"
#include "tests/probe/Canvas.h"
#include "tools/GameStates.h"

using namespace probe;

namespace {

const CRect ResultBox{50, 50, 450, 280};
// Question, remaining count, then the choices as top, left, bottom, right.
const CRect Boxes[] = {ScreenRects::QuestionBox,   ScreenRects::RemainingBox,    ScreenRects::TopChoiceBox,
                       ScreenRects::LeftChoiceBox, ScreenRects::BottomChoiceBox, ScreenRects::RightChoiceBox};

// The tiling is the one the quiz and result screens are compared with outside their boxes.
Picture StarfieldOnly()
{
    return Painted([](CDC& dc) { TileBitmap(dc, IDB_STARFIELD_TILE, CSize(110, 85), CRect(0, 0, 500, 400)); });
}

// A white box with its outline and nothing but the label drawn as the screens draw theirs.
Picture LabelAlone(CRect box, int size, const char* text, CRect laidOutIn)
{
    return Painted([&](CDC& dc) {
        dc.Rectangle(box);
        DrawLabel(dc, 0, 0, 0, 0, size, Mincho, text, 1, laidOutIn);
    });
}

// Passed to SamePixels as the pixels to skip. PtInRect leaves out the right and bottom edges, just
// as Rectangle draws up to but not onto them, so the outlines count as inside.
bool InAnyBox(int x, int y)
{
    for (const CRect& box : Boxes)
        if (box.PtInRect(CPoint(x, y)))
            return true;
    return false;
}

// The right and bottom of a CRect lie one past the last pixel drawn, hence the - 1. A failed
// ASSERT leaves this helper only; the calling test goes on.
void ExpectOutline(const Picture& image, CRect r)
{
    for (int x = r.left; x < r.right; ++x) {
        ASSERT_EQ(image.At(x, r.top), Black) << x << "," << r.top;
        ASSERT_EQ(image.At(x, r.bottom - 1), Black) << x << "," << r.bottom - 1;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        ASSERT_EQ(image.At(r.left, y), Black) << r.left << "," << y;
        ASSERT_EQ(image.At(r.right - 1, y), Black) << r.right - 1 << "," << y;
    }
}

}  // namespace

// The longest name, whose overhang must be clipped, is the state to look beside the boxes in.
TEST(QuizScreen, SixOutlinedBoxesAndTheStarFieldEverywhereElse)
{
    // TileBitmap draws nothing for a missing bitmap, so without the resource the screen and its
    // reference would agree on an empty background.
    ASSERT_EQ(ResourcePicture(IDB_STARFIELD_TILE).width, 110) << "the star field is a resource of the program";
    const Picture image = Painted([](CDC& dc) { PaintQuizScreen(dc, QuizState(90, {91, 89, 92, 90}, 12)); });
    for (const CRect& box : Boxes) {
        // Packs the corner into one number for the failure message: a box at (170, 100) shows as
        // 170100.
        SCOPED_TRACE(box.left * 1000 + box.top);
        ExpectOutline(image, box);
    }
    // Outside the boxes, the diamond's centre square included, the star field shows unchanged.
    EXPECT_TRUE(SamePixels(image, StarfieldOnly(), Whole(image), InAnyBox)) << "the star field around the boxes";
    // Makes sure that the square between the choices holds something brighter than the dark
    // background, so that the match above is not between plain areas.
    EXPECT_GT(Count(
                  image, [](Pixel p) { return Red(p) > 15; }, CRect(170, 160, 320, 220)),
              0)
        << "stars in the square";
    EXPECT_EQ(Count(image, Is(Untouched)), 0) << "the tiles cover the drawing area";
}

// The state goes in as table indices and the texts come out as literals, so the lookup is tested
// too: index 19 must read カルシウム and Ca, since the table counts from 0.
struct QuizCase {
    const char* name;  // of the row
    GameState state;
    const char* question;
    const char* remaining;
    const char* symbols[4];  // top, left, bottom, right
};

// GoogleTest finds this overload by argument type and prints the row's name instead of the
// struct's bytes.
void PrintTo(const QuizCase& c, std::ostream* os) { *os << c.name; }

class QuizScreenLabels : public ::testing::TestWithParam<QuizCase> {};

// Every box, outline included, against the box drawn alone with the text it should show.
TEST_P(QuizScreenLabels, EachBoxShowsItsLabel)
{
    using namespace ScreenRects;
    const QuizCase& c = GetParam();
    // One painting serves all six comparisons, so a label drawn into a neighbour's box fails there
    // as well.
    const Picture image = Painted([&](CDC& dc) { PaintQuizScreen(dc, c.state); });
    const struct {
        const char* label;
        CRect box;
        int size;
        const char* text;
    } labels[] = {
        {"name", QuestionBox, 330, c.question},
        {"remaining count", RemainingBox, 160, c.remaining},
        {"top symbol", TopChoiceBox, 300, c.symbols[0]},
        {"left symbol", LeftChoiceBox, 300, c.symbols[1]},
        {"bottom symbol", BottomChoiceBox, 300, c.symbols[2]},
        {"right symbol", RightChoiceBox, 300, c.symbols[3]},
    };
    for (const auto& l : labels) {
        const Picture expected = LabelAlone(l.box, l.size, l.text, l.box);
        // Two pixels in from each edge, so that the outline, black like the text, is not counted
        // as glyphs. Without ink here a blank label would match a blank reference.
        const CRect inside(l.box.left + 2, l.box.top + 2, l.box.right - 2, l.box.bottom - 2);
        ASSERT_GT(Count(expected, IsInk, inside), 0) << "the glyphs of " << l.text;
        EXPECT_TRUE(SamePixels(image, expected, l.box)) << "the " << l.label << " should read " << l.text;
    }
}

// The count is padded to three digits: 29 reads 残り029問 and 0 reads 残り000問. The names become part
// of the test names, so they must be unique and hold letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    QuizScreen, QuizScreenLabels,
    ::testing::Values(QuizCase{"FirstQuestionOfAThirtyQuestionGame",
                               QuizState(19, {25, 19, 28, 10}, 29),
                               "カルシウム",
                               "残り029問",
                               {"Fe", "Ca", "Cu", "Na"}},
                      QuizCase{"LongestNameClippedToItsBox",
                               QuizState(90, {91, 89, 92, 90}, 12),
                               "プロトアクチニウム",
                               "残り012問",
                               {"U", "Th", "Np", "Pa"}},
                      QuizCase{
                          "LastQuestion", QuizState(0, {0, 1, 2, 3}, 0), "水素", "残り000問", {"H", "He", "Li", "Be"}}),
    [](const ::testing::TestParamInfo<QuizCase>& info) { return std::string(info.param.name); });

TEST(QuizScreen, TooWideNameOverhangsBothSidesEquallyAndIsClippedToTheBox)
{
    const char* name = ElementTable[90].name;
    ASSERT_STREQ(name, "プロトアクチニウム");
    const TextBox text = MeasureText(330, Mincho, name);
    // The test means something only while the name is wider than its box; a narrower face would
    // leave nothing to clip.
    ASSERT_GT(text.width, ScreenRects::QuestionBox.Width());

    // The name's cell, seen through an opaque background: exactly the box's columns.
    const Picture clipped = Painted(
        [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, Mincho, name, -1, ScreenRects::QuestionBox); });
    EXPECT_TRUE(ExpectedRect(BoundsOf(clipped, Is(GreenCell)), CRect(50, 18, 440, 18 + text.height)));
    // And unclipped about the same centre: it reaches past both edges by the same amount.
    const Picture open = Painted(
        [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, Mincho, name, -1, CRect(-5, 10, 495, 75)); });
    // The open rectangle runs from -5 to 495 and so shares the box's centre, x = 245, but has room
    // for the whole name. The width check below would fail if the picture's edge cut the cell.
    const CRect cell = BoundsOf(open, Is(GreenCell));
    EXPECT_EQ(cell.Width(), text.width);
    EXPECT_GT(50 - cell.left, 0);
    // An odd surplus cannot be halved: a text 397 wide would start at -5 + 51 = 46 and end at 443,
    // reaching 4 pixels past one edge and 3 past the other.
    EXPECT_LE(std::abs((50 - cell.left) - (cell.right - 440)), 1);
}

TEST(Verdict, RedMarkOverTheQuizScreenWhoseBoxesStayVisible)
{
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "○" : "×");
        Surface surface;
        surface.Paint([](CDC& dc) { PaintQuizScreen(dc, QuizState(5, {5, 6, 7, 8}, 12)); });
        // Taken before the mark is drawn on the same surface, so that it can serve as the
        // reference for what must survive.
        const Picture quiz = surface.Shot();
        surface.Paint([&](CDC& dc) { PaintVerdict(dc, correct); });
        const Picture image = surface.Shot();

        const CRect red = BoundsOf(image, IsRed);
        ASSERT_NE(red, CRect());
        EXPECT_GT(Count(image, IsRed), 2000);
        EXPECT_GE(red.top, 8);
        EXPECT_LE(std::abs((red.left + red.right) / 2 - 250), 12) << "centred across the drawing area";
        // Nothing cleared: every pixel the mark did not colour is the quiz screen's.
        EXPECT_TRUE(SamePixels(image, quiz, Whole(image),
                               [&](int x, int y) { return Red(image.At(x, y)) > Green(image.At(x, y)); }));
        for (const CRect& box : Boxes) {
            // The outline's pixel count, with the corners that rows and columns share taken off
            // once: a box of 150 by 60 has 300 + 120 - 4 = 416.
            const int ring = 2 * box.Width() + 2 * box.Height() - 4;
            const CRect inner(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
            // The labels are black too, so the black inside the outline is subtracted to leave the
            // ring alone.
            const int black = Count(image, Is(Black), box) - Count(image, Is(Black), inner);
            // The mark may cross an outline, so a fifth of the ring may be lost: of 416 pixels,
            // more than 332 must still be black.
            EXPECT_GT(black, ring * 8 / 10) << "outline of the box at " << box.left << "," << box.top;
        }
    }
}

TEST(ResultScreen, SameOnEveryPaintInAnOutlinedBoxOverTheStarField)
{
    GameState state = ResultState(1234, 0.3);
    state.settings = {1, 103, 30, QuestionOrder::Sequential};
    Surface surface;
    surface.Paint([&](CDC& dc) { PaintResultScreen(dc, state); });
    const Picture first = surface.Shot();
    // A second paint on the same surface would differ if the screen left anything from the first
    // showing through or depended on what was there.
    surface.Paint([&](CDC& dc) { PaintResultScreen(dc, state); });
    const Picture image = surface.Shot();
    EXPECT_EQ(image, first);

    ExpectOutline(image, ResultBox);
    EXPECT_TRUE(SamePixels(image, StarfieldOnly(), Whole(image),
                           [](int x, int y) { return ResultBox.PtInRect(CPoint(x, y)); }));
}

// The lines hold the formatting rules as literals: the rate has two decimals (0.1 reads 0.10%),
// and the other figures are padded to at least three digits, so 20 reads 020 while 1234 stays
// whole.
struct ResultCase {
    const char* name;  // of the row
    double rate;
    GameSettings settings;
    int wrong;
    const char* lines[8];
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultScreenLines : public ::testing::TestWithParam<ResultCase> {};

// Each line of the text, blank ones included, against that line drawn alone in its own band of
// the box; the bands run from 58 down, one line cell of the 20-point face high, all eight inside
// the box.
TEST_P(ResultScreenLines, EachLineReadsTheGamesFigures)
{
    const ResultCase& c = GetParam();
    const int lineHeight = MeasureText(200, Mincho, "元").height;
    // The bands are computed from this height, so another value would move them all; stopping here
    // gives a clearer failure than eight mismatches.
    ASSERT_EQ(lineHeight, 27) << "a cell of one em";
    const char* const lineNames[8] = {"rate", "blank", "blank", "range", "blank", "count", "blank", "wrong count"};
    GameState state = ResultState(c.wrong, c.rate);
    state.settings = c.settings;
    const Picture image = Painted([&](CDC& dc) { PaintResultScreen(dc, state); });

    for (int line = 0; line < 8; ++line) {
        const int top = 58 + line * lineHeight;
        const CRect band(50, top, 450, top + lineHeight);
        ASSERT_LT(band.bottom, ResultBox.bottom) << "line " << line + 1 << " inside the box, above its outline";
        const char* text = c.lines[line];
        // A centred label starts 8 below the top of its rectangle, so the rectangle is raised by 8
        // to put the text at the top of the band.
        const Picture expected = LabelAlone(ResultBox, 200, text, CRect(50, top - 8, 450, top + lineHeight));
        // A blank line has no glyphs to look for, but its band is still compared below and must be
        // empty.
        if (*text) {
            ASSERT_GT(Count(expected, IsInk, CRect(51, top, 449, top + lineHeight)), 0) << "the glyphs of " << text;
        }
        EXPECT_TRUE(SamePixels(image, expected, band))
            << "line " << line + 1 << " (" << lineNames[line] << ") should read \"" << text << '"';
    }
    // Above the first line and below the eighth, the box is empty.
    const Picture empty = LabelAlone(ResultBox, 200, "", ResultBox);
    // The strips above and below take in the box's outline, so they check its top and bottom edges
    // along with the emptiness.
    EXPECT_TRUE(SamePixels(image, empty, CRect(50, 50, 450, 58))) << "nothing above the text";
    const int below = 58 + 8 * lineHeight;
    EXPECT_TRUE(SamePixels(image, empty, CRect(50, below, 450, 280))) << "nothing below the text";
}

// The two rows differ in every figure shown, so a value fixed in the code or taken from the wrong
// field would fail in one of them.
INSTANTIATE_TEST_SUITE_P(ResultScreen, ResultScreenLines,
                         ::testing::Values(ResultCase{"InitialSettingsNoWrongChoice",
                                                      34.35,
                                                      {1, 103, 30, QuestionOrder::Sequential},
                                                      0,
                                                      {"元素記号修得率 --  34.35%", "", "",
                                                       "元素記号暗記幅 -- 001～103", "", "出題数 ----------  030", "",
                                                       "不正解数 --------  000"}},
                                           ResultCase{"ThousandsOfWrongChoicesOverTwentyToEighty",
                                                      0.1,
                                                      {20, 80, 10, QuestionOrder::Random},
                                                      1234,
                                                      {"元素記号修得率 --  0.10%", "", "", "元素記号暗記幅 -- 020～080",
                                                       "", "出題数 ----------  010", "", "不正解数 --------  1234"}}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST(TitleScreen, LogoAndNoticeOnWhiteWithNoTraceOfWhatWasThere)
{
    const Pixel before = Rgb(0, 128, 255);  // a colour the title never draws
    const Picture fresh = Painted([](CDC& dc) { PaintTitleScreen(dc); }, 500, 400, before);

    GameState state;
    state.wrong = 3;
    state.rate = 12.5;
    // Starts from the same colour as the fresh picture and gets the result screen first; if the
    // title left any pixel undrawn, the two pictures would differ there.
    Surface reused(500, 400, before);
    reused.Paint([&](CDC& dc) { PaintResultScreen(dc, state); });
    reused.Paint([](CDC& dc) { PaintTitleScreen(dc); });
    EXPECT_EQ(reused.Shot(), fresh);

    const Picture logo = ResourcePicture(IDB_TITLE_LOGO);
    ASSERT_EQ(logo.width, 290) << "the logo is a resource of the program";
    // The logo must appear unscaled: the crop is 290 wide and 45 high, with its corner at (100,
    // 60).
    EXPECT_EQ(Crop(fresh, CRect(100, 60, 390, 105)), logo);
    EXPECT_GT(Count(logo, Is(Black)), 1000);
    // Below the logo: white, but for the notice in black, its first cell at (30, 280). The white
    // fill's outline runs along x = 499 and y = 399, outside the window.
    const Picture notice = Painted(
        [](CDC& dc) {
            DrawLabel(dc, 30, 280, 0x000000, 0xFFFFFF, 90, Mincho, "(C) 2026 トーヴィク開発室　無断転載を禁じます", 0,
                      CRect());
        },
        500, 400, White);
    ASSERT_GT(Count(notice, IsInk), 0) << "the glyphs of the notice";
    // Starts under the logo and stops short of x = 499 and y = 399, where the fill's outline would
    // differ from the plain white reference.
    EXPECT_TRUE(SamePixels(fresh, notice, CRect(0, 106, 499, 399))) << "the notice line";
    EXPECT_EQ(Count(fresh, Is(before)), 0);
    Picture withoutLogo = fresh;
    // Whitens the logo's 45 rows so that the topmost ink found next belongs to the notice. Pixels
    // are stored row by row, 500 to a row, so (100, 60) is at index 30100.
    for (int y = 60; y < 105; ++y)
        std::fill_n(withoutLogo.pixels.begin() + y * 500 + 100, 290, White);
    // The glyphs' tops lie at the cell's top or a pixel or two under it.
    const int inkTop = BoundsOf(
                           withoutLogo, [](Pixel p) { return p != White; }, CRect(0, 0, 499, 399))
                           .top;
    EXPECT_TRUE(280 <= inkTop && inkTop <= 282) << inkTop;
    // The bottom row is the fill's outline, black over the full width of 500.
    EXPECT_EQ(Count(fresh, Is(Black), CRect(0, 399, 500, 400)), 500);
}
