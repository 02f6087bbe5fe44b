/*
 * Checks the score at the end of a game in two halves: ComputeMasteryRate, which mixes the
 * settings, the number of wrong answers and one random draw into a percentage, and
 * FormatResultText, which lays that percentage and the settings out as text. RateFor feeds the
 * first half a chosen draw, so its results can be compared exactly. The last test joins both
 * halves over the full range of draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "game/ResultScore.h"
#include "tests/game/TestHost.h"

namespace {

// Gives the rate for one known draw r. A second draw would throw, and the optional draws pointer
// lets a caller confirm that the one draw was taken.
double RateFor(int first, int last, int count, int wrong, int r, int* draws = nullptr)
{
    // Needed only to construct the host; the rate is computed from the arguments and the draw.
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

// The expected values follow (last - first + 10 - 3 × wrong + 5 × r / 32768) × count / 100, capped
// at 100. For 1..103, 30 questions, no mistakes and r 16384 that is (112 + 2.5) × 0.3 = 34.35.
TEST(ComputeMasteryRate, ExactDoubles)
{
    struct Case {
        const char* what;
        int first, last, count, wrong, r;
        double rate;
    };
    // A negative sum is replaced by 1 before the scaling, while 0 is kept, so the rate can fall as
    // the draw rises. With 1..3 and 5 wrong the base is 12 - 15 = -3: draw 19660 adds just under 3
    // and yields 0.3, and 19661 adds just over 3 and yields almost 0.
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
    // The rows with huge wrong counts guard the product: 715827883 × 3 is 2147483649, which
    // wrapped to 32 bits would turn negative, raise the sum and give 100 in place of 0.3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int draws = 0;
        // Compares doubles exactly, without a tolerance, so even regrouping the arithmetic can
        // fail a row: 5 wrong must give 29.099999999999998, not 29.1.
        EXPECT_EQ(RateFor(c.first, c.last, c.count, c.wrong, c.r, &draws), c.rate);
        // The draw is taken even where the cap or the replacement by 1 hides its effect, which
        // keeps later draws at the same place in the sequence.
        EXPECT_EQ(draws, 1);
    }
}

TEST(FormatResultText, WholeTexts)
{
    // Whole numbers are padded with zeros to three digits, and longer ones are not cut: 1 becomes
    // 001, 1234 stays as it is.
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
        // Includes the dashes before the number and the text after it, so that stray digits on
        // either side, such as 1007 for 007, cannot pass.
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
        // A second call with the same arguments must give the same text, so nothing may carry over
        // between calls.
        EXPECT_EQ(text, FormatResultText(c.rate, c.first, c.last, c.count, c.wrong));
    }
}

// %3.2f rounds the double's exact binary value to two decimals, a tie to the even last digit. The
// only exact ties are odd multiples of 1/8; a decimal literal such as 2.675 or 99.995 is a double
// just below or above its written value and rounds by that.
TEST(FormatResultText, RateRoundsTheExactValueHalfToEven)
{
    struct Case {
        const char* what;
        double rate;
        const char* printed;
    };
    // The ties show the rule in both directions: 0.125 is 12.5 hundredths and goes down to 12,
    // 0.375 is 37.5 and goes up to 38. Near 100 the carry runs through all the digits and
    // lengthens the number, as 99.995 becomes 100.00.
    const Case cases[] = {
        {"tie 0.125 to the even 0.12", 0.125, "0.12"},
        {"tie 0.375 to the even 0.38", 0.375, "0.38"},
        {"tie 0.625 to the even 0.62", 0.625, "0.62"},
        {"tie 0.875 to the even 0.88", 0.875, "0.88"},
        {"tie 8.125", 8.125, "8.12"},
        {"tie 34.375", 34.375, "34.38"},
        {"tie 50.625", 50.625, "50.62"},
        {"tie 99.875", 99.875, "99.88"},
        {"one step below the tie 0.125", 0x1.fffffffffffffp-4, "0.12"},
        {"one step above the tie 0.125", 0x1.0000000000001p-3, "0.13"},
        {"0.005 is a double just above it", 0.005, "0.01"},
        {"0.015 is a double just below it", 0.015, "0.01"},
        {"0.025 is a double just above it", 0.025, "0.03"},
        {"0.045 is a double just below it", 0.045, "0.04"},
        {"0.055 is a double just above it", 0.055, "0.06"},
        {"1.005 is a double just below it", 1.005, "1.00"},
        {"1.025 is a double just below it", 1.025, "1.02"},
        {"2.675 is a double just below it", 2.675, "2.67"},
        {"12.345 is a double just above it", 12.345, "12.35"},
        {"34.345 is a double just below it", 34.345, "34.34"},
        {"99.995 is a double just above it: up to 100", 99.995, "100.00"},
        {"99.99499999999999", 99.99499999999999, "99.99"},
        {"the double below 100", 0x1.8ffffffffffffp+6, "100.00"},
        {"just below 0.005", 0.0049999999999999, "0.00"},
        {"the smallest double above zero", 0x0.0000000000001p-1022, "0.00"},
        {"zero", 0.0, "0.00"},
        {"0.1", 0.1, "0.10"},
        {"0.3", 0.3, "0.30"},
        {"0.5999542236328125", 0.5999542236328125, "0.60"},
        {"30.59995422363281", 30.59995422363281, "30.60"},
        {"one hundred", 100.0, "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = FormatResultText(c.rate, 1, 103, 30, 0);
        // Cutting at the percent sign compares the label, the spacing and the digits as a whole,
        // so an extra digit or space fails too.
        EXPECT_EQ(text.substr(0, text.find('%')), std::string("元素記号修得率 --  ") + c.printed);
    }
}

// Every rate a game can reach with these settings prints as the C library's %3.2f prints it.
TEST(FormatResultText, EveryDrawPrintsAsPrintfDoes)
{
    struct Settings {
        int first, last, count, wrong;
    };
    // With 86 questions the larger draws run into the cap, and 1..3 with 5 wrong crosses from a
    // negative sum to a positive one. In the last game the base is 22 × 5.45 = 119.9, so each draw
    // prints 100.00.
    const Settings games[] = {{1, 103, 30, 0}, {1, 103, 86, 0}, {1, 3, 30, 5}, {50, 50, 10, 0}, {1, 103, 545, 30}};
    for (const Settings& g : games) {
        for (int r = 0; r <= 32767; ++r) {
            const double rate = RateFor(g.first, g.last, g.count, g.wrong, r);
            char expected[32];
            std::snprintf(expected, sizeof expected, "--  %3.2f%%\n", rate);
            const std::string text = FormatResultText(rate, g.first, g.last, g.count, g.wrong);
            // ASSERT rather than EXPECT, since one formatting error could otherwise be reported
            // for thousands of draws.
            ASSERT_NE(text.find(expected), std::string::npos) << "draw " << r << ": " << text << "lacks " << expected;
        }
    }
}

}  // namespace
