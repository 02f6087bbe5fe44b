#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/app/PauseObserver.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtWait.h"

#include "app/TovikApp.h"
#include "app/TovikGame.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/WndPeer.h"
#include "render/Screens.h"
#include "tests/support/GameStatePrinter.h"

// The real application started as the program starts it, with an empty command line.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        TheGameState() = GameState{};
        ASSERT_TRUE(theApp.InitInstance());
        frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        window = dynamic_cast<QMainWindow*>(PeerWidget(frame));
        ASSERT_NE(window, nullptr);
        view = PeerWidget(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
    }

    void TearDown() override
    {
        SetPauseObserver({});
        theApp.ExitInstance();
        QApplication::processEvents();
    }

    GameState& State() { return TheGameState(); }

    // What is on the screen in the view's area now, from the window system's copy of the window.
    QImage Presented() const
    {
        const QPoint origin = view->mapTo(window, QPoint(0, 0));
        const QImage all = window->screen()->grabWindow(window->winId()).toImage();
        return all.copy(QRect(origin, view->size())).convertToFormat(QImage::Format_RGB32);
    }

    // What `paint` draws on a canvas of the view's size.
    QImage Rendered(const std::function<void(CDC&)>& paint) const
    {
        QImage image(view->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        std::unique_ptr<CDC> dc(NewCanvasOnImage(image));
        paint(*dc);
        return image;
    }
    QImage TitleScreen() const
    {
        return Rendered([](CDC& dc) { PaintTitleScreen(dc); });
    }
    QImage QuizScreen(const GameState& state) const
    {
        return Rendered([&](CDC& dc) { PaintQuizScreen(dc, state); });
    }

    // A real game from the title screen: space, the settings dialog cancelled at once.
    void StartQuiz(int questionCount = 30)
    {
        State().settings.count = questionCount;
        ModalCloser closer;
        QTest::keyClick(view, Qt::Key_Space);
        ASSERT_EQ(State().phase, GamePhase::Quiz);
        // The frame is active again once the dialog's end has been processed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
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
            QTest::keyClick(view, CorrectArrow());
            ASSERT_EQ(State().phase, GamePhase::Result);
            break;
        }
    }

    Qt::Key CorrectArrow() const
    {
        const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
        const GameState& s = TheGameState();
        for (int slot = 0; slot < 4; ++slot)
            if (s.question.choices[slot] == s.question.answer)
                return arrows[slot];
        ADD_FAILURE() << "no choice holds the answer";
        return Qt::Key_Up;
    }
    Qt::Key WrongArrow() const
    {
        const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
        const GameState& s = TheGameState();
        for (int slot = 0; slot < 4; ++slot)
            if (s.question.choices[slot] != s.question.answer)
                return arrows[slot];
        return Qt::Key_Up;
    }

    QAction* ActionFor(UINT command, bool inMenu) const
    {
        const QList<QAction*> actions = inMenu ? window->menuBar()->findChildren<QAction*>() : window->actions();
        for (QAction* action : actions)
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        return nullptr;
    }

    CFrameWnd* frame = nullptr;
    QMainWindow* window = nullptr;
    QWidget* view = nullptr;
};
