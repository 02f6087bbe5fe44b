#include "ShellFixture.h"
#include "game/GameController.h"
#include "render/Primitives.h"
#include "res/ResourceIds.h"

namespace {
// Draws over the whole view as the game would, so that a stale screen is easy to tell.
void Blacken(CView* view)
{
    CDC* dc = view->GetDC();
    FillBox(*dc, RGB(0, 0, 0), CRect(-5, -5, 600, 600));
    view->ReleaseDC(dc);
}
}  // namespace

TEST_F(ShellTest, FirstShowPaintsTheTitleScreen) { EXPECT_EQ(Presented(), TitleScreen()); }

// Before the view's first paint the window shows the frame's client area as the frame erases it:
// white, as the view's own background, and not whatever was on the screen there.
TEST_F(ShellTest, TheFrameErasesItsClientAreaWhite)
{
    RECT client{};
    GetClientRect(frame, &client);
    const Pixels erased = Draw(client.right, client.bottom, [&](HDC dc) {
        PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
        EXPECT_NE(SendMessageW(frame, WM_ERASEBKGND, WPARAM(dc), 0), 0);
    });
    EXPECT_EQ(erased, Draw(client.right, client.bottom, [](HDC) {}));
}

TEST_F(ShellTest, GoToTitleInEveryPhasePaintsTheTitleAtOnce)
{
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        Blacken(cview);
        ASSERT_NE(Presented(), TitleScreen());
        // As the menu sends it, and no message handled before looking.
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(IDM_GO_TO_TITLE, 0), 0);
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_EQ(Presented(), TitleScreen());
    }
}

// Whatever part of the view the window system asks for, the paint routine redraws all of it.
TEST_F(ShellTest, APaintRequestForPartOfTheViewRedrawsAll)
{
    StartQuiz();
    const Pixels quiz = QuizScreen(State());
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"a corner of the view",
         [&] {
             const RECT corner{0, 0, 20, 20};
             InvalidateRect(view, &corner, FALSE);
         }},
        {"a strip of the frame over the view",
         [&] {
             RECT strip{0, 100, 500, 110};
             RedrawWindow(frame, &strip, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
         }},
        {"restore after minimize",
         [&] {
             ShowWindow(frame, SW_MINIMIZE);
             Pump(100);
             EXPECT_TRUE(IsIconic(frame));
             ShowWindow(frame, SW_RESTORE);
         }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        Blacken(cview);
        ASSERT_NE(Presented(), quiz);
        const std::size_t paints = viewRecorder.Of(WM_PAINT).size();
        request();
        Pump(200);
        EXPECT_GT(viewRecorder.Of(WM_PAINT).size(), paints);
        EXPECT_EQ(Presented(), quiz);
        EXPECT_EQ(State().phase, GamePhase::Quiz);
        EXPECT_EQ(GetFocus(), view);
    }
}

TEST_F(ShellTest, TheVerdictIsOnTheScreenWhenThePauseBegins)
{
    StartQuiz();
    const GameState before = State();
    const Pixels expected = Rendered([&](CDC& dc) {
        PaintQuizScreen(dc, before);
        PaintVerdict(dc, true);
    });
    int pauses = 0;
    SetPauseObserver([&] {
        ++pauses;
        EXPECT_EQ(Presented(), expected);
    });
    PressKey(CorrectArrow());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Presented(), QuizScreen(State()));
}

// Keys that come during the pause wait in the queue and are then handled in the phase of that
// moment: the key pressed while the last answer's verdict shows leaves the result screen.
TEST_F(ShellTest, InputDuringThePauseIsHandledAfterIt)
{
    StartQuiz(1);
    SetPauseObserver([&] {
        EXPECT_EQ(State().phase, GamePhase::Quiz);
        PostMessageW(view, WM_KEYDOWN, 'A', 1);
    });
    const UINT arrow = CorrectArrow();
    PostMessageW(view, WM_KEYDOWN, arrow, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, view, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    DispatchLoopMessage(msg);  // the arrow alone
    EXPECT_EQ(State().phase, GamePhase::Result);
    Pump();
    EXPECT_EQ(State().phase, GamePhase::Title);
    EXPECT_EQ(Presented(), TitleScreen());
}

// Focus coming and going asks for no paint (in Title each run of the routine reseeds the
// random source).
TEST_F(ShellTest, FocusChangesRunNoPaintRoutine)
{
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 700, 50, 100, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const std::size_t before = viewRecorder.Of(WM_PAINT).size();
    SetActiveWindow(other);
    Pump(50);
    EXPECT_NE(GetFocus(), view);
    SetActiveWindow(frame);
    Pump(50);
    EXPECT_EQ(GetFocus(), view);
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), view);
    EXPECT_EQ(viewRecorder.Of(WM_PAINT).size(), before);
    DestroyWindow(other);
}
