/*
 * Checks how a game state and an optional verdict become the screen that assistive technology
 * reads, and what is announced when one such screen follows another. Tables hold the cases: each
 * row's state goes through DescribeScreen, and the result is compared as flat text, as the spoken
 * sentence, or in pairs through CompareAccessibleScreens. Expected values are written out in full,
 * so a changed word, order or item index fails the row, whose first field then names it. One test
 * ties the description to ScreenLayout, by pressing each choice's point.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScreenDescription.h"
#include "game/ScreenLayout.h"
#include "tools/GameStates.h"

namespace {

// An item as a screen reader tells it: "role name (description)", with "*" when it can be pressed.
std::string Told(const AccessibleItem& item)
{
    // Indexed by the role's numeric value, so the words must keep the order of AccessibleRole's
    // values, and a further role needs a word here.
    const char* roles[] = {"text", "button", "graphic"};
    std::string told = std::string(roles[int(item.role)]) + " " + item.name;
    if (!item.description.empty())
        told += " (" + item.description + ")";
    return item.pressable ? told + " *" : told;
}

// The screen's own line comes first, then one line for each item in order. Its parentheses are
// written even round an empty description, unlike an item's.
std::vector<std::string> Told(const AccessibleScreen& screen)
{
    std::vector<std::string> told{screen.name + " (" + screen.description + ")" + (screen.pressable ? " *" : "")};
    for (const AccessibleItem& item : screen.items)
        told.push_back(Told(item));
    return told;
}

GameState InPhase(GamePhase phase)
{
    GameState state;
    state.phase = phase;
    return state;
}

// Starts from ResultState and overwrites only the range and the count in its settings. In the
// tables, 1, 103 and 30 come out as "001～103" and "030", and 96.7741935, which is 30 of 31 in
// percent, as " 96.77%".
GameState Result(int first, int last, int count, int wrong, double rate)
{
    GameState state = ResultState(wrong, rate);
    state.settings.first = first;
    state.settings.last = last;
    state.settings.count = count;
    return state;
}

// Element indices: 0 H 水素, 1 He ヘリウム, 2 Li リチウム, 6 N 窒素, 7 O 酸素.
struct DescriptionCase {
    const char* shows;
    GameState state;
    // No value means that no mark is drawn; false gives the × item after the choices.
    std::optional<bool> verdict;
    std::vector<std::string> told;
};

// The four choices stand in the order up, left, down, right. With QuizState(6, {6, 0, 1, 2}, 5,
// 2), element 6 gives the name 窒素, the indices give N, H, He and Li for those keys, and 5 gives
// 残り005問. The result row passes a verdict on purpose, to show that it adds no item.
const DescriptionCase descriptionCases[] = {
    {"the title: its logo and notice; a press starts",
     InPhase(GamePhase::Title),
     std::nullopt,
     {"タイトル (スペースキーかクリックで開始) *", "graphic Vorrin ver2.0",
      "text (C) 2026 トーヴィク開発室　無断転載を禁じます"}},
    {"the title behind the settings dialog: nothing to press",
     InPhase(GamePhase::Setup),
     std::nullopt,
     {"タイトル (スペースキーかクリックで開始)", "graphic Vorrin ver2.0",
      "text (C) 2026 トーヴィク開発室　無断転載を禁じます"}},
    {"a question: the element's name, the count as drawn, the four symbols with their keys",
     QuizState(6, {6, 0, 1, 2}, 5, 2),
     std::nullopt,
     {"問題 (矢印キーかクリックで答える)", "text 窒素 (問題の元素名)", "text 残り005問", "button N (上矢印キー) *",
      "button H (左矢印キー) *", "button He (下矢印キー) *", "button Li (右矢印キー) *"}},
    {"a wrong answer's mark after the choices",
     QuizState(0, {7, 2, 0, 6}, 0, 0),
     false,
     {"問題 (矢印キーかクリックで答える)", "text 水素 (問題の元素名)", "text 残り000問", "button O (上矢印キー) *",
      "button Li (左矢印キー) *", "button H (下矢印キー) *", "button N (右矢印キー) *", "text × (不正解)"}},
    {"the result, line by line, never the last answer's mark; a press goes back",
     Result(1, 103, 30, 1, 96.7741935),
     true,
     {"結果 (キーかクリックでタイトルへ) *", "text 元素記号修得率 --  96.77%", "text 元素記号暗記幅 -- 001～103",
      "text 出題数 ----------  030", "text 不正解数 --------  001"}},
};

TEST(ScreenDescription, TellsWhatEachScreenShows)
{
    for (const DescriptionCase& c : descriptionCases)
        EXPECT_EQ(Told(DescribeScreen(c.state, c.verdict)), c.told) << c.shows;
}

// What a screen reader says as each screen comes: the verdict alone while its mark is drawn, before
// the count or anything of the next question; the question again after the pause.
struct SpokenCase {
    const char* shows;
    GameState state;
    std::optional<bool> verdict;
    // The whole utterance, compared exactly, so anything said besides the verdict during a pause
    // fails the row.
    const char* spoken;
};

const SpokenCase spokenCases[] = {
    {"the title and what starts a game", InPhase(GamePhase::Title), std::nullopt,
     "タイトル。スペースキーかクリックで開始"},
    {"the title behind the dialog: the same, so nothing new", InPhase(GamePhase::Setup), std::nullopt,
     "タイトル。スペースキーかクリックで開始"},
    {"a question: the name, the count, each symbol after the arrow key that picks it", QuizState(6, {6, 0, 1, 2}, 5),
     std::nullopt, "窒素。残り005問。上 N、左 H、下 He、右 Li"},
    {"a right answer's pause: the verdict alone", QuizState(6, {6, 0, 1, 2}, 5), true, "正解"},
    {"a wrong answer's pause: the verdict alone", QuizState(6, {6, 0, 1, 2}, 5), false, "不正解"},
    {"the result: its four lines in order, without the last verdict", Result(1, 103, 30, 1, 96.7741935), true,
     "元素記号修得率 --  96.77%。元素記号暗記幅 -- 001～103。出題数 ----------  030。不正解数 --------  001"},
};

TEST(ScreenDescription, SpeaksWhatAPlayerNeedsFirst)
{
    for (const SpokenCase& c : spokenCases)
        EXPECT_EQ(DescribeScreen(c.state, c.verdict).spoken, c.spoken) << c.shows;
}

// A press on a choice lands where a click chooses that choice.
TEST(ScreenDescription, ChoicesArePressedInsideTheirBoxes)
{
    // In the order of the choice items, so that one slot number picks both a box and its item.
    const LayoutRect boxes[4] = {ScreenLayout::TopChoiceBox, ScreenLayout::LeftChoiceBox, ScreenLayout::BottomChoiceBox,
                                 ScreenLayout::RightChoiceBox};
    const AccessibleScreen screen = DescribeScreen(QuizState(6, {6, 0, 1, 2}, 5), std::nullopt);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        // Items 0 and 1 are the element's name and the count, so slot 0 is item 2 and slot 3 is
        // item 5.
        const CPoint at = PressPoint(screen.items[2 + slot].bounds);
        // Checks the point against all four boxes: it must lie in its own and in none of the
        // others.
        for (std::size_t other = 0; other < 4; ++other)
            EXPECT_EQ(boxes[other].Contains(at.x, at.y), other == slot) << "choice " << slot << ", box " << other;
    }
}

struct ChangesCase {
    const char* change;
    AccessibleScreen before, after;
    // Removed indices count in the old screen and run from the highest down, so taking one away
    // leaves those still to go in place. Added indices count in the new screen and run upwards.
    AccessibleChanges announced;
};

AccessibleScreen Described(const GameState& state, std::optional<bool> verdict = std::nullopt)
{
    return DescribeScreen(state, verdict);
}

// Name, description and spoken text are the same for every screen made here, so two of them can
// differ only in their items.
AccessibleScreen Items(std::vector<AccessibleItem> items) { return {"画面", "", false, std::move(items), {}}; }

// Items share the same default bounds, so a row that is about roles isn't also about a move.
AccessibleItem Item(AccessibleRole role, const char* name, CRect bounds = CRect(0, 0, 10, 10))
{
    return {role, name, {}, bounds, role == AccessibleRole::Button};
}

// In the row for the next question, {6, 0, 1, 2} becomes {6, 7, 1, 0}: up stays N and down stays
// He, while left goes from H to O and right from Li to H. With the name and the count, items 0, 1,
// 3 and 5 are renamed. Title to Setup expects no change, although the screen stops being
// pressable.
const ChangesCase changesCases[] = {
    {"the game starts: the title's items go, the question's come",
     Described(InPhase(GamePhase::Setup)),
     Described(QuizState(6, {6, 0, 1, 2}, 29)),
     {true, true, true, {1, 0}, {0, 1, 2, 3, 4, 5}, {}, {}, true}},
    {"the dialog opens over the title: nothing a reader hears",
     Described(InPhase(GamePhase::Title)),
     Described(InPhase(GamePhase::Setup)),
     {}},
    {"a verdict is drawn: its mark comes, and it is what is said",
     Described(QuizState(6, {6, 0, 1, 2}, 5)),
     Described(QuizState(6, {6, 0, 1, 2}, 5), false),
     {false, false, false, {}, {6}, {}, {}, true}},
    {"a verdict's pause ends on the same question: the mark goes, the question is said again",
     Described(QuizState(6, {6, 0, 1, 2}, 5), false),
     Described(QuizState(6, {6, 0, 1, 2}, 5)),
     {false, false, false, {6}, {}, {}, {}, true}},
    {"a verdict's pause ends on the next question: the mark goes; the name, the count and the changed symbols "
     "are renamed",
     Described(QuizState(6, {6, 0, 1, 2}, 5), true),
     Described(QuizState(7, {6, 7, 1, 0}, 4)),
     {false, false, false, {6}, {}, {0, 1, 3, 5}, {}, true}},
    {"the last answer: the quiz and its mark go, the result comes",
     Described(QuizState(6, {6, 0, 1, 2}, 0), true),
     Described(Result(1, 103, 30, 1, 96.7741935)),
     {true, true, true, {6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3}, {}, {}, true}},
    {"an item of another role in the same place is another item, and so are those after it",
     Items({Item(AccessibleRole::Text, "a"), Item(AccessibleRole::Button, "b"), Item(AccessibleRole::Text, "c")}),
     Items({Item(AccessibleRole::Text, "a"), Item(AccessibleRole::Text, "b"), Item(AccessibleRole::Text, "c")}),
     {false, false, false, {2, 1}, {1, 2}, {}, {}}},
    {"an item moved is another item",
     Items({Item(AccessibleRole::Text, "a"), Item(AccessibleRole::Text, "b")}),
     Items({Item(AccessibleRole::Text, "a"), Item(AccessibleRole::Text, "b", CRect(5, 5, 20, 20))}),
     {false, false, false, {1}, {1}, {}, {}}},
};

// Compares field by field, so a failure shows which part of the announcement differs. No row
// expects a redescribed item, so that list must stay empty throughout.
TEST(ScreenDescription, AnnouncesWhatChanged)
{
    for (const ChangesCase& c : changesCases) {
        const AccessibleChanges got = CompareAccessibleScreens(c.before, c.after);
        const AccessibleChanges& want = c.announced;
        EXPECT_EQ(got.screenReplaced, want.screenReplaced) << c.change;
        EXPECT_EQ(got.nameChanged, want.nameChanged) << c.change;
        EXPECT_EQ(got.descriptionChanged, want.descriptionChanged) << c.change;
        EXPECT_EQ(got.removed, want.removed) << c.change;
        EXPECT_EQ(got.added, want.added) << c.change;
        EXPECT_EQ(got.renamed, want.renamed) << c.change;
        EXPECT_EQ(got.redescribed, want.redescribed) << c.change;
        EXPECT_EQ(got.spokenChanged, want.spokenChanged) << c.change;
    }
}

}  // namespace
