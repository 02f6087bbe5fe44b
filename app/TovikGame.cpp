#include "app/TovikGame.h"

#include <optional>

#include "app/ScreenDescription.h"
#include "app/StartSettingsDlg.h"
#include "app/TovikView.h"
#include "platform/FrameWnd.h"
#include "platform/Runtime.h"
#include "platform/Wnd.h"
#include "render/Primitives.h"
#include "render/ScreenRects.h"
#include "render/Screens.h"

namespace {
GameState gameState;

class TovikHost final : public GameHost {
public:
    // Each screen, once drawn, is described to assistive technology from the state it was drawn from.
    void PaintTitleScreen(Canvas& canvas) override
    {
        ::PaintTitleScreen(canvas);
        Describe(gameState);
    }
    void PaintQuizScreen(Canvas& canvas, const GameState& state) override
    {
        ::PaintQuizScreen(canvas, state);
        m_quizDrawn = state;
        Describe(state);
    }
    // The mark goes over the question it judges, as drawn: a right answer's count has already
    // dropped in the game state, to -1 after the last question.
    void PaintVerdict(Canvas& canvas, bool correct) override
    {
        ::PaintVerdict(canvas, correct);
        Describe(m_quizDrawn, correct);
    }
    void PaintResultScreen(Canvas& canvas, const GameState& state) override
    {
        ::PaintResultScreen(canvas, state);
        Describe(state);
    }
    void FillBox(Canvas& canvas, std::uint32_t colour, LayoutRect rect) override
    {
        ::FillBox(canvas, colour, ToCRect(rect));
    }

    void RunStartSettingsDialog(DialogValues& values) override
    {
        CStartSettingsDlg dlg;
        dlg.m_nFromNumber = values.fromNumber;
        dlg.m_nToNumber = values.toNumber;
        dlg.m_nQuestionCount = values.questionCount;
        dlg.m_nOrder = values.order;
        dlg.DoModal();
        // Copied back without looking at DoModal's result, so closing the dialog by any button
        // still hands over the members, and StartGame goes on to begin a game.
        values.fromNumber = dlg.m_nFromNumber;
        values.toNumber = dlg.m_nToNumber;
        values.questionCount = dlg.m_nQuestionCount;
        values.order = dlg.m_nOrder;
    }

    void Sleep(std::uint32_t milliseconds) override
    {
        // The verdict must be on the screen while the thread blocks.
        GdiFlush();
        platform::Sleep(milliseconds);
    }

    void RepaintNow() override
    {
        if (CTovikView* view = ActiveView())
            view->RepaintNow();
    }

    int Rand() override { return platform::rand(); }
    void Srand(std::uint32_t seed) override { platform::srand(seed); }
    std::uint32_t Time() override { return platform::time(); }

private:
    static CTovikView* ActiveView()
    {
        // Yields null if there is no main frame or its active view is of another class; RepaintNow
        // and Describe then do nothing.
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        return frame ? dynamic_cast<CTovikView*>(frame->GetActiveView()) : nullptr;
    }

    static void Describe(const GameState& state, std::optional<bool> verdict = std::nullopt)
    {
        if (CTovikView* view = ActiveView())
            view->SetAccessibleScreen(DescribeScreen(state, verdict));
    }

    GameState m_quizDrawn;  // what the last quiz screen was drawn from
};

TovikHost host;
}  // namespace

GameState& TheGameState() { return gameState; }

GameHost& TheGameHost() { return host; }
