#include <gtest/gtest.h>

#include <QFontMetrics>

#include "PixelProbe.h"
#include "game/ElementTable.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/Resources.h"
#include "render/Primitives.h"
#include "render/ScreenLayout.h"
#include "render/Screens.h"
#include "res/ResourceIds.h"

using namespace probe;

namespace {

const CRect Boxes[] = {ScreenRects::QuestionBox,    ScreenRects::RemainingBox,    ScreenRects::TopChoiceBox,
                       ScreenRects::LeftChoiceBox, ScreenRects::BottomChoiceBox, ScreenRects::RightChoiceBox};

GameState Quiz(int answer, std::array<std::int8_t, 4> choices, int remaining)
{
    GameState state;
    state.phase = GamePhase::Quiz;
    state.question.answer = std::int8_t(answer);
    state.question.choices = choices;
    state.remaining = remaining;
    return state;
}

// What the star field alone leaves on the same kind of image.
QImage StarfieldOnly()
{
    QImage image = Blank();
    Paint(image, [](CDC& dc) { TileBitmap(dc, IDB_STARFIELD_TILE, CSize(110, 85), CRect(0, 0, 500, 400)); });
    return image;
}

bool InAnyBox(int x, int y)
{
    for (const CRect& box : Boxes)
        if (box.PtInRect(CPoint(x, y)))
            return true;
    return false;
}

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

TEST(QuizScreen, SixOutlinedWhiteBoxesOverTheStarField)
{
    QImage image = Blank();
    Paint(image, [](CDC& dc) { PaintQuizScreen(dc, Quiz(0, {1, 2, 0, 1}, 29)); });
    const QImage stars = StarfieldOnly();

    for (const CRect& box : Boxes) {
        SCOPED_TRACE(box.left * 1000 + box.top);
        ExpectOutline(image, box);
        const QRect inside = Q(box).adjusted(1, 1, -1, -1);
        // The inside is white but for black text.
        EXPECT_EQ(Count(image, [](QRgb p) { return p == qRgb(qRed(p), qRed(p), qRed(p)); }, inside),
                  inside.width() * inside.height());
        EXPECT_GT(Count(image, Is(qRgb(255, 255, 255)), inside), inside.width() * inside.height() / 2);
        EXPECT_GT(Count(image, IsInk, inside), 20) << "every box is labelled";
        // Labels start 8 pixels below the top.
        EXPECT_GE(BoundsOf(image, IsInk, inside).top(), box.top + 8);
    }
    // Outside the boxes, the diamond's centre square included, the star field shows unchanged.
    int different = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x)
            if (!InAnyBox(x, y) && image.pixel(x, y) != stars.pixel(x, y))
                ++different;
    EXPECT_EQ(different, 0);
    ASSERT_FALSE(LoadBitmapResource(IDB_STARFIELD_TILE).isNull()) << "the star field is embedded";
    EXPECT_GT(Count(image, [](QRgb p) { return qRed(p) > 15; }, QRect(170, 160, 150, 60)), 0) << "stars in the square";
    EXPECT_EQ(Count(image, Is(Untouched)), 0) << "the tiles cover the drawing area";

    // The remaining count with three digits.
    QImage expected = image.copy();
    Paint(expected, [](CDC& dc) {
        dc.Rectangle(ScreenRects::RemainingBox);
        DrawLabel(dc, 0, 0, 0, 0, 160, "ＭＳ 明朝", "残り029問", 1, ScreenRects::RemainingBox);
    });
    EXPECT_EQ(image, expected);
}

TEST(QuizScreen, TooWideNameOverhangsBothSidesEquallyAndIsClippedToTheBox)
{
    const char* name = ElementTable[90].name;
    ASSERT_STREQ(name, "プロトアクチニウム");
    const int width = QFontMetrics(PointFont(330, QString::fromUtf8("ＭＳ 明朝"))).horizontalAdvance(QString::fromUtf8(name));
    ASSERT_GT(width, ScreenRects::QuestionBox.Width());

    // The name's cell, seen through an opaque background: exactly the box's columns.
    QImage clipped = Blank();
    Paint(clipped, [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, "ＭＳ 明朝", name, -1, ScreenRects::QuestionBox); });
    EXPECT_EQ(BoundsOf(clipped, Is(qRgb(0, 255, 0))), QRect(QPoint(50, 18), QPoint(439, 18 + 44 - 1)));
    // And unclipped about the same centre: it reaches past both edges by the same amount.
    QImage open = Blank();
    Paint(open, [&](CDC& dc) { DrawLabel(dc, 0, 0, 0, RGB(0, 255, 0), 330, "ＭＳ 明朝", name, -1, CRect(-5, 10, 495, 75)); });
    const QRect cell = BoundsOf(open, Is(qRgb(0, 255, 0)));
    EXPECT_EQ(cell.width(), width);
    EXPECT_GT(50 - cell.left(), 0);
    EXPECT_LE(std::abs((50 - cell.left()) - (cell.right() + 1 - 440)), 1);

    // On the screen: ink right up to the box's edges, none beside it.
    QImage image = Blank();
    Paint(image, [](CDC& dc) { PaintQuizScreen(dc, Quiz(90, {89, 90, 91, 92}, 0)); });
    ExpectOutline(image, ScreenRects::QuestionBox);
    const QImage stars = StarfieldOnly();
    EXPECT_EQ(image.copy(0, 0, 50, 90), stars.copy(0, 0, 50, 90));
    EXPECT_EQ(image.copy(440, 0, 60, 90), stars.copy(440, 0, 60, 90));
    const QRect ink = BoundsOf(image, IsInk, QRect(51, 11, 388, 63));
    EXPECT_LT(ink.left(), 60);
    EXPECT_GT(ink.right(), 430);
}

