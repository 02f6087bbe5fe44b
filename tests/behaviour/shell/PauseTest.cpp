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
