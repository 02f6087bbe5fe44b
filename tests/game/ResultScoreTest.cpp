#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/ResultScore.h"
#include "tests/game/TestHost.h"

namespace {

double RateFor(int first, int last, int count, int wrong, int r, int* draws = nullptr)
{
    GameState state;
    RecordingHost host(state);
    host.scripted = {r};
    host.scriptedOnly = true;
    const double rate = ComputeMasteryRate(first, last, count, wrong, host);
    if (draws) {
        *draws = host.draws;
    }
    return rate;
}

TEST(ComputeMasteryRate, ExactDoubles)
{
    struct Case {
        const char* what;
        int first, last, count, wrong, r;
        double rate;
    };
    const Case cases[] = {
        {"initial settings, smallest draw", 1, 103, 30, 0, 0, 33.6},
        {"initial settings, largest draw", 1, 103, 30, 0, 32767, 35.099954223632814},
        {"initial settings, draw 16384", 1, 103, 30, 0, 16384, 34.35},
        {"5 wrong", 1, 103, 30, 5, 0, 29.099999999999998},
        {"5 wrong, largest draw", 1, 103, 30, 5, 32767, 30.59995422363281},
        {"10 questions", 1, 103, 10, 0, 0, 11.200000000000001},
        {"10 questions, largest draw", 1, 103, 10, 0, 32767, 11.699984741210939},
        {"86 questions", 1, 103, 86, 0, 0, 96.32},
        {"86 questions capped", 1, 103, 86, 0, 32767, 100.0},
        {"90 questions capped", 1, 103, 90, 0, 0, 100.0},
        {"545 questions capped", 1, 103, 545, 0, 16384, 100.0},
        {"exactly 100 stays", 1, 91, 100, 0, 0, 100.0},
        {"one element", 50, 50, 10, 0, 0, 1.0},
        {"one element, largest draw", 50, 50, 10, 0, 32767, 1.4999847412109375},
        {"negative sum becomes 1, not 0", 1, 10, 30, 10, 0, 0.3},
        {"negative sum, largest draw", 1, 10, 30, 10, 32767, 0.3},
        {"545 questions, 50 wrong", 1, 103, 545, 50, 0, 5.45},
        {"545 questions, 50 wrong, largest draw", 1, 103, 545, 50, 32767, 5.45},
        {"a sum of exactly 0 stays 0", 1, 3, 30, 4, 0, 0.0},
        {"base 0, largest draw", 1, 3, 30, 4, 32767, 1.4999542236328125},
        {"base -3, smallest draw", 1, 3, 30, 5, 0, 0.3},
        {"base -3, largest draw", 1, 3, 30, 5, 32767, 0.5999542236328125},
        {"base -3, draw 19660: just below zero", 1, 3, 30, 5, 19660, 0.3},
        {"base -3, draw 19661: just above zero", 1, 3, 30, 5, 19661, 0.0000091552734375},
        {"1234 wrong", 20, 80, 10, 1234, 32767, 0.1},
        // wrong × 3 still fits 32 bits here, so the value is the one the 32-bit formula gives.
        {"largest wrong without 32-bit overflow", 1, 103, 30, 715827882, 32767, 0.3},
        {"wrong × 3 past 32 bits", 1, 103, 30, 715827883, 32767, 0.3},
        {"wrong at its ceiling", 1, 103, 545, INT_MAX, 0, 5.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int draws = 0;
        EXPECT_EQ(RateFor(c.first, c.last, c.count, c.wrong, c.r, &draws), c.rate);
        EXPECT_EQ(draws, 1);
    }
}

TEST(FormatResultText, WholeTexts)
{
    EXPECT_EQ(FormatResultText(34.35, 1, 103, 30, 0),
              "元素記号修得率 --  34.35%\n\n\n"
              "元素記号暗記幅 -- 001～103\n\n"
              "出題数 ----------  030\n\n"
              "不正解数 --------  000\n\n");
    EXPECT_EQ(FormatResultText(0.1, 20, 80, 10, 1234),
              "元素記号修得率 --  0.10%\n\n\n"
              "元素記号暗記幅 -- 020～080\n\n"
              "出題数 ----------  010\n\n"
              "不正解数 --------  1234\n\n");
}

TEST(FormatResultText, Fields)
{
    struct Case {
        double rate;
        int first, last, count, wrong;
        const char* part;
    };
    const Case cases[] = {
        {33.6, 1, 103, 30, 0, "--  33.60%\n"},
        {35.099954223632814, 1, 103, 30, 0, "--  35.10%\n"},
        {0.3, 1, 10, 30, 10, "--  0.30%\n"},
        {0.0, 1, 3, 30, 4, "--  0.00%\n"},
        {0.0000091552734375, 1, 3, 30, 5, "--  0.00%\n"},
        {1.4999847412109375, 50, 50, 10, 0, "--  1.50%\n"},
        {100.0, 1, 103, 90, 0, "--  100.00%\n"},
        {1.0, 5, 7, 30, 7, "-- 005～007\n"},
        {1.0, 5, 7, 30, 7, "--------  007\n\n"},
        {1.0, 1, 103, 545, 0, "----------  545\n"},
        {1.0, 1, 103, 30, INT_MAX, "--------  2147483647\n\n"},
    };
    for (const Case& c : cases) {
        const std::string text = FormatResultText(c.rate, c.first, c.last, c.count, c.wrong);
        EXPECT_NE(text.find(c.part), std::string::npos) << text << "\nlacks: " << c.part;
        EXPECT_EQ(text, FormatResultText(c.rate, c.first, c.last, c.count, c.wrong));
    }
}

}  // namespace
