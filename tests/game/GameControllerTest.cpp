/*
 * Drives the game's controller functions with keys, clicks and paints, and checks both the
 * resulting state and the calls made on a recording host. The host appends one line of text for
 * each call, so comparing logs checks order as well as content. Game bundles the state, host and
 * canvas, and each test or table row starts from a fresh one. The tests go from the dialog's
 * values through single events and choices to whole games, and end with the random numbers the
 * questions depend on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "tests/game/TestHost.h"
#include "tests/support/GameStatePrinter.h"
#include "tools/GameStates.h"

namespace {

using Log = std::vector<std::string>;

constexpr std::uint32_t Space = 0x20, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, KeyA = 0x41;
// Indexed by answer slot: 0 is Top, 1 Left, 2 Bottom, 3 Right. The order must match
// question.choices.
constexpr std::uint32_t SlotKeys[4] = {Up, Left, Down, Right};
const std::string Fill = "Fill 16777215 -5,-5,500,400";

// The state is declared before the host because the host is constructed on it and reports its
// wrong and remaining counts in the log.
struct Game {
    GameState state;
    RecordingHost host{state};
    CDC canvas;

    void Paint() { PaintPhase(state, host, canvas); }
    void Key(std::uint32_t key) { HandleKeyDown(state, host, canvas, key); }
    void Click(int x, int y) { HandleLeftButtonDown(state, host, canvas, x, y); }
    void Title() { GoToTitle(state, host); }

    // The dialog gives back these four values, however it was handed them.
    void DialogReturns(int from, int to, int count, int order)
    {
        // The values are captured by copy because the callback outlives this call. It answers
        // every later dialog until it is replaced; a null dialog leaves the values as they were
        // handed in.
        host.dialog = [=](GameHost::DialogValues& v) { v = {from, to, count, order}; };
    }
    // Looks for the answer among the four choices and gives the first slot that holds it, or -1
    // when none does. AnswerRight and AnswerWrong index SlotKeys with the result, so they need a
    // question that is already set up.
    int CorrectSlot() const
    {
        for (int i = 0; i < 4; ++i) {
            if (state.question.choices[i] == state.question.answer)
                return i;
        }
        return -1;
    }
    void AnswerRight() { Key(SlotKeys[CorrectSlot()]); }
    // The next slot round, so 3 wraps to 0. This is a wrong answer as long as the four choices
    // differ.
    void AnswerWrong() { Key(SlotKeys[(CorrectSlot() + 1) % 4]); }
    // Clears the call lines and the draw count only; askedNumbers and dialogCalls keep growing,
    // and a test that needs them empty clears them itself.
    void ClearLog()
    {
        host.log.clear();
        host.draws = 0;
    }
};

// A question in progress: index 6 (element number 7), shown in the Top box.
void PutInQuiz(GameState& state, int remaining = 5, int wrong = 2)
{
    // The answer 6 sits in slot 0, so Up is the right key and the other three arrows are wrong.
    // The whole state is replaced, so a test sets its own fields after this call.
    state = QuizState(6, {6, 0, 1, 2}, remaining, wrong);
}

TEST(StartGame, NormalisesWhatTheDialogGivesBack)
{
    struct Case {
        const char* what;
        GameHost::DialogValues in;
        int first, last, count;
        QuestionOrder order;
    };
    const auto S = QuestionOrder::Sequential;
    const auto R = QuestionOrder::Random;
    // Both ends are clamped to 1..103 first and exchanged afterwards: 200 and -5 become 103 and 1,
    // then 1 and 103. The count is clamped to 1..545. Only a low byte of exactly 1 means random,
    // so 257 (0x101) is random, while 2 and -1 (low byte 0xFF) are sequential.
    const Case cases[] = {
        {"in range, random", {50, 60, 100, 1}, 50, 60, 100, R},
        {"below range", {0, 0, 0, -1}, 1, 1, 1, S},
        {"above range", {200, 200, 1000, 2}, 103, 103, 545, S},
        {"from 0, to 200, count 0", {0, 200, 0, 0}, 1, 103, 1, S},
        {"reversed range is exchanged", {80, 20, 30, 0}, 20, 80, 30, S},
        {"exchange after clamping", {200, -5, 30, 0}, 1, 103, 30, S},
        {"count below the dialog's own minimum is kept", {1, 103, 9, 0}, 1, 103, 9, S},
        {"count 545 kept, 546 clamped", {1, 103, 546, 1}, 1, 103, 545, R},
        {"extremes", {INT_MIN, INT_MAX, INT_MIN, INT_MAX}, 1, 103, 1, S},
        {"extremes reversed", {INT_MAX, INT_MIN, INT_MAX, INT_MIN}, 1, 103, 545, S},
        {"order: the low byte 1 of 257 is random", {1, 103, 30, 257}, 1, 103, 30, R},
        {"order: the low byte 0 of 256 is sequential", {1, 103, 30, 256}, 1, 103, 30, S},
        {"order: the low byte 1 of -255 is random", {1, 103, 30, -255}, 1, 103, 30, R},
        {"order: 0x7F is neither", {1, 103, 30, 0x7F}, 1, 103, 30, S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.DialogReturns(c.in.fromNumber, c.in.toNumber, c.in.questionCount, c.in.order);
        g.Key(Space);
        EXPECT_EQ(g.state.settings.first, c.first);
        EXPECT_EQ(g.state.settings.last, c.last);
        EXPECT_EQ(g.state.settings.count, c.count);
        EXPECT_EQ(g.state.settings.order, c.order);
        EXPECT_EQ(g.state.phase, GamePhase::Quiz);
        // The question on the screen is already taken off: a count of 30 leaves 29, and a count of
        // 1 leaves 0.
        EXPECT_EQ(g.state.remaining, c.count - 1);
    }
}

TEST(StartGame, HandsTheLastSettingsToTheDialog)
{
    Game g;
    // No dialog callback is set, so the game starts with the values the dialog was handed.
    g.Key(Space);  // cancelled at once: the initial settings
    ASSERT_EQ(g.host.dialogCalls.size(), 1u);
    const GameHost::DialogValues& initial = g.host.dialogCalls[0];
    EXPECT_EQ((std::vector<int>{initial.fromNumber, initial.toNumber, initial.questionCount, initial.order}),
              (std::vector<int>{1, 103, 30, 0}));
    EXPECT_EQ(g.state.settings.first, 1);
    EXPECT_EQ(g.state.settings.last, 103);
    EXPECT_EQ(g.state.settings.count, 30);

    // This second game is given a reversed range and a count of 0. The third dialog must be handed
    // the corrected values 20, 80 and 1, not the ones typed in.
    g.DialogReturns(80, 20, 0, 1);
    g.Title();
    g.Click(1, 1);
    // The third dialog changes nothing; only what it was handed matters.
    g.host.dialog = nullptr;
    g.Title();
    g.Key(Space);
    ASSERT_EQ(g.host.dialogCalls.size(), 3u);
    const GameHost::DialogValues& last = g.host.dialogCalls[2];
    EXPECT_EQ((std::vector<int>{last.fromNumber, last.toNumber, last.questionCount, last.order}),
              (std::vector<int>{20, 80, 1, 1}));
}

TEST(StartGame, CallOrder)
{
    Game g;
    // Leftovers of an earlier game. Starting must reset the wrong and remaining counts, and the
    // old answer 50 must not affect where a sequential game begins.
    g.state.wrong = 9;
    g.state.remaining = -1;
    g.state.question.answer = 50;
    g.DialogReturns(5, 7, 7, 0);
    g.Key(Space);

    // The dialog runs in Setup; the fill follows it and comes before the first question's draws.
    ASSERT_GE(g.host.log.size(), 8u);
    EXPECT_EQ(g.host.log[0], "Dialog phase=1");
    EXPECT_EQ(g.host.log[1], Fill);
    EXPECT_EQ(g.host.log[2], "Rand");
    // Painted() leaves out the Rand lines, so this comparison does not depend on how many draws
    // the question takes.
    EXPECT_EQ(g.host.Painted(), (Log{"Dialog phase=1", Fill, "Quiz wrong=0 remaining=6"}));
    EXPECT_EQ(g.host.askedNumbers, (std::vector<int>{5}));
}

// Sends events to each phase and checks the next phase, the logged calls and whether random
// numbers were drawn. A number outside the enumeration is included: it ignores paints, keys and
// clicks, yet going to the title still recovers from it.
TEST(Controller, PhaseByEvent)
{
    enum Event { Paint, SpaceKey, RightArrow, WrongArrow, OtherKey, ClickRight, ClickGap, ToTitle };
    // A move to the title asks for a repaint, and the title paint that follows reseeds from the
    // clock.
    const Log title{"Repaint", "Srand 4242", "Title"};
    const Log start{"Dialog phase=1", Fill, "Quiz wrong=0 remaining=29"};
    // The counts change before the verdict is painted, so a right answer already shows 4 remaining
    // instead of 5. A wrong one raises the wrong count and keeps the remaining count.
    const Log right{"Verdict o wrong=2 remaining=4", "Sleep 300", "Quiz wrong=2 remaining=4"};
    const Log wrong{"Verdict x wrong=3 remaining=5", "Sleep 300", "Quiz wrong=3 remaining=5"};
    struct Case {
        int phase;
        Event event;
        int phaseAfter;
        Log painted;
        bool draws;  // whether a question is generated
    };
    const int T = 0, S = 1, Q = 2, R = 3, Bad = 7;
    // The same click can differ by phase: one in the gap starts a game from the title, does
    // nothing during a question and leaves the result. In phase 1, while the dialog is open, keys
    // and clicks are ignored and a paint shows the title without Srand.
    const Case cases[] = {
        {T, Paint, T, {"Srand 4242", "Title"}, false},
        {T, SpaceKey, Q, start, true},
        {T, RightArrow, T, {}, false},
        {T, OtherKey, T, {}, false},
        {T, ClickRight, Q, start, true},
        {T, ClickGap, Q, start, true},
        {T, ToTitle, T, title, false},
        {S, Paint, S, {"Title"}, false},
        {S, SpaceKey, S, {}, false},
        {S, RightArrow, S, {}, false},
        {S, ClickRight, S, {}, false},
        {S, ClickGap, S, {}, false},
        {S, ToTitle, T, title, false},
        {Q, Paint, Q, {"Quiz wrong=2 remaining=5"}, false},
        {Q, SpaceKey, Q, {}, false},
        {Q, RightArrow, Q, right, true},
        {Q, WrongArrow, Q, wrong, false},
        {Q, OtherKey, Q, {}, false},
        {Q, ClickRight, Q, right, true},
        {Q, ClickGap, Q, {}, false},
        {Q, ToTitle, T, title, false},
        {R, Paint, R, {"Result wrong=2"}, false},
        {R, SpaceKey, T, title, false},
        {R, RightArrow, T, title, false},
        {R, OtherKey, T, title, false},
        {R, ClickRight, T, title, false},
        {R, ClickGap, T, title, false},
        {R, ToTitle, T, title, false},
        {Bad, Paint, Bad, {}, false},
        {Bad, SpaceKey, Bad, {}, false},
        {Bad, RightArrow, Bad, {}, false},
        {Bad, ClickRight, Bad, {}, false},
        {Bad, ToTitle, T, title, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", event " << c.event);
        Game g;
        PutInQuiz(g.state);
        // A marker value: no row here completes a game, so the rate must come through each event
        // unchanged.
        g.state.rate = 12.5;
        g.state.phase = static_cast<GamePhase>(c.phase);
        // A finished game leaves -1 here, so the result rows start from a state that play can
        // reach.
        if (c.phase == R)
            g.state.remaining = -1;
        g.host.clock = 4242;
        switch (c.event) {
        case Paint:
            g.Paint();
            break;
        case SpaceKey:
            g.Key(Space);
            break;
        case RightArrow:
            g.Key(Up);
            break;
        case WrongArrow:
            g.Key(Down);
            break;
        case OtherKey:
            g.Key(KeyA);
            break;
        case ClickRight:
            // Inside the Top box, which holds the answer, so during a question this click equals
            // the Up key.
            g.Click(200, 120);
            break;
        case ClickGap:
            // In the middle of the cross of boxes, where none of them lies.
            g.Click(245, 190);
            break;
        case ToTitle:
            g.Title();
            break;
        }
        EXPECT_EQ(static_cast<int>(g.state.phase), c.phaseAfter);
        EXPECT_EQ(g.host.Painted(), c.painted);
        EXPECT_EQ(g.host.draws > 0, c.draws);
        EXPECT_EQ(g.state.rate, 12.5);
    }
}

// Checks which box a point or key selects. Key 0 stands for a click; with a nonzero key the point
// is ignored, even when it lies in a box.
TEST(HandleChoice, HitTestAndKeys)
{
    struct Case {
        const char* what;
        std::uint32_t key;
        int x, y;
        int slot;  // -1: nothing chosen
    };
    // A box includes its left and top edges but not its right and bottom ones. Top covers x 170 to
    // 319 and y 100 to 159, so (319, 159) hits it while (170, 160) falls into the gap.
    const Case cases[] = {
        {"top-left corner of Top", 0, 170, 100, 0},
        {"last pixel of Top", 0, 319, 159, 0},
        {"last column of Left", 0, 169, 160, 1},
        {"first pixel of Left", 0, 20, 160, 1},
        {"first pixel of Right", 0, 320, 160, 3},
        {"last pixel of Right", 0, 469, 219, 3},
        {"first pixel of Bottom", 0, 170, 220, 2},
        {"last pixel of Bottom", 0, 319, 279, 2},
        {"right edge of Left, bottom edge of Top", 0, 170, 160, -1},
        {"gap between the boxes", 0, 245, 190, -1},
        {"right edge of Right", 0, 470, 160, -1},
        {"bottom edge of Bottom", 0, 170, 280, -1},
        {"question box", 0, 200, 40, -1},
        {"remaining-count box", 0, 400, 110, -1},
        {"far outside", 0, INT_MIN, INT_MAX, -1},
        {"up arrow", Up, 0, 0, 0},
        {"left arrow", Left, 0, 0, 1},
        {"down arrow", Down, 0, 0, 2},
        {"right arrow", Right, 0, 0, 3},
        {"a key ignores the point", KeyA, 200, 120, -1},
        {"an arrow ignores the point", Down, 200, 120, 2},
        {"space", Space, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        PutInQuiz(g.state);
        // The answer only in the box the case expects, so a correct verdict names the box.
        g.state.question.choices = {0, 0, 0, 0};
        // Where nothing should be chosen, the answer still goes into slot 0 so that the question
        // stays answerable; the log must then remain empty.
        g.state.question.choices[c.slot < 0 ? 0 : c.slot] = 6;
        const CurrentQuestion before = g.state.question;
        HandleChoice(g.state, g.host, g.canvas, c.key, c.x, c.y);
        if (c.slot < 0) {
            EXPECT_TRUE(g.host.log.empty());
            EXPECT_EQ(g.state.wrong, 2);
            EXPECT_EQ(g.state.remaining, 5);
            EXPECT_EQ(g.state.question, before);
        } else {
            ASSERT_FALSE(g.host.log.empty());
            // Only the first line is compared, since the pause and the next question's draws
            // follow it.
            EXPECT_EQ(g.host.log[0], "Verdict o wrong=2 remaining=4");
        }
    }
}

TEST(HandleChoice, WrongChoiceRepeatsTheQuestion)
{
    Game g;
    PutInQuiz(g.state);
    const CurrentQuestion before = g.state.question;
    // One wrong key and one wrong click, the point lying in Bottom. Both must show the same
    // question again without drawing a number.
    g.Key(Left);
    g.Click(200, 250);
    EXPECT_EQ(g.host.log, (Log{"Verdict x wrong=3 remaining=5", "Sleep 300", "Quiz wrong=3 remaining=5",
                               "Verdict x wrong=4 remaining=5", "Sleep 300", "Quiz wrong=4 remaining=5"}));
    EXPECT_EQ(g.state.question, before);
    EXPECT_EQ(g.state.phase, GamePhase::Quiz);
}

TEST(HandleChoice, CorrectChoiceGeneratesAfterThePause)
{
    Game g;
    PutInQuiz(g.state);
    g.Key(Up);
    ASSERT_GE(g.host.log.size(), 8u);
    EXPECT_EQ(g.host.log[0], "Verdict o wrong=2 remaining=4");
    EXPECT_EQ(g.host.log[1], "Sleep 300");
    EXPECT_EQ(g.host.log.back(), "Quiz wrong=2 remaining=4");
    // Everything between the pause and the new question must be a draw. Writing i + 1 < size()
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 2; i + 1 < g.host.log.size(); ++i) {
        EXPECT_EQ(g.host.log[i], "Rand");
    }
    EXPECT_EQ(g.state.question.answer, 7);  // sequential: the next element
}

TEST(HandleChoice, CompletingChoiceShowsTheResult)
{
    Game g;
    PutInQuiz(g.state, 0, 0);
    // The one scripted number feeds the single Rand in the log below. It fixes the random part of
    // the rate, so the rate can be compared exactly.
    g.host.scripted = {16384};
    g.host.scriptedOnly = true;
    g.Click(170, 100);
    // With 0 remaining, a right answer takes the count to -1, which leads to the result instead of
    // another question. The one draw belongs to the rate.
    EXPECT_EQ(g.host.log, (Log{"Verdict o wrong=0 remaining=-1", "Sleep 300", "Rand", "Result wrong=0"}));
    EXPECT_EQ(g.state.phase, GamePhase::Result);
    EXPECT_EQ(g.state.remaining, -1);
    EXPECT_EQ(g.state.rate, 34.35);

    // Repaints show the same result and draw nothing.
    g.ClearLog();
    // The rate is worked out once, by the completing choice. If painting drew a new random part,
    // the figure would change whenever the window was repainted.
    g.Paint();
    g.Paint();
    EXPECT_EQ(g.host.log, (Log{"Result wrong=0", "Result wrong=0"}));
    EXPECT_EQ(g.state.rate, 34.35);
}

TEST(HandleChoice, WrongCountStopsAtItsCeiling)
{
    Game g;
    // One below the limit: the first wrong key reaches INT_MAX and the second must leave it there,
    // since another increment would overflow a signed int.
    PutInQuiz(g.state, 0, INT_MAX - 1);
    g.Key(Down);
    g.Key(Down);
    EXPECT_EQ(g.state.wrong, INT_MAX);
    g.Key(Up);
    EXPECT_EQ(g.state.phase, GamePhase::Result);
    EXPECT_EQ(g.state.wrong, INT_MAX);
    EXPECT_EQ(g.state.rate, 0.3);  // a negative sum: 1.0 scaled by 30 ÷ 100
}

TEST(PaintPhase, TitleReseedsFromTheClockSetupDoesNot)
{
    Game g;
    g.host.clock = 777;
    g.Paint();
    // Taken before the direct srand below, so it can only follow from the seed the title paint
    // set.
    const int first = g.host.Rand();
    platform::srand(777);
    EXPECT_EQ(first, platform::rand());
    // The largest clock value must be logged as 4294967295, not as -1.
    g.host.clock = 0xFFFFFFFFu;
    g.Paint();
    EXPECT_EQ(g.host.Painted(), (Log{"Srand 777", "Title", "Srand 4294967295", "Title"}));

    // Paints while the dialog is open show the title without seeding; a Go to title then
    // leaves the phase Title only until the dialog closes.
    g.ClearLog();
    g.host.clock = 5;
    GamePhase duringDialog{};
    // Runs while the dialog is open, in phase 1. Its paint adds a Title line without Srand; its
    // move to the title then repaints with one. When the dialog closes, the game starts
    // regardless.
    g.host.dialog = [&](GameHost::DialogValues&) {
        g.Paint();
        g.Title();
        duringDialog = g.state.phase;
    };
    g.Key(Space);
    EXPECT_EQ(duringDialog, GamePhase::Title);
    EXPECT_EQ(g.state.phase, GamePhase::Quiz);
    EXPECT_EQ(g.host.Painted(),
              (Log{"Dialog phase=1", "Title", "Repaint", "Srand 5", "Title", Fill, "Quiz wrong=0 remaining=29"}));
}

// Plays a sequential game of seven questions over elements 5 to 7, then checks that later games
// start afresh.
TEST(Game, SequentialGameEndToEnd)
{
    Game g;
    g.Paint();
    g.DialogReturns(5, 7, 7, 0);
    g.Key(Space);
    g.AnswerRight();
    g.AnswerWrong();
    // One of the seven questions is already answered, so six right answers finish the game.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(g.state.phase, GamePhase::Quiz);
        g.AnswerRight();
    }
    // Each question paint adds an entry. The second 6 is the repeat after the wrong answer, and
    // after 7 the sequence wraps to 5, giving eight entries for seven questions.
    EXPECT_EQ(g.host.askedNumbers, (std::vector<int>{5, 6, 6, 7, 5, 6, 7, 5}));
    ASSERT_EQ(g.state.phase, GamePhase::Result);
    EXPECT_EQ(g.state.wrong, 1);
    // base 13 − 3 = 10; the random term is below 5; 7 questions scale by 0.07.
    EXPECT_GE(g.state.rate, 0.7);
    EXPECT_LT(g.state.rate, 1.05);
    const double rate = g.state.rate;
    const int draws = g.host.draws;
    g.Paint();
    EXPECT_EQ(g.host.draws, draws);
    EXPECT_EQ(g.state.rate, rate);

    // Any key leaves the result; the next game starts over at element number 5, and so does
    // the one after an abandoned game.
    g.host.dialog = nullptr;
    g.Key(KeyA);
    EXPECT_EQ(g.state.phase, GamePhase::Title);
    // Starts a new list, because the first game's eight numbers are still in it.
    g.host.askedNumbers.clear();
    g.Click(0, 0);
    g.AnswerRight();
    g.AnswerWrong();
    // Leaves the game in the middle of element 6. The next one must begin at 5 again, with no
    // wrong answers carried over.
    g.Title();
    g.Key(Space);
    EXPECT_EQ(g.host.askedNumbers, (std::vector<int>{5, 6, 6, 5}));
    EXPECT_EQ(g.state.wrong, 0);
    EXPECT_EQ(g.state.remaining, 6);
}

TEST(Game, OneQuestionGame)
{
    Game g;
    // The count of 0 is raised to 1, so the first question is also the last and 0 remain while it
    // is shown.
    g.DialogReturns(1, 103, 0, 1);
    g.Key(Space);
    EXPECT_EQ(g.state.remaining, 0);
    EXPECT_EQ(g.host.Painted().back(), "Quiz wrong=0 remaining=0");
    g.AnswerRight();
    EXPECT_EQ(g.state.phase, GamePhase::Result);
    EXPECT_EQ(g.state.remaining, -1);
}

TEST(RandomSource, TheRuntimeSequence)
{
    GameState state;
    RecordingHost host(state);
    host.Srand(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(host.Rand());
    // The Windows C runtime's rand gives these values after srand(1). Another generator would
    // change the questions that follow from a given seed.
    EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

// The questions of a random game follow from the seed of the last title paint.
TEST(RandomSource, OneSeedGivesTheSameQuestions)
{
    // Plays a whole random game with right answers only and returns what was asked as a flat list:
    // the answer and four choices of each question, then the rate.
    auto play = [](std::uint32_t clock) {
        Game g;
        g.host.clock = clock;
        // The title paint seeds the generator from the clock, so it must come before the game
        // starts.
        g.Paint();
        g.DialogReturns(1, 103, 30, 1);
        g.Key(Space);
        std::vector<int> questions;
        while (g.state.phase == GamePhase::Quiz) {
            questions.push_back(g.state.question.answer);
            for (std::int8_t c : g.state.question.choices)
                questions.push_back(c);
            g.AnswerRight();
        }
        // Kept to six decimals as a whole number, so that one vector comparison covers the rate
        // too.
        questions.push_back(static_cast<int>(g.state.rate * 1e6));
        return questions;
    };
    const std::vector<int> first = play(1);
    // Thirty questions of five values, plus the rate. In the first question the 19 drawn for Left
    // is missing from the choices because the answer, index 0, takes its place.
    ASSERT_EQ(first.size(), 30u * 5 + 1);
    // Seed 1: 41 gives index 0; 18467, 6334, 26500, 19169 give 58, 19, 83, 60; 15724 puts
    // the answer in Left.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 5), (std::vector<int>{0, 58, 0, 83, 60}));
    // The first game has moved the generator on, so equal lists show that the title paint really
    // restarts it.
    EXPECT_EQ(play(1), first);
    EXPECT_NE(play(2), first);
}

}  // namespace
