/*
 * Checks how NextQuestion turns random draws into an answer and four choices. The scripted tests
 * fix each draw and so pin down the scaling, the rejections and the order in which draws are used.
 * The other two let the host fall back on the runtime's generator and check what must hold
 * whatever is drawn: the sequence of answers, and the ranges and coverage of the choices.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "game/ElementTable.h"
#include "game/QuestionGenerator.h"
#include "tests/game/TestHost.h"
#include "tools/GameStates.h"

namespace {

GameState Settings(int first, int last, QuestionOrder order, int answer = 0)
{
    // The answer passed in is the index of the previous question, from which a sequential call
    // steps on: 5 leads to 6. A random call ignores it.
    GameState state = QuizState(answer, {}, 0);
    state.settings.first = first;
    state.settings.last = last;
    state.settings.order = order;
    return state;
}

std::array<int, 4> Choices(const GameState& state)
{
    // Widened to int because std::int8_t is normally a character type, and a failure would print
    // characters instead of indices.
    const auto& c = state.question.choices;
    return {c[0], c[1], c[2], c[3]};
}

TEST(NextQuestion, WorkedExample)
{
    GameState state = Settings(1, 103, QuestionOrder::Sequential, 5);
    RecordingHost host(state);
    // A wrong choice is r × 103 / 32768 rounded down. 16384 gives 51, but 2000 gives 6, the
    // answer, so both are dropped and the pass restarts: 0, 102, 31 and 62. The last draw picks
    // the box, 24576 / 8192 = 3, and the answer 6 overwrites the 62 there.
    host.scripted = {16384, 2000, 0, 32767, 10000, 20000, 24576};
    host.scriptedOnly = true;

    NextQuestion(state, host);

    EXPECT_EQ(state.question.answer, 6);
    EXPECT_EQ(Choices(state), (std::array<int, 4>{0, 102, 31, 6}));
    EXPECT_STREQ(ElementTable[state.question.answer].name, "窒素");
    const char* shown[4];
    for (int i = 0; i < 4; ++i) {
        shown[i] = ElementTable[state.question.choices[i]].symbol;
    }
    EXPECT_STREQ(shown[0], "H");
    EXPECT_STREQ(shown[1], "Lr");
    EXPECT_STREQ(shown[2], "Ge");
    EXPECT_STREQ(shown[3], "N");
    EXPECT_TRUE(host.scripted.empty());
    EXPECT_EQ(host.draws, 7);
}

// Each row scripts every draw of one call; the call must take exactly those.
TEST(NextQuestion, ScriptedDraws)
{
    struct Case {
        const char* what;
        int first, last;
        QuestionOrder order;
        // An index from 0, like answer and choices below, whereas first and last are element
        // numbers from 1.
        int previous;
        std::vector<int> draws;
        int answer;
        std::array<int, 4> choices;
    };
    const auto R = QuestionOrder::Random;
    const auto S = QuestionOrder::Sequential;
    // Random order spends draws on the answer first: r × last / 32768 rounded down, repeated while
    // the result is below first - 1. For 5..7, 18724 gives 3 and is rejected, while 18725 gives 4.
    // Sequential order spends none, so its shortest script is five draws: four choices and the
    // box.
    const Case cases[] = {
        {"random full range: one draw, r 0 gives index 0", 1, 103, R, 50, {0, 400, 400, 400, 400, 0}, 0, {0, 1, 1, 1}},
        {"random: r 318 still gives 0", 1, 103, R, 50, {318, 400, 400, 400, 400, 8191}, 0, {0, 1, 1, 1}},
        {"random: r 319 gives 1, slot Left from 8192", 1, 103, R, 50, {319, 0, 0, 0, 0, 8192}, 1, {0, 1, 0, 0}},
        {"random: r 32767 gives 102, slot Left up to 16383",
         1,
         103,
         R,
         50,
         {32767, 0, 0, 0, 0, 16383},
         102,
         {0, 102, 0, 0}},
        {"slot Bottom 16384..24575", 1, 103, S, 0, {0, 0, 0, 0, 16384}, 1, {0, 0, 1, 0}},
        {"slot Bottom at 24575", 1, 103, S, 0, {0, 0, 0, 0, 24575}, 1, {0, 0, 1, 0}},
        {"slot Right from 24576", 1, 103, S, 0, {0, 0, 0, 0, 24576}, 1, {0, 0, 0, 1}},
        {"slot Right at 32767; wrong choice 102",
         1,
         103,
         S,
         0,
         {32767, 32767, 32767, 32767, 32767},
         1,
         {102, 102, 102, 1}},
        {"range 5..7 rejects 0..18724, accepts 18725", 5, 7, R, 50, {18724, 0, 18725, 0, 0, 0, 0, 0}, 4, {4, 0, 0, 0}},
        {"range 5..7 accepts 32767 as index 6", 5, 7, R, 50, {32767, 0, 0, 0, 0, 0}, 6, {6, 0, 0, 0}},
        {"one element 50..50 rejects until 32113", 50, 50, R, 0, {32112, 100, 32113, 0, 0, 0, 0, 0}, 49, {49, 0, 0, 0}},
        {"one element 1..1: the first draw is always accepted",
         1,
         1,
         R,
         7,
         {32767, 400, 400, 400, 400, 0},
         0,
         {0, 1, 1, 1}},
        {"a hit in Right starts a new pass at Top",
         1,
         103,
         S,
         0,
         {0, 0, 0, 319, 32767, 32767, 32767, 0, 0},
         1,
         {1, 102, 102, 0}},
        {"a hit in Top starts over at once", 1, 103, S, 0, {319, 0, 0, 0, 0, 32767}, 1, {0, 0, 0, 1}},
        {"narrow range 1..3 draws wrong choices from the whole table",
         1,
         3,
         S,
         0,
         {32767, 16000, 16000, 16000, 32767},
         1,
         {102, 50, 50, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState state = Settings(c.first, c.last, c.order, c.previous);
        RecordingHost host(state);
        host.scripted.assign(c.draws.begin(), c.draws.end());
        // An extra draw throws, which fails the test and skips the remaining rows; too few draws
        // show up in the check for an empty script below.
        host.scriptedOnly = true;
        NextQuestion(state, host);
        EXPECT_EQ(state.question.answer, c.answer);
        EXPECT_EQ(Choices(state), c.choices);
        EXPECT_TRUE(host.scripted.empty()) << host.scripted.size() << " draws left";
    }
}

TEST(NextQuestion, SequentialRunsThroughTheRangeAndWraps)
{
    struct Case {
        const char* what;
        int first, last;
        std::vector<int> numbers;  // element numbers asked, from the start of a game
    };
    const Case cases[] = {
        {"5..7", 5, 7, {5, 6, 7, 5, 6, 7, 5}},
        {"101..103 wraps after Lr", 101, 103, {101, 102, 103, 101, 102, 103}},
        {"first 1 starts from answer -1", 1, 4, {1, 2, 3, 4, 1}},
        {"one element 1..1", 1, 1, {1, 1, 1}},
        {"one element 103..103", 103, 103, {103, 103, 103}},
        {"one element 60..60", 60, 60, {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One before the index of the first element, so that the first call lands on it: for 5..7
        // the start is 3 and the first answer 4, element 5.
        GameState state = Settings(c.first, c.last, QuestionOrder::Sequential, c.first - 2);
        RecordingHost host(state);
        std::vector<int> asked;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            NextQuestion(state, host);
            asked.push_back(state.question.answer + 1);
        }
        EXPECT_EQ(asked, c.numbers);
    }
}

TEST(NextQuestion, PostconditionsOverManyCalls)
{
    const struct {
        int first, last;
        QuestionOrder order;
    } ranges[] = {{1, 103, QuestionOrder::Random},
                  {1, 3, QuestionOrder::Random},
                  {5, 7, QuestionOrder::Sequential},
                  {103, 103, QuestionOrder::Random},
                  {1, 1, QuestionOrder::Sequential}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.first << ".." << range.last);
        GameState state = Settings(range.first, range.last, range.order, range.first - 2);
        RecordingHost host(state);
        // Has to follow the construction of the host, whose constructor seeds the same generator
        // with 1.
        platform::srand(12345);
        std::set<int> answers, wrongShown;
        // Wrong choices are drawn independently and nothing keeps them distinct. The test requires
        // a repeat to occur, so filtering duplicates would fail it.
        bool repeatedWrong = false;
        for (int i = 0; i < 4000; ++i) {
            NextQuestion(state, host);
            const int answer = state.question.answer;
            ASSERT_GE(answer, range.first - 1);
            ASSERT_LE(answer, range.last - 1);
            answers.insert(answer);
            int hits = 0;
            std::multiset<int> wrong;
            // The limits here are those of the whole table, not of the range, because wrong
            // choices are not confined to first..last.
            for (std::int8_t choice : state.question.choices) {
                ASSERT_GE(choice, 0);
                ASSERT_LT(choice, ElementCount);
                if (choice == answer) {
                    ++hits;
                } else {
                    wrong.insert(choice);
                    wrongShown.insert(choice);
                }
            }
            ASSERT_EQ(hits, 1);
            for (int w : wrong) {
                repeatedWrong = repeatedWrong || wrong.count(w) > 1;
            }
        }
        // Every index of the range comes, and the wrong choices cover the whole table.
        EXPECT_EQ(answers.size(), static_cast<std::size_t>(range.last - range.first + 1));
        // In a one-element range the only answer can never be shown as a wrong choice, so 102 of
        // the 103 indices appear and the 1 makes up the difference. In a wider range each index
        // gets its turn as a wrong choice while another is the answer.
        EXPECT_EQ(wrongShown.size() + (range.last == range.first ? 1u : 0u), static_cast<std::size_t>(ElementCount));
        EXPECT_TRUE(repeatedWrong);
    }
}

}  // namespace
