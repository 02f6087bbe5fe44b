#include <algorithm>
#include <string>

#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/probe/Backend.h"
#include "tests/support/ChoiceBoxes.h"

using namespace probe;

namespace {

struct Accelerator {
    const char* name;  // of the row
    UINT key;
    Modifier modifiers;
    UINT command;
};

const Accelerator accelerators[] = {
    {"CtrlN", 'N', Modifier::Ctrl, ID_FILE_NEW},
    {"CtrlO", 'O', Modifier::Ctrl, ID_FILE_OPEN},
    {"CtrlS", 'S', Modifier::Ctrl, ID_FILE_SAVE},
    {"CtrlZ", 'Z', Modifier::Ctrl, ID_EDIT_UNDO},
    {"CtrlX", 'X', Modifier::Ctrl, ID_EDIT_CUT},
    {"CtrlC", 'C', Modifier::Ctrl, ID_EDIT_COPY},
    {"CtrlV", 'V', Modifier::Ctrl, ID_EDIT_PASTE},
    {"AltBackspace", Key::Back, Modifier::Alt, ID_EDIT_UNDO},
    {"ShiftDelete", Key::Delete, Modifier::Shift, ID_EDIT_CUT},
    {"CtrlInsert", Key::Insert, Modifier::Ctrl, ID_EDIT_COPY},
    {"ShiftInsert", Key::Insert, Modifier::Shift, ID_EDIT_PASTE},
    {"F6", Key::F6, Modifier::None, ID_NEXT_PANE},
    {"ShiftF6", Key::F6, Modifier::Shift, ID_PREV_PANE},
};

void PrintTo(const Accelerator& a, std::ostream* os) { *os << a.name; }

std::size_t Occurrences(const std::vector<UINT>& values, UINT value)
{
    return std::size_t(std::count(values.begin(), values.end(), value));
}

CPoint Centre(LayoutRect box) { return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2); }

struct KeySequence {
    const char* name;  // of the row
    std::vector<Stroke> strokes;
};

void PrintTo(const KeySequence& k, std::ostream* os) { *os << k.name; }

// Go to title chosen from the Game menu by keys, with the menu bar given the keyboard before the
// menu opens.
const KeySequence goToTitleByKeys[] = {
    {"AltG_Esc_AltG_T",
     {{Key::Menu, false},
      {'G', false},
      {'G', true},
      {Key::Menu, true},
      {Key::Escape, false},
      {Key::Escape, true},
      {Key::Menu, false},
      {'G', false},
      {'G', true},
      {Key::Menu, true},
      {'T', false},
      {'T', true}}},
    {"Alt_AltG_T",
     {{Key::Menu, false},
      {Key::Menu, true},
      {Key::Menu, false},
      {'G', false},
      {'G', true},
      {Key::Menu, true},
      {'T', false},
      {'T', true}}},
};

class MenuCommandByKeys : public ShellTest, public ::testing::WithParamInterface<KeySequence> {};

class AcceleratorKey : public ShellTest, public ::testing::WithParamInterface<Accelerator> {};

}  // namespace

