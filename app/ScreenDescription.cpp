/*
 * Turns a game state into the name, items and spoken sentence a screen reader gets. DescribeScreen
 * picks the phase; the helpers build the item list first, and the spoken text is then put together
 * from those items, so both carry the same wording. Item order is therefore a contract between
 * QuizItems and SpokenQuestion.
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

struct Choice {
    CRect box;
    const char* key;
};
// In ChoiceSlot order, because the same index reads question.choices; reordering rows would attach
// symbols to the wrong boxes.
const Choice Choices[4] = {{ScreenRects::TopChoiceBox, "上"},
                           {ScreenRects::LeftChoiceBox, "左"},
                           {ScreenRects::BottomChoiceBox, "下"},
                           {ScreenRects::RightChoiceBox, "右"}};

AccessibleItem Text(std::string name, CRect bounds, std::string description = {})
{
    return {AccessibleRole::Text, std::move(name), std::move(description), bounds, false};
}

std::vector<AccessibleItem> QuizItems(const GameState& state)
{
    // Room for any int: 9 bytes of UTF-8 text, at most 11 characters of number and the terminator.
    char remaining[32];
    std::snprintf(remaining, sizeof remaining, "残り%03d問", int(state.remaining));
    std::vector<AccessibleItem> items{
        Text(ElementTable[std::size_t(state.question.answer)].name, ScreenRects::QuestionBox, "問題の元素名"),
        Text(remaining, ScreenRects::RemainingBox),
    };
    for (std::size_t slot = 0; slot < 4; ++slot)
        items.push_back({AccessibleRole::Button, ElementTable[std::size_t(state.question.choices[slot])].symbol,
                         std::string(Choices[slot].key) + "矢印キー", Choices[slot].box, true});
    return items;
}

// The question as heard: "水素。残り009問。上 Be、左 H、下 Li、右 He".
std::string SpokenQuestion(const std::vector<AccessibleItem>& items)
{
    // Relies on QuizItems' places: 0 the element name, 1 the remaining count, 2 to 5 the choices.
    std::string spoken = items[0].name + "。" + items[1].name + "。";
    for (std::size_t slot = 0; slot < 4; ++slot)
        spoken += (slot ? "、" : "") + std::string(Choices[slot].key) + " " + items[2 + slot].name;
    return spoken;
}

std::string SpokenLines(const std::vector<AccessibleItem>& lines)
{
    std::string spoken;
    for (const AccessibleItem& line : lines)
        spoken += (spoken.empty() ? "" : "。") + line.name;
    return spoken;
}

const char* VerdictWord(bool right) { return right ? "正解" : "不正解"; }

AccessibleItem Verdict(bool right) { return Text(right ? "○" : "×", CRect(0, 0, 500, 400), VerdictWord(right)); }

// One item a line of the result text, its blank lines left out.
std::vector<AccessibleItem> ResultItems(const GameState& state)
{
    const GameSettings& s = state.settings;
    const std::string text = FormatResultText(state.rate, s.first, s.last, s.count, state.wrong);
    std::vector<AccessibleItem> items;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Consecutive newlines give end == start, an empty line, which is skipped. All lines share
        // one rectangle, the bounds of the text block.
        if (end > start)
            items.push_back(Text(text.substr(start, end - start), CRect(50, 50, 450, 280)));
        // After a last line without a newline this passes text.size(), which ends the loop.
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
        // Setup keeps the title's name and items, so moving between the two does not count as a
        // replaced screen; only Title offers the press.
        return {"タイトル",
                "スペースキーかクリックで開始",
                state.phase == GamePhase::Title,
                {{AccessibleRole::Graphic, "Vorrin ver2.0", {}, CRect(100, 60, 390, 105), false},
                 Text(TitleNotice, CRect(30, 280, 470, 292))},
                "タイトル。スペースキーかクリックで開始"};
    case GamePhase::Quiz:
    case GamePhase::Result: {
        const bool quiz = state.phase == GamePhase::Quiz;
        // In the quiz the view itself is not pressable, since the choice buttons take the presses.
        AccessibleScreen screen{quiz ? "問題" : "結果",
                                quiz ? "矢印キーかクリックで答える" : "キーかクリックでタイトルへ",
                                !quiz,
                                quiz ? QuizItems(state) : ResultItems(state),
                                {}};
        if (!quiz) {
            screen.spoken = SpokenLines(screen.items);
        } else if (verdict) {
            // The word replaces the question in speech. The mark is appended at place 6, so places
            // 0 to 5 stay matched and a comparison reports one addition.
            screen.spoken = VerdictWord(*verdict);
            screen.items.push_back(Verdict(*verdict));
        } else {
            screen.spoken = SpokenQuestion(screen.items);
        }
        return screen;
    }
    }
    // Reached only by a phase value outside the enumerators.
    return {};
}
