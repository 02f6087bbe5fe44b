#include <optional>

#include "app/ScreenDescription.h"
#include "game/GameController.h"
#include "tests/behaviour/shell/ShellTest.h"

using namespace probe;

TEST_F(ShellTest, TheVerdictIsOnTheScreenWhenThePauseBegins)
{
    StartQuiz();
    const GameState before = State();
    const Picture expected = shell.Drawn([&](CDC& dc) {
        PaintQuizScreen(dc, before);
        PaintVerdict(dc, true);
    });
    int pauses = 0;
    SetPauseObserver([&] {
        ++pauses;
        EXPECT_EQ(shell.Shown(), expected);
    });
    RealPause pause;
    shell.PressKey(CorrectArrow());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(pause.asked, std::vector<std::uint32_t>{300});
    EXPECT_EQ(shell.Shown(), QuizScreen(State()));
}

// While the verdict shows, a screen reader reads the question it judges with the count drawn
// beside it: a right answer has already lowered the game's count, to -1 on the last question. The
// mark is an item for its pause only: the screen after it, as drawn, lists no verdict.
TEST_F(ShellTest, TheVerdictIsDescribedOverTheQuestionItJudgesForItsPauseOnly)
{
    struct Case {
        const char* shows;
        int questions;
        int rightBefore;  // answers given right before the one judged
        bool right;
        const char* count;  // as drawn while the mark shows
        std::size_t itemsAfter;  // of the screen after the pause
    };
    const Case cases[] = {
        {"a right answer mid-game, then the next question", 30, 5, true, "残り024問", 6},
        {"a right answer to the last question, then the result", 10, 9, true, "残り000問", 4},
        {"a wrong answer, then the same question", 30, 5, false, "残り024問", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        State() = GameState{};
        GoToTitle(TheGameState(), TheGameHost());
        StartQuiz(c.questions);
        for (int i = 0; i < c.rightBefore; ++i)
            shell.PressKey(CorrectArrow());
        const GameState judged = State();
        std::optional<AccessibleScreen> described;
        SetPauseObserver([&] { described = shell.View()->AccessibleDescription(); });
        shell.PressKey(Arrow(c.right));
        SetPauseObserver({});
        ASSERT_TRUE(described);
        EXPECT_EQ(described->items.at(1).name, c.count);
        EXPECT_EQ(*described, DescribeScreen(judged, c.right));
        const AccessibleScreen after = shell.View()->AccessibleDescription();
        EXPECT_EQ(after, DescribeScreen(State()));
        EXPECT_EQ(after.items.size(), c.itemsAfter);
        for (const AccessibleItem& item : after.items)
            EXPECT_TRUE(item.name != "○" && item.name != "×") << item.name;
    }
}

// Keys that come during the pause wait for it to end and are then handled in the phase of that
// moment.
TEST_F(ShellTest, InputDuringThePauseIsHandledAfterItInThePhaseThenCurrent)
{
    StartQuiz();
    SetPauseObserver([&] {
        // The next question's right answer is unknown yet: press every arrow.
        for (UINT key : {Key::Up, Key::Left, Key::Down, Key::Right})
            shell.PostKeyDown(key);
    });
    const int remaining = State().remaining;
    {
        RealPause pause;  // the arrows come while the thread really waits; theirs are of no length
        shell.PressKey(CorrectArrow());
    }
    SetPauseObserver({});
    EXPECT_EQ(State().remaining, remaining - 1);  // nothing from the queue yet
    EXPECT_EQ(State().wrong, 0);
    HandlePending();
    // The four arrows were judged against the next question, one after another: if the right one
    // came first the rest met the question after it.
    EXPECT_LE(State().remaining, remaining - 2);
    EXPECT_EQ(State().wrong + (remaining - 1 - State().remaining), 4);

    // The key pressed while the verdict of the last answer shows leaves the result screen.
    State() = GameState{};
    GoToTitle(TheGameState(), TheGameHost());
    StartQuiz(1);
    SetPauseObserver([&] {
        EXPECT_EQ(State().phase, GamePhase::Quiz);
        shell.PostKeyDown('A');
    });
    {
        RealPause pause;
        shell.PressKey(CorrectArrow());
    }
    EXPECT_EQ(State().phase, GamePhase::Result);
    HandlePending();
    EXPECT_EQ(State().phase, GamePhase::Title);
    EXPECT_EQ(shell.Shown(), TitleScreen());
}

// The frame minimised while the verdict shows (a press of its minimize box, which the window
// system may hand on only after the pause) is minimised once the next question is drawn, and
// restoring it brings the game back where it was.
TEST_F(ShellTest, AFrameMinimisedDuringThePauseIsRestoredAndTheGameGoesOn)
{
    StartQuiz();
    const int remaining = State().remaining;
    SetPauseObserver([&] { shell.Minimize(); });
    shell.PressKey(CorrectArrow());
    SetPauseObserver({});
    HandlePending();
    EXPECT_TRUE(shell.Minimized());
    ASSERT_EQ(State().remaining, remaining - 1);

    shell.Restore();
    EXPECT_TRUE(WaitFor([&] { return !shell.Minimized() && shell.Shown() == QuizScreen(State()); }));
    ASSERT_TRUE(shell.WaitForViewFocus());
    shell.PressKey(CorrectArrow());
    EXPECT_EQ(State().remaining, remaining - 2);
    EXPECT_EQ(shell.Shown(), QuizScreen(State()));
}
