#pragma once

#include <gtest/gtest.h>

#include "app/TovikGame.h"
#include "game/GameState.h"
#include "platform/DeviceContext.h"
#include "render/Primitives.h"
#include "render/Screens.h"
#include "tests/behaviour/shell/PauseObserver.h"
#include "tests/probe/Events.h"
#include "tests/probe/Modal.h"
#include "tests/probe/Shell.h"
#include "tests/support/GameStatePrinter.h"

// The real application started as the program starts it, with an empty command line.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheGameState() = GameState{};
        ASSERT_TRUE(shell.Start());
    }

    void TearDown() override
    {
        SetPauseObserver({});
        if (!shell.FrameGone())
            shell.Stop();
    }

    GameState& State() { return TheGameState(); }

    probe::Picture TitleScreen() const
    {
        return shell.Drawn([](CDC& dc) { PaintTitleScreen(dc); });
    }
    probe::Picture QuizScreen(const GameState& state) const
    {
        return shell.Drawn([&](CDC& dc) { PaintQuizScreen(dc, state); });
    }

    // Draws over the whole view as the game would, so that a stale screen is easy to tell.
    void Blacken()
    {
        CView* view = shell.View();
        CDC* dc = view->GetDC();
        FillBox(*dc, RGB(0, 0, 0), CRect(-5, -5, 600, 600));
        view->ReleaseDC(dc);
    }

    // A real game from the title screen: space, the settings dialog cancelled at once.
    void StartQuiz(int questionCount = 30)
    {
        State().settings.count = questionCount;
        probe::ModalCloser closer;
        shell.PressKey(probe::Key::Space);
        ASSERT_EQ(closer.Dialogs(), 1);
        ASSERT_EQ(State().phase, GamePhase::Quiz);
        ASSERT_TRUE(shell.WaitForViewFocus());  // back from the dialog
    }

    // Puts a fresh game in `phase` as the player would get there (Setup as while the dialog is open).
    void EnterPhase(GamePhase phase)
    {
        State() = GameState{};
        switch (phase) {
        case GamePhase::Title:
            break;
        case GamePhase::Setup:
            State().phase = GamePhase::Setup;
            break;
        case GamePhase::Quiz:
            StartQuiz();
            break;
        case GamePhase::Result:
            StartQuiz(1);
            shell.PressKey(CorrectArrow());
            ASSERT_EQ(State().phase, GamePhase::Result);
            break;
        }
    }

    UINT Arrow(bool correct)
    {
        const UINT arrows[] = {probe::Key::Up, probe::Key::Left, probe::Key::Down, probe::Key::Right};
        for (int slot = 0; slot < 4; ++slot)
            if ((State().question.choices[slot] == State().question.answer) == correct)
                return arrows[slot];
        ADD_FAILURE() << "no such choice";
        return probe::Key::Up;
    }
    UINT CorrectArrow() { return Arrow(true); }
    UINT WrongArrow() { return Arrow(false); }

    probe::Shell shell;
};