// In Result every key-down that reaches the view returns to the title, so a Result that stays
// Result shows the key never got there; in Quiz the question and counters must not move.
TEST_P(AcceleratorKey, BecomesItsCommandAndNeverReachesTheView)
{
    const Accelerator& a = GetParam();
    for (GamePhase phase : allPhases) {
        SCOPED_TRACE(PhaseName(phase));
        EnterPhase(phase);
        const GameState before = State();
        shell.ClearRecords();
        {
            ModalCloser closer;  // Ctrl+O's Open dialog
            shell.PressKey(a.key, a.modifiers);
            EXPECT_EQ(closer.Dialogs(), a.command == ID_FILE_OPEN ? 1 : 0);
        }
        ASSERT_TRUE(shell.WaitForViewFocus());
        EXPECT_EQ(Occurrences(shell.AcceleratorCommands(), a.command), 1u);
        EXPECT_EQ(shell.ViewKeyDowns(), std::vector<KeyDown>{});
        EXPECT_EQ(State(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AcceleratorKey, ::testing::ValuesIn(accelerators),
                         [](const ::testing::TestParamInfo<Accelerator>& info) { return info.param.name; });

TEST_F(ShellTest, KeysThatReachTheView)
{
    // Space starts a game from the title; an arrow is judged in the quiz.
    StartQuiz();
    const int remaining = State().remaining;
    shell.PressKey(CorrectArrow());
    EXPECT_EQ(State().remaining, remaining - 1);
    shell.PressKey(WrongArrow());
    EXPECT_EQ(State().wrong, 1);
    // A held key: each key-down the system repeats is judged on its own.
    for (int i = 0; i < 2; ++i)
        shell.RepeatKey(WrongArrow());
    EXPECT_EQ(State().wrong, 3);

    // Modifier keys, Tab and letters each return from the result screen to the title; the page
    // leaves Tab to the browser, which takes the focus out of the game (tests/web).
    const std::pair<const char*, UINT> keys[] = {
        {"Shift", Key::Shift}, {"Ctrl", Key::Control}, {"Tab", Key::Tab}, {"Q", 'Q'}, {"Esc", Key::Escape},
    };
    for (const auto& [name, key] : keys) {
        if (key == Key::Tab && backend == Backend::Web)
            continue;
        SCOPED_TRACE(name);
        EnterPhase(GamePhase::Result);
        shell.ClearRecords();
        shell.PressKey(key);
        EXPECT_EQ(shell.ViewKeyDowns(), (std::vector<KeyDown>{{key, false}}));
        EXPECT_EQ(State().phase, GamePhase::Title);
        EXPECT_TRUE(shell.ViewHasFocus());
    }
}

// The system's own keyboard input: Ctrl's key-down reaches the view with its own code, N held
// with it becomes New.
TEST_F(ShellTest, RealCtrlNGivesCtrlToTheViewAndNToTheAccelerators)
{
    EnterPhase(GamePhase::Result);
    shell.ClearRecords();
    shell.Type({{Key::Control, false}, {'N', false}, {'N', true}, {Key::Control, true}});
    EXPECT_EQ(shell.ViewKeyDowns(), (std::vector<KeyDown>{{Key::Control, false}}));
    EXPECT_EQ(Occurrences(shell.AcceleratorCommands(), ID_FILE_NEW), 1u);
    EXPECT_EQ(State().phase, GamePhase::Title);  // by Ctrl's key-down
}

// Keys held with Alt, and F10, reach the view's window as the system's keys, which go on to
// default processing and never to the game.
TEST_F(ShellTest, AltCombinationsAndF10NeverReachTheView)
{
    EnterPhase(GamePhase::Result);
    const std::tuple<const char*, UINT, Modifier> keys[] = {
        {"Alt", Key::Menu, Modifier::Alt},        {"Alt+Q", 'Q', Modifier::Alt},
        {"Alt+Up", Key::Up, Modifier::Alt},       {"Alt+Z", 'Z', Modifier::Alt},
        {"Alt+Space", Key::Space, Modifier::Alt}, {"Ctrl+Alt+Q", 'Q', Modifier::Alt | Modifier::Ctrl},
        {"F10", Key::F10, Modifier::None},        {"Shift+F10", Key::F10, Modifier::Shift},
    };
    for (const auto& [name, key, modifiers] : keys) {
        SCOPED_TRACE(name);
        shell.ClearRecords();
        shell.PressKey(key, modifiers);
        HandlePending();
        // The page hands them to its menu bar and never to the view's canvas: no key-down at all.
        EXPECT_EQ(shell.ViewKeyDowns(),
                  backend == Backend::Web ? std::vector<KeyDown>{} : (std::vector<KeyDown>{{key, true}}));
        EXPECT_EQ(State().phase, GamePhase::Result);
    }
}

// Alt held through an accelerator key is no lone Alt: its release, before or after the key's,
// opens no menu, and the next key goes to the game.
TEST_F(ShellTest, AfterAnAcceleratorWithAltTheNextKeyReachesTheView)
{
    for (const Accelerator& a : accelerators) {
        if (!Holds(a.modifiers, Modifier::Alt))
            continue;
        for (const bool altFirst : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (altFirst ? ", Alt released first" : ", Alt released last"));
            EnterPhase(GamePhase::Result);
            shell.ClearRecords();
            shell.Type({{Key::Menu, false},
                        {a.key, false},
                        {altFirst ? Key::Menu : a.key, true},
                        {altFirst ? a.key : Key::Menu, true},
                        {'Q', false},
                        {'Q', true}});
            EXPECT_EQ(Occurrences(shell.AcceleratorCommands(), a.command), 1u);
            EXPECT_EQ(shell.MenuModes(), 0);
            const std::vector<KeyDown> keys = shell.ViewKeyDowns();
            ASSERT_FALSE(keys.empty());
            EXPECT_EQ(keys.back(), (KeyDown{'Q', false}));
            EXPECT_EQ(State().phase, GamePhase::Title);
            EXPECT_TRUE(shell.ViewHasFocus());
        }
    }
    // A lone Alt gives the menu bar the keyboard on Windows; Qt's menu bar here takes no lone Alt
    // (its style on Linux does no Alt navigation), and the key goes on to the view's window; the
    // page's menu bar opens on Alt with a mnemonic only.
    shell.ClearRecords();
    shell.Type({{Key::Menu, false}, {Key::Menu, true}});
    EXPECT_EQ(shell.MenuModes(), backend == Backend::Win32 ? 1 : 0);
    EXPECT_TRUE(shell.WaitForViewFocus());
}

// Alt with a menu's mnemonic opens that menu.
TEST_F(ShellTest, AltAndAMnemonicOpenItsMenu)
{
    const std::pair<UINT, int> menus[] = {{'G', 0}, {'H', 1}};
    for (const auto& [key, position] : menus) {
        SCOPED_TRACE(char(key));
        shell.ClearRecords();
        shell.PressKey(key, Modifier::Alt);
        EXPECT_EQ(shell.MenusOpened(), std::vector<int>{position});
        EXPECT_TRUE(shell.WaitForViewFocus());
        EXPECT_EQ(State().phase, GamePhase::Title);
    }
}

// After the command the keyboard is the view's again: Space on the title starts a game.
TEST_P(MenuCommandByKeys, LeavesTheKeyboardToTheView)
{
    EnterPhase(GamePhase::Result);
    shell.ClearRecords();
    shell.Type(GetParam().strokes);
    HandlePending();
    // By the command: of these keys only the system's reach the view (Alt's own key-downs).
    const std::vector<KeyDown> keys = shell.ViewKeyDowns();
    EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [](const KeyDown& k) { return k.system; }))
        << ::testing::PrintToString(keys);
    EXPECT_EQ(State().phase, GamePhase::Title);
    ModalCloser closer;
    shell.Type({{Key::Space, false}, {Key::Space, true}});
    EXPECT_EQ(closer.Dialogs(), 1);
    EXPECT_EQ(State().phase, GamePhase::Quiz);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCommandByKeys, ::testing::ValuesIn(goToTitleByKeys),
                         [](const ::testing::TestParamInfo<KeySequence>& info) { return info.param.name; });