TEST(Verdict, RedMarkOverTheQuizScreenWhoseBoxesStayVisible)
{
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "○" : "×");
        QImage quiz = Blank();
        Paint(quiz, [](CDC& dc) { PaintQuizScreen(dc, Quiz(5, {5, 6, 7, 8}, 12)); });
        QImage image = quiz.copy();
        Paint(image, [&](CDC& dc) { PaintVerdict(dc, correct); });

        const QRect red = BoundsOf(image, IsRed);
        ASSERT_FALSE(red.isNull());
        EXPECT_GT(Count(image, IsRed), 2000);
        EXPECT_GE(red.top(), 8);
        EXPECT_LE(std::abs(red.center().x() - 250), 12) << "centred across the drawing area";
        // Nothing cleared: every pixel the mark did not colour is the quiz screen's.
        int changedNonMark = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x)
                if (image.pixel(x, y) != quiz.pixel(x, y) && qRed(image.pixel(x, y)) <= qGreen(image.pixel(x, y)))
                    ++changedNonMark;
        EXPECT_EQ(changedNonMark, 0);
        for (const CRect& box : Boxes) {
            const int ring = 2 * box.Width() + 2 * box.Height() - 4;
            const QRect r = Q(box);
            const int black = Count(image, Is(qRgb(0, 0, 0)), r) - Count(image, Is(qRgb(0, 0, 0)), r.adjusted(1, 1, -1, -1));
            EXPECT_GT(black, ring * 8 / 10) << "outline of the box at " << box.left << "," << box.top;
        }
    }
}

TEST(ResultScreen, SameOnEveryPaintWithTheTextLinesInsideTheBox)
{
    GameState state;
    state.phase = GamePhase::Result;
    state.remaining = -1;
    state.settings = {1, 103, 30, QuestionOrder::Sequential};
    state.wrong = 1234;
    state.rate = 0.3;

    QImage image = Blank();
    Paint(image, [&](CDC& dc) { PaintResultScreen(dc, state); });
    const QImage first = image.copy();
    Paint(image, [&](CDC& dc) { PaintResultScreen(dc, state); });
    EXPECT_EQ(image, first);

    ExpectOutline(image, CRect(50, 50, 450, 280));
    const QRect inside(51, 51, 398, 228);
    EXPECT_EQ(BoundsOf(image, [](QRgb p) { return p != qRgb(255, 255, 255) && p != (Untouched | 0xFF000000u); }, inside)
                  .isNull(),
              false);
    // Four text lines between the blank ones, the last (the eighth line) still whole above the
    // bottom edge.
    std::vector<std::pair<int, int>> lines;
    for (int y = 51; y < 279; ++y) {
        const bool ink = Count(image, IsInk, QRect(51, y, 398, 1)) > 0;
        if (ink && (lines.empty() || lines.back().second != y - 1))
            lines.push_back({y, y});
        else if (ink)
            lines.back().second = y;
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_GE(lines.front().first, 58);
    EXPECT_LT(lines.back().second, 58 + 8 * 27);
    EXPECT_GE(lines.back().first, 58 + 7 * 27);
    const QImage stars = StarfieldOnly();
    EXPECT_EQ(image.copy(0, 0, 500, 50), stars.copy(0, 0, 500, 50));
    EXPECT_EQ(image.copy(0, 280, 500, 120), stars.copy(0, 280, 500, 120));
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
    EXPECT_EQ(reused, fresh);

    const QImage logo = LoadBitmapResource(IDB_TITLE_LOGO);
    ASSERT_FALSE(logo.isNull()) << "the logo is embedded";
    EXPECT_EQ(fresh.copy(100, 60, 290, 45), logo.convertToFormat(QImage::Format_RGB32));
    // The notice: black on white, its first cell at (30, 280); everything else is white.
    // The white fill's outline runs along x = 499 and y = 399, outside the window.
    const QRect window(0, 0, 499, 399);
    const QRect notice = BoundsOf(fresh, [](QRgb p) { return p != qRgb(255, 255, 255); }, QRect(0, 106, 499, 293));
    ASSERT_FALSE(notice.isNull());
    EXPECT_GE(notice.left(), 30);
    EXPECT_LE(notice.left(), 33);
    EXPECT_GE(notice.top(), 280);
    EXPECT_LT(notice.bottom(), 280 + 12 + 2);
    EXPECT_EQ(Count(fresh, Is(before)), 0);
    QImage outside = fresh.copy();
    for (int y = 60; y < 105; ++y)
        for (int x = 100; x < 390; ++x)
            outside.setPixel(x, y, qRgb(255, 255, 255));
    EXPECT_EQ(BoundsOf(outside, [](QRgb p) { return p != qRgb(255, 255, 255); }, window).top(), 280);
    EXPECT_EQ(Count(fresh, Is(qRgb(0, 0, 0)), QRect(0, 399, 500, 1)), 500);
}
