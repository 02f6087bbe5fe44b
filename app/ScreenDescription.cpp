/*
 * Turns the game state into a list of named, positioned items that assistive technology can read
 * in place of the painted screen. DescribeScreen picks a branch by phase, and the helpers build
 * the quiz or result items from the state and the element table. Nothing is kept between calls, so
 * the caller must describe the screen again after each change and supply the verdict itself.
 */
#include "app/ScreenDescription.h"

#include <cstdio>
#include <string>

#include "game/ElementTable.h"
#include "game/ResultScore.h"
#include "game/ScreenLayout.h"
#include "render/ScreenRects.h"
#include "render/Screens.h"

namespace {

AccessibleItem Text(std::string name, CRect bounds, std::string description = {})
{
    return {AccessibleRole::Text, std::move(name), std::move(description), bounds, false};
}

std::vector<AccessibleItem> QuizItems(const GameState& state)
{
    char remaining[32];
    // Pads to three digits, so 29 reads "残り029問". The widest 32-bit value still fits the 32 bytes.
    std::snprintf(remaining, sizeof remaining, "残り%03d問", int(state.remaining));
    std::vector<AccessibleItem> items{
        Text(ElementTable[std::size_t(state.question.answer)].name, ScreenRects::QuestionBox, "問題の元素名"),
        Text(remaining, ScreenRects::RemainingBox),
    };
    struct Choice {
        CRect box;
        const char* key;
    };
    // The rows follow ChoiceSlot's values 0 to 3, because the loop below reads question.choices
    // with the same index. Reordering them would pair a symbol with the wrong box and key.
    const Choice choices[4] = {{ScreenRects::TopChoiceBox, "上矢印キー"},
                               {ScreenRects::LeftChoiceBox, "左矢印キー"},
                               {ScreenRects::BottomChoiceBox, "下矢印キー"},
                               {ScreenRects::RightChoiceBox, "右矢印キー"}};
    for (std::size_t slot = 0; slot < 4; ++slot)
        items.push_back({AccessibleRole::Button, ElementTable[std::size_t(state.question.choices[slot])].symbol,
                         choices[slot].key, choices[slot].box, true});
    return items;
}

AccessibleItem Verdict(bool right) { return Text(right ? "○" : "×", CRect(0, 0, 500, 400), right ? "正解" : "不正解"); }

// One item a line of the result text, its blank lines left out.
std::vector<AccessibleItem> ResultItems(const GameState& state)
{
    const GameSettings& s = state.settings;
    const std::string text = FormatResultText(state.rate, s.first, s.last, s.count, state.wrong);
    std::vector<AccessibleItem> items;
    std::size_t start = 0;
    while (start < text.size()) {
        // For "a\n\nb" the first pass ends at 1 and adds "a", the second finds end equal to start
        // and adds nothing, and the third adds "b" up to the end of the text.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            items.push_back(Text(text.substr(start, end - start), CRect(50, 50, 450, 280)));
        start = end + 1;
    }
    return items;
}

}  // namespace

AccessibleScreen DescribeScreen(const GameState& state, std::optional<bool> verdict)
{
    switch (state.phase) {
    case GamePhase::Title:
    case GamePhase::Setup:
        // Setup shares the title's description because the title stays painted behind the dialog.
        // The flag is true for Title alone, since a press in Setup does nothing.
        return {"タイトル",
                "スペースキーかクリックで開始",
                state.phase == GamePhase::Title,
                {{AccessibleRole::Graphic, "Vorrin ver2.0", {}, CRect(100, 60, 390, 105), false},
                 Text(TitleNotice, CRect(30, 280, 470, 292))}};
    case GamePhase::Quiz:
    case GamePhase::Result: {
        const bool quiz = state.phase == GamePhase::Quiz;
        AccessibleScreen screen{quiz ? "問題" : "結果",
                                quiz ? "矢印キーかクリックで答える" : "キーかクリックでタイトルへ", !quiz,
                                quiz ? QuizItems(state) : ResultItems(state)};
        // Appended last, so the indices of the screen's own items do not shift when a verdict
        // appears.
        if (verdict)
            screen.items.push_back(Verdict(*verdict));
        return screen;
    }
    }
    return {};
}