TEST_F(ShellTest, LeftPressesReachTheViewInClientCoordinates)
{
    shell.Click(CPoint(100, 100), Button::Right);
    shell.Click(CPoint(100, 100), Button::Middle);
    EXPECT_EQ(State().phase, GamePhase::Title);
    {
        ModalCloser closer;
        shell.Click(CPoint(5, 5));
        EXPECT_EQ(State().phase, GamePhase::Quiz);
    }
    ASSERT_TRUE(shell.WaitForViewFocus());
    // The top box spans (170, 100) to (320, 160) of the view: its corners are in, the points
    // just outside are not.
    const bool topIsRight = State().question.choices[0] == State().question.answer;
    for (const CPoint outside : {CPoint(169, 100), CPoint(170, 99)}) {
        shell.Click(outside);
        EXPECT_EQ(State().wrong, 0);
    }
    const int remaining = State().remaining;
    shell.Click(topIsRight ? CPoint(170, 100) : CPoint(319, 159));
    EXPECT_EQ(State().remaining, topIsRight ? remaining - 1 : remaining);
    EXPECT_EQ(State().wrong, topIsRight ? 0 : 1);
}

// In a game of one question, a double click on a wrong box then a click on the right one: the
// second press of the double click comes as a double click, which the view leaves to default
// processing, so the result counts one wrong answer.
TEST_F(ShellTest, ADoubleClickIsOnePress)
{
    StartQuiz(1);
    shell.Clicks(Centre(ChoiceBox(State(), false)), 2);
    EXPECT_EQ(State().wrong, 1);
    EXPECT_EQ(State().phase, GamePhase::Quiz);
    shell.Clicks(Centre(ChoiceBox(State(), true)), 1);
    EXPECT_EQ(State().phase, GamePhase::Result);
    EXPECT_EQ(State().wrong, 1);  // 不正解数 001
}
