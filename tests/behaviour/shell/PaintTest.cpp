#include <string>

#include "game/GameController.h"
#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/probe/Backend.h"

using namespace probe;

TEST_F(ShellTest, FirstShowPaintsTheTitleScreen) { EXPECT_EQ(shell.Shown(), TitleScreen()); }

TEST_F(ShellTest, GoToTitleInEveryPhasePaintsTheTitleAtOnce)
{
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        Blacken();
        ASSERT_NE(shell.Shown(), TitleScreen());
        shell.Choose(IDM_GO_TO_TITLE);  // no event handled before looking
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(shell.Shown(), TitleScreen());
    }
}

// Whatever part of the view the window system asks for, the paint routine redraws all of it.
TEST_F(ShellTest, APaintRequestForPartOfTheViewRedrawsAll)
{
    StartQuiz();
    const Picture quiz = QuizScreen(State());
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"a corner of the view", [&] { shell.InvalidateViewPart(CRect(0, 0, 10, 10)); }},
        {"the frame uncovered over a corner of the view", [&] { shell.ExposeOverView(CRect(0, 0, 20, 20)); }},
        {"the frame uncovered in a strip across the view", [&] { shell.ExposeOverView(CRect(0, 80, 500, 90)); }},
        {"restore after minimize",
         [&] {
             shell.Minimize();
             EXPECT_TRUE(shell.Minimized());
             shell.Restore();
         }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        Blacken();
        ASSERT_NE(shell.Shown(), quiz);
        const int paints = shell.Paints();
        request();
        EXPECT_TRUE(WaitFor([&] { return shell.Paints() > paints && shell.Shown() == quiz; }));
        EXPECT_EQ(shell.Shown(), quiz);
        EXPECT_EQ(State().phase, GamePhase::Quiz);
        EXPECT_TRUE(shell.WaitForViewFocus());
    }
}

TEST_F(ShellTest, PresentingIsNotAPaint)
{
    // A paint in Title reseeds the random source: putting drawing on the screen must not.
    TheGameHost().Srand(12345);
    const int expected = TheGameHost().Rand();
    TheGameHost().Srand(12345);
    Blacken();
    GdiFlush();
    HandlePending();
    EXPECT_EQ(TheGameHost().Rand(), expected);
}

// Only the window system's paint requests, RepaintNow and the presentation of what was drawn run
// a paint: the focus coming and going and a Tab handed on to default processing ask for none
// (in Title each run of the paint routine reseeds the random source).
TEST_F(ShellTest, FocusChangesAndTabRunNoPaintRoutine)
{
    const std::pair<const char*, std::function<void()>> events[] = {
        {"focus out of the view and back",
         [&] {
             ASSERT_TRUE(shell.TakeFocusFromView());
             ASSERT_TRUE(shell.GiveFocusToView());
         }},
        {"frame deactivated and activated",
         [&] {
             ASSERT_TRUE(shell.ActivateAnotherWindow());
             ASSERT_TRUE(shell.ActivateFrame());
         }},
        {"Tab", [&] { shell.PressKey(Key::Tab); }},
        {"Shift+Tab", [&] { shell.PressKey(Key::Tab, Modifier::Shift); }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        const int before = shell.Paints();
        event();
        HandlePending();
        EXPECT_EQ(shell.Paints(), before);
        // The page leaves Tab to the browser, which takes the focus out of the game where the
        // page has somewhere else to go (tests/web): it is given back here.
        if (backend == Backend::Web && std::string(name).find("Tab") != std::string::npos) {
            ASSERT_TRUE(shell.GiveFocusToView());
            HandlePending();
            EXPECT_EQ(shell.Paints(), before);
        }
        EXPECT_TRUE(shell.ViewHasFocus());
        EXPECT_EQ(State().phase, GamePhase::Title);
    }
    EXPECT_EQ(shell.Shown(), TitleScreen());
    const int before = shell.Paints();
    shell.InvalidateViewPart(CRect(0, 0, 500, 400));  // a paint asked for is counted
    EXPECT_TRUE(WaitFor([&] { return shell.Paints() > before; }));
}
