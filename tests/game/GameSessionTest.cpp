/*
 * Drives the game controller through 60000 random paints, keys, clicks and returns to the title,
 * and checks the GameState after each. One state and the RecordingHost bound to it live through
 * the whole loop, so whatever an event leaves behind is where the next one starts. Each round
 * copies the record, works out from the event and that copy what should happen, runs the event,
 * then checks the record's own consistency and compares old with new. The settings dialog is a
 * callback that supplies odd numbers and sometimes calls back into the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>

#include "game/ElementTable.h"
#include "game/GameController.h"
#include "game/ScreenLayout.h"
#include "tests/game/TestHost.h"

namespace {

// Same order as Boxes and question.choices: Top, Left, Bottom, Right. One index names a key, a box
// and a choice, so reordering just one array would make the test expect the wrong box.
constexpr std::uint32_t SlotKeys[4] = {0x26, 0x25, 0x28, 0x27};
constexpr LayoutRect Boxes[4] = {ScreenLayout::TopChoiceBox, ScreenLayout::LeftChoiceBox, ScreenLayout::BottomChoiceBox,
                                 ScreenLayout::RightChoiceBox};

::testing::AssertionResult Invariants(const GameState& s)
{
    const GameSettings& g = s.settings;
    if (!(1 <= g.first && g.first <= g.last && g.last <= ElementCount && 1 <= g.count && g.count <= MaxQuestionCount))
        return ::testing::AssertionFailure() << "settings " << g.first << ".." << g.last << " x" << g.count;
    if (g.order != QuestionOrder::Sequential && g.order != QuestionOrder::Random)
        return ::testing::AssertionFailure() << "order " << static_cast<int>(g.order);
    if (s.wrong < 0)
        return ::testing::AssertionFailure() << "wrong " << s.wrong;
    // Stated as a negated range so that NaN, for which both comparisons are false, fails as well.
    if (!(0.0 <= s.rate && s.rate <= 100.0))
        return ::testing::AssertionFailure() << "rate " << s.rate;
    switch (s.phase) {
    case GamePhase::Title:
        break;
    case GamePhase::Quiz: {
        // The answer is a table index from 0 while first and last are element numbers from 1, so
        // 5..7 allows 4..6.
        const int a = s.question.answer;
        if (a < g.first - 1 || a > g.last - 1)
            return ::testing::AssertionFailure() << "answer " << a;
        int hits = 0;
        // Wrong choices may lie outside first..last and may repeat; only the answer has to be
        // there exactly once.
        for (std::int8_t c : s.question.choices) {
            if (c < 0 || c >= ElementCount)
                return ::testing::AssertionFailure() << "choice " << int{c};
            hits += c == a ? 1 : 0;
        }
        if (hits != 1)
            return ::testing::AssertionFailure() << hits << " boxes hold the answer";
        // Counts the questions after the one on screen: a game of 10 starts at 9 and asks its last
        // question at 0. The final correct answer then takes it to -1, the value Result requires.
        if (s.remaining < 0 || s.remaining > g.count - 1)
            return ::testing::AssertionFailure() << "remaining " << s.remaining;
        break;
    }
    case GamePhase::Result:
        if (s.remaining != -1)
            return ::testing::AssertionFailure() << "remaining in Result " << s.remaining;
        break;
    default:
        return ::testing::AssertionFailure() << "phase " << static_cast<int>(s.phase) << " after an event";
    }
    return ::testing::AssertionSuccess();
}

// Many thousands of events of every kind, with the dialog giving back arbitrary integers; after
// each event the record must be consistent and the phase the one the event leads to.
TEST(GameSession, InvariantsHoldThroughALongRandomSession)
{
    // The fixed seed and plain remainders give the same events on each run, so a failing step can
    // be reproduced; the standard distributions may differ between libraries.
    std::mt19937 rng(20261220);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto anyInt = [&] { return static_cast<std::int32_t>(rng()); };
    auto between = [&](int low, int high) {
        return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
    };

    GameState state;
    RecordingHost host(state);
    CDC canvas;
    int correctSoFar = 0;
    int games = 0, results = 0, wrongChoices = 0, extremesHandedIn = 0;

    host.dialog = [&](GameHost::DialogValues& v) {
        if (chance(20))
            return;  // cancelled: the values handed in
        const int special[] = {INT_MIN, INT_MAX, -1, 0, 1, 2, 9, 10, 102, 103, 104, 545, 546, 256, 257};
        auto pick = [&](int low, int high) {
            // Two in ten are arbitrary integers, two in ten come from the edge values, and six in
            // ten lie in a band that itself reaches past the valid numbers, such as -3..106 around
            // 1..103.
            const int kind = between(0, 9);
            if (kind < 2)
                return anyInt();
            if (kind < 4)
                return special[rng() % std::size(special)];
            return between(low, high);
        };
        v.fromNumber = pick(-3, 106);
        v.toNumber = pick(-3, 106);
        v.questionCount = pick(-3, 12);
        v.order = pick(-2, 2);
        // The conditional binds more loosely than ||, so one dialog adds at most 1 however many
        // fields are extreme.
        extremesHandedIn += v.fromNumber == INT_MIN || v.toNumber == INT_MAX || v.questionCount == INT_MIN ? 1 : 0;
        if (chance(10))
            PaintPhase(state, host, canvas);  // a paint while the dialog is open
        // Going to the title from inside the dialog must not undo the start: the checks after the
        // event still expect Quiz with wrong at 0.
        if (chance(2))
            GoToTitle(state, host);
    };

    for (int step = 0; step < 60000; ++step) {
        const GameState before = state;
        host.log.clear();
        host.draws = 0;
        host.clock = rng();

        enum { Paint, Key, Click, ToTitle } kind;
        const int roll = between(0, 99);
        kind = roll < 15 ? Paint : roll < 55 ? Key : roll < 97 ? Click : ToTitle;

        int chosen = -1;  // the box an event in Quiz chooses
        bool starts = false;
        if (kind == Paint) {
            PaintPhase(state, host, canvas);
        } else if (kind == Key) {
            std::uint32_t key;
            const int k = between(0, 9);
            if (k < 6) {
                int slot = between(0, 3);
                // Favours the correct box so that games finish. The loop ends at the first failed
                // chance, so an answer in Top is found in 60% of cases, in Left in 36% and in
                // Right in about 13%; otherwise the random slot stands, which may also be correct.
                for (int i = 0; i < 4 && chance(60); ++i) {
                    if (state.question.choices[i] == state.question.answer)
                        slot = i;
                }
                key = SlotKeys[slot];
            } else if (k < 8) {
                key = 0x20;
            } else {
                key = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(rng()));
            }
            for (int i = 0; i < 4; ++i)
                chosen = key == SlotKeys[i] ? i : chosen;
            starts = before.phase == GamePhase::Title && key == 0x20;
            HandleKeyDown(state, host, canvas, key);
        } else if (kind == Click) {
            std::int32_t x, y;
            if (chance(70)) {
                int slot = between(0, 3);
                if (chance(60)) {
                    for (int i = 0; i < 4; ++i) {
                        if (state.question.choices[i] == state.question.answer)
                            slot = i;
                    }
                }
                const LayoutRect& b = Boxes[slot];
                // Reaches from two units before the near edge to one past the far edge, so points
                // on and just outside the border come up often.
                x = between(b.left - 2, b.right + 1);
                y = between(b.top - 2, b.bottom + 1);
            } else if (chance(50)) {
                x = between(-10, 510);
                y = between(-10, 360);
            } else {
                x = anyInt();
                y = anyInt();
            }
            // Runs downwards so that the lowest index would win if a point lay in two boxes.
            for (int i = 3; i >= 0; --i)
                chosen = Boxes[i].Contains(x, y) ? i : chosen;
            starts = before.phase == GamePhase::Title;
            HandleLeftButtonDown(state, host, canvas, x, y);
        } else {
            GoToTitle(state, host);
        }

        ASSERT_TRUE(Invariants(state)) << "step " << step;

        // The phase the event leads to, and what it may change.
        if (starts) {
            ++games;
            correctSoFar = 0;
            ASSERT_EQ(state.phase, GamePhase::Quiz) << step;
            ASSERT_EQ(state.wrong, 0) << step;
            ASSERT_EQ(state.remaining, state.settings.count - 1) << step;
            if (state.settings.order == QuestionOrder::Sequential) {
                ASSERT_EQ(state.question.answer, state.settings.first - 1) << step;
            }
        } else if (kind == ToTitle || (before.phase == GamePhase::Result && kind != Paint)) {
            ASSERT_EQ(state.phase, GamePhase::Title) << step;
            ASSERT_EQ(host.draws, 0) << step;
            // The reseed is the next to last entry, with one more after it. If the log held fewer
            // than two entries the unsigned subtraction would wrap, and at() would throw and fail
            // the test instead of reading out of bounds.
            ASSERT_EQ(host.log.at(host.log.size() - 2), "Srand " + std::to_string(host.clock)) << step;
        } else if (before.phase == GamePhase::Quiz && kind != Paint && chosen >= 0) {
            const bool correct = before.question.choices[chosen] == before.question.answer;
            if (correct) {
                ++correctSoFar;
                ASSERT_EQ(state.wrong, before.wrong) << step;
                ASSERT_EQ(state.remaining, before.remaining - 1) << step;
                ASSERT_EQ(state.phase, before.remaining == 0 ? GamePhase::Result : GamePhase::Quiz) << step;
                if (state.phase == GamePhase::Result) {
                    ++results;
                    // This is the single draw of the mastery rate; making another question would
                    // take at least five.
                    ASSERT_EQ(host.draws, 1) << step;
                } else if (state.settings.order == QuestionOrder::Sequential) {
                    // Compares an index with an element number: in 5..7 the answer index 6 gives 7
                    // >= 7, so the next index is 4, which is element 5.
                    const int next = before.question.answer + 1 >= state.settings.last ? state.settings.first - 1
                                                                                       : before.question.answer + 1;
                    ASSERT_EQ(state.question.answer, next) << step;
                }
            } else {
                ++wrongChoices;
                ASSERT_EQ(state.wrong, before.wrong + 1) << step;
                ASSERT_EQ(state.remaining, before.remaining) << step;
                ASSERT_EQ(state.question.choices, before.question.choices) << step;
                ASSERT_EQ(host.draws, 0) << step;
            }
        } else {
            // Paints, and events that choose nothing, leave the record as it was.
            ASSERT_EQ(state.phase, before.phase) << step;
            ASSERT_EQ(state.wrong, before.wrong) << step;
            ASSERT_EQ(state.remaining, before.remaining) << step;
            ASSERT_EQ(state.question.choices, before.question.choices) << step;
            ASSERT_EQ(host.draws, 0) << step;
            if (kind == Paint && before.phase == GamePhase::Title) {
                ASSERT_EQ(host.log.front(), "Srand " + std::to_string(host.clock)) << step;
            }
        }
        // Checks the countdown against the test's own tally over the whole game, which the
        // step-by-step comparison with the old record cannot do.
        if (state.phase == GamePhase::Quiz) {
            ASSERT_EQ(state.remaining, state.settings.count - 1 - correctSoFar) << step;
        }
        // The rate changes only when a game completes.
        if (!(before.phase == GamePhase::Quiz && state.phase == GamePhase::Result)) {
            ASSERT_EQ(state.rate, before.rate) << step;
        }
    }
    // The session really went through every path.
    EXPECT_GT(games, 1000);
    // Lower bounds on coverage: without them a changed event mix could stop reaching a branch
    // above and the test would still pass.
    EXPECT_GT(results, 300);
    EXPECT_GT(wrongChoices, 1000);
    EXPECT_GT(extremesHandedIn, 50);
}

}  // namespace
