#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "app/AboutDlg.h"
#include "app/TovikApp.h"
#include "app/TovikGame.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/WndPeer.h"
#include "res/ResourceIds.h"
#include "tests/support/GameStatePrinter.h"

namespace {

// The program as it starts, driven through its window.
class AboutBoxInTheApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFontSubstitutions();
        TheGameState() = GameState{};
        ASSERT_TRUE(theApp.InitInstance());
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        window = dynamic_cast<QMainWindow*>(PeerWidget(frame));
        view = PeerWidget(frame->GetActiveView());
        ASSERT_TRUE(window && view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        theApp.ExitInstance();
        QApplication::processEvents();
    }

    // Space on the title screen; in the dialog, a count typed and START!! pressed, then Esc
    // (a count below 10 gets through only that way).
    void StartGame(const QString& count)
    {
        WhileModal([&] { QTest::keyClick(view, Qt::Key_Space); },
                   [&](TemplateDialog& d) {
                       MessageBoxWatcher messages;
                       TypeInto(d, IDC_QUESTION_COUNT, count);
                       QTest::mouseClick(Button(d, IDOK), Qt::LeftButton);
                       if (d.isVisible())
                           PressKey(d, Qt::Key_Escape);
                   });
        ASSERT_EQ(TheGameState().phase, GamePhase::Quiz);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void Enter(GamePhase phase)
    {
        if (phase == GamePhase::Title)
            return;
        StartGame(phase == GamePhase::Result ? "1" : "20");
        const GameState& s = TheGameState();
        if (phase == GamePhase::Quiz) {
            // One wrong answer first, so that the counters are not the fresh ones.
            const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
            for (int slot = 0; slot < 4; ++slot)
                if (s.question.choices[std::size_t(slot)] != s.question.answer) {
                    QTest::keyClick(view, arrows[slot]);
                    break;
                }
            ASSERT_EQ(s.wrong, 1);
            return;
        }
        const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
        for (int slot = 0; slot < 4; ++slot)
            if (s.question.choices[std::size_t(slot)] == s.question.answer) {
                QTest::keyClick(view, arrows[slot]);
                break;
            }
        ASSERT_EQ(s.phase, GamePhase::Result);
    }

    QAction* AboutItem() const
    {
        for (QAction* action : window->menuBar()->findChildren<QAction*>())
            if (action->text() == "&About \"Tovik\"...")
                return action;
        return nullptr;
    }

    QAction* Accelerator(UINT command) const
    {
        for (QAction* action : window->actions())
            if (action->data().toUInt() == command)
                return action;
        return nullptr;
    }

    QMainWindow* window = nullptr;
    QWidget* view = nullptr;
};

}  // namespace

TEST(CAboutDlg, UsesTemplate100AndReportsTheBaseRuntimeClass)
{
    CAboutDlg dlg;
    EXPECT_EQ(dlg.GetTemplateId(), IDD_ABOUT_BOX);
    EXPECT_EQ(dlg.GetRuntimeClass(), &CDialog::runtimeClass);
    EXPECT_EQ(CDialog::runtimeClass.m_pBaseClass, &CWnd::runtimeClass);
}

// Enter, Esc, OK and the close box from the Help menu, in every phase a player can open it in.
// (The offscreen platform has no window menu; its Close is the close box's request.)
TEST_F(AboutBoxInTheApp, EveryWayOfClosingLeavesTheGameAsItWas)
{
    const std::pair<const char*, std::function<void(TemplateDialog&)>> ways[] = {
        {"Enter", [](TemplateDialog& d) { PressKey(d, Qt::Key_Return); }},
        {"Esc", [](TemplateDialog& d) { PressKey(d, Qt::Key_Escape); }},
        {"OK", [](TemplateDialog& d) { QTest::mouseClick(Button(d, IDOK), Qt::LeftButton); }},
        {"close box", [](TemplateDialog& d) { d.windowHandle()->close(); }},
    };
    for (GamePhase phase : {GamePhase::Title, GamePhase::Quiz, GamePhase::Result}) {
        TheGameState() = GameState{};
        Enter(phase);
        ASSERT_EQ(TheGameState().phase, phase);
        const GameState before = TheGameState();
        for (const auto& [name, close] : ways) {
            SCOPED_TRACE(testing::Message() << "phase " << int(phase) << ", " << name);
            QAction* about = AboutItem();
            ASSERT_NE(about, nullptr);
            bool shown = false;
            WhileModal([&] { about->trigger(); },
                       [&](TemplateDialog& d) {
                           shown = true;
                           EXPECT_EQ(d.windowTitle(), "Tovikのﾊﾞｰｼﾞｮﾝ情報");
                           EXPECT_EQ(d.parentWidget(), window) << "owned by the main window";
                           EXPECT_EQ(QApplication::focusWidget(), Button(d, IDOK)) << "OK is the only tab stop";
                           // The main window takes no key, click or accelerator meanwhile.
                           QTest::keyClick(window->windowHandle(), Qt::Key_Space);
                           QTest::keyClick(window->windowHandle(), Qt::Key_Up);
                           QTest::keyClick(window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
                           QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                             view->mapTo(window, QPoint(245, 130)));  // the top choice box
                           close(d);
                       });
            EXPECT_TRUE(shown);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(TheGameState(), before);
            // With no window manager to hand it back, the frame is active again and takes its
            // accelerators (F6, which changes nothing in the game).
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QSignalSpy nextPane(Accelerator(ID_NEXT_PANE), &QAction::triggered);
            QTest::keyClick(window->windowHandle(), Qt::Key_F6);
            EXPECT_EQ(nextPane.count(), 1);
            EXPECT_EQ(TheGameState(), before);
        }
    }
}
